#pragma once
#include <string>
#include <vector>

namespace sim {

struct Options {
    unsigned seed = 1;
    long frames = 1;
    std::vector<int> untilStates;
    int level = 0;        // 0: start at the splash screens; 1..3, 4 the tutorial: play it
    std::string overview; // a picture of the whole --level, then stop
    std::string inputFile;
    std::string screenshot;         // picture of the final pass
    std::vector<long> screenshotAt; // pictures after these passes...
    std::string outDir;             // ...written here
    std::string stateFile;          // "-" for standard output
    long stateEvery = 0;
    bool sandbox = false;   // the hero alone in a test room
    bool drive = false;     // more input from standard input, as the run needs it
    std::string levelFile;  // a level file to play, with the hero in it...
    bool heroGiven = false; // ...at (heroX, heroY), else the level's centre;
                            // with --level, instead of the level's start
    float heroX = 0.0f;
    float heroY = 0.0f;
    std::string runFile;    // --run: play this run file back and say whether it reproduces
    std::string recordFile; // --record: keep the --level played as a run file
    bool keepRuns = false;   // --keep-runs: keep finished levels in runs/, as the game does
    bool verifyBest = false; // --verify-best: play back every best time's run
    bool help = false; // print what the options do, run nothing
};

extern const char* const kUsage;
// kUsage followed by a line for each option.
extern const char* const kHelp;

// Parses the command line; false with a reason on a usage error. Paths are
// made absolute, since the runner works from the game's runtime tree.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

} // namespace sim
