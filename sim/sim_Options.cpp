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
    "                   [--sandbox] [--level-file FILE.dat] [--hero-at X,Y]\n"
    "                   [--overview FILE.png --level L]\n";

namespace {

bool toLong(const std::string& s, long& out, long lo, long hi) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

bool toList(const std::string& s, std::vector<long>& out, long lo, long hi) {
    std::istringstream in(s);
    std::string item;
    out.clear();
    while (std::getline(in, item, ',')) {
        long v = 0;
        if (!toLong(item, v, lo, hi)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// "X,Y": two finite numbers.
bool toPoint(const std::string& s, float& x, float& y) {
    const size_t comma = s.find(',');
    if (comma == std::string::npos) return false;
    auto one = [](const char* b, const char* e, float& out) {
        auto [p, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && p == e && std::isfinite(out);
    };
    return one(s.data(), s.data() + comma, x) && one(s.data() + comma + 1, s.data() + s.size(), y);
}

std::string absolute(const std::string& path) {
    if (path.empty() || path == "-") return path;
    return std::filesystem::absolute(path).lexically_normal().string();
}

// The options that need or exclude one another.
bool optionsFitTogether(const Options& o, std::string& error) {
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
    if (!o.screenshotAt.empty() && o.outDir.empty()) {
        error = "--screenshot-at needs --out DIR";
        return false;
    }
    return true;
}

} // namespace

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    constexpr long kMaxFrames = 1'000'000'000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sandbox") { // the one option without a value
            o.sandbox = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const std::string v = argv[++i];
        long n = 0;
        std::vector<long> list;
        bool ok = true;
        if (arg == "--seed") {
            ok = toLong(v, n, 0, 0xFFFFFFFFL);
            o.seed = static_cast<unsigned>(n);
        } else if (arg == "--frames") {
            ok = toLong(v, o.frames, 0, kMaxFrames);
        } else if (arg == "--until-state") {
            ok = toList(v, list, 0, 14);
            o.untilStates.assign(list.begin(), list.end());
        } else if (arg == "--level") {
            ok = toLong(v, n, 1, 4);
            o.level = static_cast<int>(n);
        } else if (arg == "--level-file") {
            o.levelFile = absolute(v);
            ok = !v.empty();
        } else if (arg == "--hero-at") {
            ok = toPoint(v, o.heroX, o.heroY);
            o.heroGiven = ok;
        } else if (arg == "--overview") {
            o.overview = absolute(v);
            ok = !v.empty();
        } else if (arg == "--input") {
            o.inputFile = absolute(v);
        } else if (arg == "--screenshot") {
            o.screenshot = absolute(v);
        } else if (arg == "--screenshot-at") {
            ok = toList(v, o.screenshotAt, 1, kMaxFrames);
        } else if (arg == "--out") {
            o.outDir = absolute(v);
        } else if (arg == "--state") {
            o.stateFile = absolute(v);
        } else if (arg == "--state-every") {
            ok = toLong(v, o.stateEvery, 1, kMaxFrames);
        } else {
            error = "unknown option " + arg;
            return false;
        }
        if (!ok) {
            error = "bad value '" + v + "' for " + arg;
            return false;
        }
    }
    return optionsFitTogether(o, error);
}

} // namespace sim
