#pragma once
#include <string>

// What `gloamby` was asked on its command line.
struct CommandLine {
    enum class Display { Remembered, Fullscreen, Windowed };
    Display display = Display::Remembered; // for this run only
    std::string watch; // a run file to play back in the window
    bool heroGiven = false; // every level started puts the hero at (heroX, heroY)
    float heroX = 0.0f;
    float heroY = 0.0f;
    bool help = false;
    bool version = false;
};

extern const char* const kGloambyHelp;

// False with a reason naming the first argument it does not know.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error);
