/*
 * Turns the command line into an Options, refusing what does not parse or fit together.
 * parseOptions walks the arguments once: it sets the bare switches itself and hands an option with
 * its value to readValue, which converts it and answers Ok, Bad or Unknown. After the last
 * argument optionsFitTogether compares the options with one another, so their order does not
 * matter to those checks. Values go straight into the caller's Options as they are read, so after
 * a false return it may be partly filled.
 */
#include "sim/sim_Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace sim {

const char* const kUsage =
    "usage: gloamby-sim [--seed N] [--frames N] [--until-state S[,S...]] [--level L]\n"
    "                   [--input FILE] [--screenshot FILE.png]\n"
    "                   [--screenshot-at F1,F2,... --out DIR] [--state FILE|-] [--state-every K]\n"
    "                   [--sandbox] [--level-file FILE.dat] [--hero-at X,Y] [--drive]\n"
    "                   [--overview FILE.png --level L] [--record FILE.run --level L]\n"
    "                   [--run FILE.run] [--keep-runs] [--verify-best]\n"
    "                   [--help]\n";

// The defaults and ranges named here restate the initial values in Options and the bounds in
// readValue and toPoint; a change there needs the same change here.
const char* const kHelp =
    "  --seed N              seed of the game's random numbers (1)\n"
    "  --frames N            passes to run, 10 ms of game time each (1)\n"
    "  --until-state S,...   stop early on reaching one of these game states;\n"
    "                        status 1 if none is reached\n"
    "  --level L             play level L (1-3, 4 the tutorial) instead of starting\n"
    "                        at the splash screens\n"
    "  --input FILE          input script: 'FRAME cursor X Y', 'FRAME mouse DX DY',\n"
    "                        'FRAME button left down', 'FRAME wheel N', 'FRAME key ...'\n"
    "  --screenshot FILE     picture of the last pass\n"
    "  --screenshot-at F,... pictures after these passes, written to --out DIR\n"
    "  --state FILE|-        the game's state as JSON lines, every --state-every K passes\n"
    "                        (default: the last pass only)\n"
    "  --overview FILE       the whole --level L drawn small with its objects, then stop\n"
    "  --hero-at X,Y         with --level or --level-file: the hero starts at (X, Y)\n"
    "                        (each within 1,000,000 of 0)\n"
    "  --sandbox             the hero alone in a small test room\n"
    "  --level-file FILE     a compiled level file, with nothing else in it\n"
    "  --record FILE         with --level: keep the level, once finished, as a run\n"
    "                        file, as the game keeps the levels played in its window\n"
    "  --run FILE            play a run file back from its level's start and print\n"
    "                        whether it ends as recorded (status 1 if not); a run\n"
    "                        made on another level file or game version is refused\n"
    "  --keep-runs           keep every finished level in the data directory's runs/\n"
    "                        and with its best time, as the game in its window does\n"
    "  --verify-best         play back the run of every best time that names one (in\n"
    "                        the data directory's runs/); status 1 if any does not\n"
    "                        reproduce its time\n"
    "  --drive               after --input, further script lines are read from standard\n"
    "                        input as the run reaches them (a program playing in a loop);\n"
    "                        'FRAME state' writes that pass's state to --state at once\n"
    "status: 0 done, 1 --until-state not reached, 2 a usage or input error (or an\n"
    "output that could not be written), 128 + N when signal N (SIGINT, SIGTERM)\n"
    "ended the run, the state so far written\n";

