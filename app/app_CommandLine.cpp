#include "app/app_CommandLine.h"

#include <string_view>

const char* const kGloambyHelp =
    "usage: gloamby [--fullscreen | --windowed] [--help] [--version]\n"
    "  --fullscreen   this run on the whole screen\n"
    "  --windowed     this run in a window\n"
    "                 (without either, the way the last run was left, in display.txt)\n"
    "  --help         print this and stop\n"
    "  --version      print the version and stop\n"
    "keys: F11 or Alt+Enter full screen, F12 screenshot, F3 frame rate, Escape pause or back\n";

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    out = CommandLine{};
    bool displayGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            const auto want = a == "--fullscreen" ? CommandLine::Display::Fullscreen
                                                  : CommandLine::Display::Windowed;
            if (displayGiven && want != out.display) {
                error = "--fullscreen and --windowed exclude each other";
                return false;
            }
            displayGiven = true;
            out.display = want;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    return true;
}
