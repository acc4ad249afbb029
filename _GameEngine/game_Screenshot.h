#pragma once
#include <ctime>
#include <string>

// Asks for the next frame drawn to be written as a PNG to
// <dir>screenshots/gloamby-YYYYMMDD-HHMMSS.png ("-2", "-3"... added when a
// shot of the same second is there already) and says so on standard output.
// Returns the path, or empty when there is no render device or data directory.
std::string TakeScreenshot(const std::string& dataDir, const std::tm& local);