namespace {

// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves p short of end, and an empty string or a leading space or plus sign is an error. A
// number outside lo..hi has already been stored in out when this returns false.
bool toLong(const std::string& s, long& out, long lo, long hi) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Splits at the commas and holds each item to lo..hi. "5,10" gives {5, 10}; "5,,10" fails on the
// empty item, but "5," passes, since getline yields nothing after a final comma. On a bad item,
// out keeps the items before it.
bool toList(const std::string& s, std::vector<long>& out, long lo, long hi) {
    std::istringstream in(s);
    std::string item;
    out.clear();
    while (std::getline(in, item, ',')) {
        long v = 0;
        if (!toLong(item, v, lo, hi)) return false;
        out.push_back(v);
    }
    // An empty string yields no item at all, and is refused here.
    return !out.empty();
}

// "X,Y": two numbers within kMaxHeroCoordinate of the origin. The largest
// level is 266,240 px wide; a point far beyond it (3e38) made the hero NaN.
constexpr float kMaxHeroCoordinate = 1.0e6f;

// Splits at the first comma only, so "1,2,3" fails: the second part, "2,3", is not read to its
// end. x may already be set when y turns out bad.
bool toPoint(const std::string& s, float& x, float& y) {
    const size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    auto one = [](const char* b, const char* e, float& out) {
        auto [p, ec] = std::from_chars(b, e, out);
        // from_chars also reads "inf" and "nan", hence the test for a finite value.
        return ec == std::errc() && p == e && std::isfinite(out) &&
               std::fabs(out) <= kMaxHeroCoordinate;
    };
    return one(s.data(), s.data() + comma, x) && one(s.data() + comma + 1, s.data() + s.size(), y);
}

// Empty stays empty, so that empty() still means "not given", and "-" stays the mark for standard
// output. The path is resolved against the directory current at this moment and tidied as text, so
// the file need not exist yet.
std::string absolute(const std::string& path) {
    if (path.empty() || path == "-") return path;
    return std::filesystem::absolute(path).lexically_normal().string();
}

// The options that need or exclude one another.
bool optionsFitTogether(const Options& o, std::string& error) {
    // Level 0 and empty strings stand for options not given; the first clash found is the one
    // reported.
    if (o.sandbox && o.level != 0) {
        error = "--sandbox and --level exclude each other";
        return false;
    }
    if (!o.levelFile.empty() && (o.sandbox || o.level != 0)) {
        error = "--level-file excludes --sandbox and --level";
        return false;
    }
    if (!o.overview.empty() && o.level == 0) {
        error = "--overview needs --level";
        return false;
    }
    if (o.heroGiven && o.levelFile.empty() && o.level == 0) {
        error = "--hero-at needs --level-file or --level";
        return false;
    }
    if ((!o.recordFile.empty() || o.keepRuns) && o.level == 0) {
        error = "--record and --keep-runs need --level";
        return false;
    }
    // --overview and --hero-at need no mention: the checks above have made sure that a level or
    // level file comes with them, and those are excluded here.
    if (!o.runFile.empty() && (o.level != 0 || o.sandbox || !o.levelFile.empty() ||
                               !o.inputFile.empty() || !o.recordFile.empty() || o.keepRuns || o.drive)) {
        error = "--run plays the run's own level and input: it excludes --level, --sandbox, "
                "--level-file, --input, --record and --drive";
        return false;
    }
    // --keep-runs is left out since it has already been found to need --level, which is excluded
    // here.
    if (o.verifyBest && (o.level != 0 || o.sandbox || !o.levelFile.empty() || !o.inputFile.empty() ||
                         !o.recordFile.empty() || !o.runFile.empty() || o.drive)) {
        error = "--verify-best plays the runs of the best times alone";
        return false;
    }
    if (!o.screenshotAt.empty() && o.outDir.empty()) {
        error = "--screenshot-at needs --out DIR";
        return false;
    }
    return true;
}

// One option and its value into o. Unknown: the option is not one of ours.
enum class Read { Ok, Bad, Unknown };

// Values are stored even when they are out of range, so after Bad the caller must not use o.
Read readValue(const std::string& arg, const std::string& v, Options& o) {
    // At 10 ms a pass this is about 115 days of game time, and it still fits a 32-bit long.
    constexpr long kMaxFrames = 1'000'000'000;
    long n = 0;
    std::vector<long> list;
    bool ok = true;
    if (arg == "--seed") {
        // The lower bound refuses -1, which the cast to unsigned would otherwise turn into a huge
        // seed.
        ok = toLong(v, n, 0, 0xFFFFFFFFL);
        o.seed = static_cast<unsigned>(n);
    } else if (arg == "--frames") {
        // 0 is allowed: Runner then stops at the first boundary, before any pass has run.
        ok = toLong(v, o.frames, 0, kMaxFrames);
    } else if (arg == "--until-state") {
        // The bounds also make the narrowing from long to int in the next line lossless.
        ok = toList(v, list, 0, 14);
        o.untilStates.assign(list.begin(), list.end());
    } else if (arg == "--level") {
        // 0 cannot be asked for, which lets level == 0 mean that no level was given.
        ok = toLong(v, n, 1, 4);
        o.level = static_cast<int>(n);
    } else if (arg == "--level-file") {
        o.levelFile = absolute(v);
        ok = !v.empty();
    } else if (arg == "--hero-at") {
        ok = toPoint(v, o.heroX, o.heroY);
        // Follows the result, so that a refused point never counts as given.
        o.heroGiven = ok;
    } else if (arg == "--overview") {
        o.overview = absolute(v);
        ok = !v.empty();
    } else if (arg == "--run") {
        o.runFile = absolute(v);
        ok = !v.empty();
    } else if (arg == "--record") {
        o.recordFile = absolute(v);
        ok = !v.empty();
    } else if (arg == "--input") {
        // An empty value is accepted here, unlike for --run or --record, and counts as not given
        // when the options are compared.
        o.inputFile = absolute(v);
    } else if (arg == "--screenshot") {
        o.screenshot = absolute(v);
    } else if (arg == "--screenshot-at") {
        // Starts at 1 because Runner takes no picture at boundary 0, where no pass is done yet.
        ok = toList(v, o.screenshotAt, 1, kMaxFrames);
    } else if (arg == "--out") {
        o.outDir = absolute(v);
    } else if (arg == "--state") {
        o.stateFile = absolute(v);
    } else if (arg == "--state-every") {
        // At least 1, since Runner takes 0, the default, to mean no periodic state and otherwise
        // divides by this number.
        ok = toLong(v, o.stateEvery, 1, kMaxFrames);
    } else {
        return Read::Unknown;
    }
    return ok ? Read::Ok : Read::Bad;
}

} // namespace

// Starts at 1 to pass over the program's name. A repeated option overwrites its earlier value.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // These take no value and must be caught before one is fetched, or each would swallow the
        // argument after it.
        if (arg == "--sandbox" || arg == "--drive" || arg == "--verify-best" || arg == "--keep-runs") {
            (arg == "--sandbox"       ? o.sandbox
             : arg == "--drive"       ? o.drive
             : arg == "--verify-best" ? o.verifyBest
                                      : o.keepRuns) = true;
            continue;
        }
        // Ends the walk and skips the checks between options, but an error in an earlier argument
        // is still reported first.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            return true; // nothing else matters
        }
        // Comes before the name is looked up, so an unknown option in last place is also reported
        // as missing its value.
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        // Taken whatever it looks like, so that "--hero-at -5,3" works. In "--seed --level 2" the
        // seed's value is therefore "--level", which readValue refuses.
        const std::string v = argv[++i];
        switch (readValue(arg, v, o)) {
        case Read::Ok:
            break;
        case Read::Bad:
            error = "bad value '" + v + "' for " + arg;
            return false;
        case Read::Unknown:
            error = "unknown option " + arg;
            return false;
        }
    }
    return optionsFitTogether(o, error);
}

} // namespace sim
