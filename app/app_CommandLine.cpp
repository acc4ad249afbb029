/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. The first error
 * ends the pass with a message and false, and out may then be partly filled. --help and --version
 * only set flags, so later arguments are still checked.
 */
#include "app/app_CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// "X,Y", each finite and within a million pixels of the origin.
bool toPoint(std::string_view s, float& x, float& y) {
    // Splits at the first comma; in "1,2,3" the second half is "2,3", which the full-match test
    // below refuses.
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    auto one = [](const char* b, const char* e, float& out) {
        auto [p, ec] = std::from_chars(b, e, out);
        // p == e refuses trailing text such as "12px", and an empty half fails through ec.
        // from_chars accepts "inf" and "nan", so the value is tested too.
        return ec == std::errc() && p == e && std::isfinite(out) && std::fabs(out) <= 1.0e6f;
    };
    // X is already stored when Y fails, so the outputs count only after true.
    return one(s.data(), s.data() + comma, x) && one(s.data() + comma + 1, s.data() + s.size(), y);
}

} // namespace

const char* const kGloambyHelp =
    "usage: gloamby [--fullscreen | --windowed] [--watch FILE.run] [--hero-at X,Y]\n"
    "               [--help] [--version]\n"
    "  --fullscreen   this run on the whole screen\n"
    "  --windowed     this run in a window\n"
    "                 (without either, the way the last run was left, in display.txt)\n"
    "  --watch FILE   play a recorded run (a file of runs/ in the data directory)\n"
    "                 back in the window; Escape leaves\n"
    "  --hero-at X,Y  the levels started put the hero at X,Y (to try a stretch of a\n"
    "                 level); such runs are kept but are never a level's best\n"
    "  --help         print this and stop\n"
    "  --version      print the version and stop\n"
    "keys: F11 or Alt+Enter full screen, F12 screenshot, F3 frame rate, Escape pause or back\n";

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    out = CommandLine{};
    bool displayGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null argument becomes an empty string and ends up as an unknown option.
        const std::string_view a = argv[i] ? argv[i] : "";
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--fullscreen" || a == "--windowed") {
            const auto want = a == "--fullscreen" ? CommandLine::Display::Fullscreen
                                                  : CommandLine::Display::Windowed;
            // out.display holds a default from the start, so displayGiven tells a real earlier
            // choice from it. Repeating the same option is accepted.
            if (displayGiven && want != out.display) {
                error = "--fullscreen and --windowed exclude each other";
                return false;
            }
            displayGiven = true;
            out.display = want;
        } else if (a == "--watch" || a == "--hero-at") {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = "missing value after " + std::string(a);
                return false;
            }
            // The next argument is taken whatever it looks like: "--watch --help" names a file
            // "--help".
            const std::string_view v = argv[++i];
            if (a == "--watch") {
                out.watch = std::string(v);
            } else if (!toPoint(v, out.heroX, out.heroY)) {
                error = "bad value '" + std::string(v) + "' for --hero-at";
                return false;
            } else {
                out.heroGiven = true;
            }
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return false;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (!out.watch.empty() && out.heroGiven) {
        error = "--watch plays the run as it was: it excludes --hero-at";
        return false;
    }
    return true;
}
