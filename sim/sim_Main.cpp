// gloamby-sim: the game's own code, headless and deterministic. A manual clock
// advances exactly 10 ms a pass, input comes from a script, pictures come from
// the software renderer, and the state is printed as JSON.
#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_Graphics/gfx_BestTimes.h"
#include "_Graphics/gfx_ScriptError.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_ClockedAudio.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_Paths.h"
#include "platform/plt_Files.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_RunFile.h"
#include "platform/plt_RunPlayer.h"
#include "platform/plt_RunRecorder.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"
#include "platform/plt_System.h"
#include "sim/sim_Json.h"
#include "sim/sim_Options.h"
#include "sim/sim_Overview.h"
#include "sim/sim_RunCheck.h"
#include "sim/sim_Runner.h"
#include "sim/sim_Script.h"
#include "tests/_LevelSpecific/lvl_LevelSandbox.h"
#include "tests/sandbox/sandbox_Level.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace {

// Exit status for bad options, unusable script or run files, a replay that could not start and a
// runner that did not succeed. Most failures of the program itself give 1.
constexpr int kUsageError = 2;

int usageError(const std::string& why) {
    std::fprintf(stderr, "gloamby-sim: %s\n%s", why.c_str(), sim::kUsage);
    return kUsageError;
}

// Where the state goes: nothing (null f), standard output, or a file opened here. `owned` marks
// the last case, so that standard output is flushed but not closed. The destructor covers the
// paths that leave main without finish(), such as a caught exception.
struct StateFile {
    std::FILE* f = nullptr;
    bool owned = false;
    std::string name;
    ~StateFile() {
        if (owned && f) std::fclose(f);
    }
    // Flushes (and closes what it opened); false when any write failed, a
    // full disk showing up only here.
    bool finish() {
        if (!f) return true;
        bool ok = std::fflush(f) == 0 && !std::ferror(f);
        // fclose stands before `&& ok` so that the file is closed even when the flush has already
        // failed.
        if (owned) ok = std::fclose(f) == 0 && ok;
        // A null f keeps the destructor from closing the file again and makes a second finish() a
        // harmless true.
        f = nullptr;
        return ok;
    }
};

// Puts the hero into the test room once the game is set up, then hands
// every boundary on to the runner.
class SandboxStarter final : public FrameObserver {
public:
    // The inner observer is held by reference and must outlive this one; runGame declares the
    // runner first.
    explicit SandboxStarter(FrameObserver& inner) : inner_(inner) {}
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        // Boundary 0 comes after set-up with no pass done yet, so the runner's own first boundary
        // already finds the hero in the room.
        if (framesDone == 0) StartSandbox();
        return inner_.onFrameBoundary(framesDone, exitCode);
    }

private:
    FrameObserver& inner_;
};

// Loads the level file with the hero in it once the game is set up; a file
// that does not load ends the run.
class LevelStarter final : public FrameObserver {
public:
    LevelStarter(const sim::Options& options, FrameObserver& inner)
        : options_(options), inner_(inner) {}
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        if (framesDone == 0) {
            const Vector2D hero(options_.heroX, options_.heroY);
            // A null position means that the options gave none, which differs from a given
            // position of 0, 0.
            if (!StartLevelSandbox(options_.levelFile, options_.heroGiven ? &hero : nullptr)) {
                exitCode = 1;
                // Returning false without asking the inner observer ends the game here, and
                // exitCode carries the failure out.
                return false;
            }
        }
        return inner_.onFrameBoundary(framesDone, exitCode);
    }

private:
    const sim::Options& options_;
    FrameObserver& inner_;
};

// Starts the chosen level once the game is set up, as its level button
// would; with --overview draws the whole level instead and stops.
class ChosenLevelStarter final : public FrameObserver {
public:
    ChosenLevelStarter(const sim::Options& options, plt::RenderDevice& render, FrameObserver& inner)
        : options_(options), render_(render), inner_(inner) {}
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        if (framesDone == 0) {
            // The override is in force just around startLevel and is cleared before the result is
            // looked at, so a failed start does not leave it behind either.
            if (options_.heroGiven) LevelSteps::overrideHeroStart(true, options_.heroX, options_.heroY);
            const bool started = sim::startLevel(options_.level);
            LevelSteps::overrideHeroStart(false);
            if (!started) {
                std::fprintf(stderr, "gloamby-sim: level %d could not be started\n", options_.level);
                exitCode = 1;
                return false;
            }
            if (!options_.overview.empty()) {
                std::string error;
                // The overview needs no passes: whether or not the picture could be saved, the run
                // ends at this boundary and the runner is not called.
                exitCode = sim::saveOverview(render_, options_.overview, error) ? 0 : 1;
                if (exitCode)
                    std::fprintf(stderr, "gloamby-sim: cannot write the overview %s: %s\n",
                                 options_.overview.c_str(), error.c_str());
                return false;
            }
        }
        return inner_.onFrameBoundary(framesDone, exitCode);
    }

private:
    const sim::Options& options_;
    plt::RenderDevice& render_;
    FrameObserver& inner_;
};

// The devices the game sees: the script's, recorded for --record, or a run
// file's for --run; the loop paces itself by the manual clock either way.
struct Devices {
    // The clock and the scripted input are declared before the recorder, which is built over them,
    // so they are destroyed after it.
    plt::ManualClock clock;
    plt::ScriptedInput input;
    std::unique_ptr<plt::RunRecorder> recorder;
    std::unique_ptr<plt::RunPlayer> player;

    // Points the services at one of three sets: the player if there is one, else the recorder,
    // else the plain clock and script. Pacing stays on the manual clock in all three, so playing
    // or recording a run does not change how the loop keeps time. The pointers lead into this
    // object, which must outlive their use.
    void install(plt::Services& s) {
        s.pacing = &clock;
        if (player) {
            s.clock = player.get();
            s.messages = player.get();
            s.input = player.get();
        } else if (recorder) {
            s.clock = recorder.get();
            s.messages = recorder.get();
            s.input = recorder.get();
            s.recorder = recorder.get();
        } else {
            s.clock = &clock;
            s.messages = &input;
            s.input = &input;
        }
    }
};

// The observers the options ask for, the runner innermost.
// What playing a run back gave.
struct ReplayOutcome {
    std::string error; // the level could not be started from it
    std::string report;
    bool reproduced = false;
    // Finish time from the replay; verifyBest cuts it to a whole number before comparing.
    float time = 0.0f;
};

// Plays one game on devices already installed. It picks the observer, creates the run keeper if a
// run is recorded or played, calls RunGame, and reads the results from the checker and keeper
// before the keeper is destroyed. `run` is null unless a run file is played, and then
// devices.player must exist, since the checker is given it.
int runGame(const sim::Options& options, Devices& devices, plt::RenderDevice& render,
            std::vector<sim::Command> script, std::FILE* stateOut, plt::RunReader* run,
            ReplayOutcome* outcome) {
    sim::Runner runner(options, std::move(script), devices.input, render, stateOut,
                       options.drive ? stdin : nullptr);
    GameOptions game;
    // A replay has to start from the seed it was recorded with, so the run's header wins over the
    // option.
    game.seed = run ? run->header().seed : options.seed;
    game.title = "gloamby-sim";
    game.observer = &runner;
    // The starters wrap the runner directly and not one another, so the last one chosen below
    // replaces the earlier ones: a level number wins over a level file, and that over the sandbox.
    // They are locals of this function because RunGame uses them through a pointer.
    SandboxStarter sandbox(runner);
    if (options.sandbox) game.observer = &sandbox;
    LevelStarter level(options, runner);
    if (!options.levelFile.empty()) game.observer = &level;
    ChosenLevelStarter chosen(options, render, runner);
    if (options.level != 0) game.observer = &chosen;
    std::unique_ptr<sim::RunCheck> check;
    // The checker replaces whatever starter was chosen above, since a replay takes its level from
    // the run.
    if (run) {
        check = std::make_unique<sim::RunCheck>(options.runFile, *run, *devices.player, runner);
        game.observer = check.get();
    }
    if (devices.recorder || run)
        RunKeeper::create(run ? RunKeeper::Mode::Replay : RunKeeper::Mode::Record, game.seed);
    // The flag is true when a record file was named, and false when the recorder exists just for
    // keeping runs.
    if (devices.recorder) g_runKeeper->setOutput(options.recordFile, !options.recordFile.empty());
    int code = RunGame(game);
    if (check && outcome) {
        outcome->error = check->error();
        // A level that could not be started from the run counts as unusable input, whatever
        // RunGame returned.
        if (!outcome->error.empty()) code = kUsageError;
        outcome->report = check->report();
        outcome->reproduced = check->reproduced();
        outcome->time = g_runKeeper->finishTime();
    }
    if (devices.recorder && options.keepRuns && !g_runKeeper->lastSaved().empty())
        std::fprintf(stderr, "gloamby-sim: run kept %s\n", g_runKeeper->lastSaved().c_str());
    // With a record file alone, ending without a saved run is a failure. If the keeper has no save
    // error, the level was simply not finished. A status that is already nonzero is kept.
    if (devices.recorder && !options.keepRuns && g_runKeeper->lastSaved().empty()) {
        std::fprintf(stderr, "gloamby-sim: no run kept in %s: %s\n", options.recordFile.c_str(),
                     g_runKeeper->saveError().empty() ? "the level was not finished"
                                                      : g_runKeeper->saveError().c_str());
        if (code == 0) code = 1;
    }
    RunKeeper::destroy();
    // A runner that did not succeed overrides the game's own status, so 0 or 1 becomes 2.
    return runner.succeeded() ? code : kUsageError;
}

// One game, from set-up to shutdown, on devices of its own.
int playOnce(const sim::Options& options, plt::RenderDevice& render, std::vector<sim::Command> script,
             std::FILE* stateOut, plt::RunReader* runFile, ReplayOutcome* outcome) {
    // Fresh devices for each game: during --verify-best one replay must not inherit the clock of
    // the one before.
    Devices devices;
    if (!options.recordFile.empty() || options.keepRuns)
        devices.recorder =
            std::make_unique<plt::RunRecorder>(devices.clock, devices.input, devices.input);
    if (runFile) devices.player = std::make_unique<plt::RunPlayer>(*runFile);
    plt::Services& s = plt::services();
    devices.install(s);
    s.render = &render;
    // Sounds play on the manual clock, so a song ends on the same pass in every
    // run; without a working mixer the game runs silent.
    std::string error;
    std::unique_ptr<plt::AudioDevice> audio =
        plt::openClockedAudioDevice(Sound::kChannels, devices.clock, error);
    // The reason in `error` is dropped here: missing sound does not stop the run.
    if (!audio) audio = plt::createSilentAudioDevice();
    s.audio = audio.get();
    const int code =
        runGame(options, devices, render, std::move(script), stateOut, runFile, outcome);
    // Clears the pointers while the devices and the audio they lead to still exist; those are
    // destroyed on return.
    s = plt::Services{};
    return code;
}

// Reads and checks a run file; false with the reason.
bool loadRun(const std::string& path, plt::RunReader& run, std::string& error) {
    // The read is capped at kMaxFileBytes, and parse is skipped when it fails, so `error` holds
    // the reason of the step that failed.
    std::string bytes;
    return plt::readFile(path, plt::RunReader::kMaxFileBytes, bytes, error) &&
           run.parse(std::move(bytes), error);
}

// --verify-best: every best-time entry that names a run is played back from
// runs/ and must reproduce its run and the entry's time. One JSON line each,
// then a summary; status 1 when any does not.
int verifyBest(const sim::Options& options, plt::RenderDevice& render) {
    // The steps for an entry run from cheap to costly: load the file, compare its level, check its
    // header, and only then replay it. The first failure fills `error` and skips the rest. The
    // renderer is shared by all the replays.
    BestTimes scores;
    scores.load();
    int checked = 0;
    int failed = 0;
    for (int level = 1; level <= BestTimes::kLevels; ++level) {
        const BestTimes::Table& table = scores.table(level);
        for (size_t rank = 0; rank < table.size(); ++rank) {
            const BestTimeEntry& e = table[rank];
            // An entry without a run has nothing to replay and is left out of both totals.
            if (e.run.empty()) continue;
            ++checked;
            sim::Json j;
            j.beginObject().integer("level", level).integer("rank", static_cast<long long>(rank + 1));
            j.string("name", e.name).integer("time", e.time).string("run", e.run);
            plt::RunReader run;
            std::string error;
            ReplayOutcome outcome;
            const std::string path = plt::userDataDir() + RunKeeper::kRunsDir + e.run;
            if (!loadRun(path, run, error)) {
                error = "not a usable run: " + error;
            } else if (run.header().level != level) {
                // The file may be sound and still belong to another level's table.
                error = "a run of level " + std::to_string(run.header().level);
            } else if (!(error = RunKeeper::mismatch(run.header())).empty()) {
            } else {
                // A copy, so that this run's path and pass limit do not carry over to the next
                // entry.
                sim::Options one = options;
                one.runFile = path;
                // The limit lies past the recorded end: a run of 6000 passes may take 7000.
                one.frames = static_cast<long>(run.header().passes) + 1000;
                playOnce(one, render, {}, nullptr, &run, &outcome);
                error = outcome.error;
            }
            // The fraction is cut off, not rounded: a replay of 42.9 matches an entry of 42. After
            // an error the outcome means nothing, so the times are not compared.
            const bool timeMatches = error.empty() && static_cast<uint32_t>(outcome.time) == e.time;
            const bool ok = error.empty() && outcome.reproduced && timeMatches;
            failed += ok ? 0 : 1;
            // "reproduced" is true only if the time matches too, so a faithful replay with the
            // wrong time prints false and the last of the errors below.
            j.boolean("reproduced", ok).number("replayedTime", outcome.time);
            if (!error.empty()) j.string("error", error);
            else if (!outcome.reproduced) j.string("error", "the replay does not end as recorded");
            else if (!timeMatches) j.string("error", "the run's time is not the entry's");
            std::printf("%s\n", j.endObject().str().c_str());
        }
    }
    // With 5 entries checked and 2 failed this prints 3 verified, 2 failed. No entries at all
    // gives 0 and 0, and status 0.
    std::printf("{\"verified\":%d,\"failed\":%d}\n", checked - failed, failed);
    return failed == 0 ? 0 : 1;
}

// Brings up what all games share, SDL, the runtime folder, the stop signals and the renderer, then
// plays one game or checks the best times. A run file has been parsed by now, but its header is
// still compared with this program before anything is played.
int run(const sim::Options& options, std::vector<sim::Command> script, std::FILE* stateOut,
        plt::RunReader* runFile) {
    std::string error;
    if (!plt::initHeadless(error)) {
        plt::reportFatal("gloamby-sim", "cannot start SDL: " + error);
        return 1;
    }
    std::vector<std::string> tried;
    if (!plt::enterRuntimeRoot(tried)) {
        plt::reportFatal("gloamby-sim", plt::runtimeRootMissingMessage(tried));
        return 1;
    }
    if (runFile) {
        const std::string why = RunKeeper::mismatch(runFile->header());
        if (!why.empty()) {
            std::fprintf(stderr, "gloamby-sim: %s is refused: %s\n", options.runFile.c_str(),
                         why.c_str());
            return kUsageError;
        }
    }
    plt::catchStopSignals();
    std::unique_ptr<plt::RenderDevice> render = plt::createOffscreenRenderDevice(error);
    if (!render) {
        plt::reportFatal("gloamby-sim", "cannot create the software renderer: " + error);
        return 1;
    }
    int code = 0;
    if (options.verifyBest) {
        code = verifyBest(options, *render);
    } else {
        ReplayOutcome outcome;
        code = playOnce(options, *render, std::move(script), stateOut, runFile, &outcome);
        // A played run gives either its error on standard error or its report on standard output,
        // not both.
        if (runFile && !outcome.error.empty())
            std::fprintf(stderr, "gloamby-sim: %s: %s\n", options.runFile.c_str(), outcome.error.c_str());
        else if (runFile)
            std::printf("%s\n", outcome.report.c_str());
    }
    // The renderer is released before SDL is shut down.
    render.reset();
    plt::shutdownSystem();
    return code;
}


} // namespace

// Checks the options, the script and the run file before the state file is opened, because opening
// for writing empties it: a bad argument leaves an earlier state file as it was.
int main(int argc, char** argv) {
    sim::Options options;
    std::string error;
    if (!sim::parseOptions(argc, argv, options, error)) return usageError(error);
    if (options.help) {
        std::printf("%s%s", sim::kUsage, sim::kHelp);
        return 0;
    }
    std::vector<sim::Command> script;
    if (!options.inputFile.empty() && !sim::loadScript(options.inputFile, script, error)) {
        std::fprintf(stderr, "gloamby-sim: %s\n", error.c_str());
        return kUsageError;
    }
    plt::RunReader runFile;
    if (!options.runFile.empty()) {
        std::string why;
        if (!loadRun(options.runFile, runFile, why)) {
            std::fprintf(stderr, "gloamby-sim: %s is not a usable run: %s\n",
                         options.runFile.c_str(), why.c_str());
            return kUsageError;
        }
        // Enough passes for the whole run and a little past it.
        options.frames = static_cast<long>(runFile.header().passes) + 1000;
    }
    StateFile state;
    state.name = options.stateFile == "-" ? "standard output" : options.stateFile;
    if (options.stateFile == "-") {
        state.f = stdout;
    } else if (!options.stateFile.empty()) {
        state.f = std::fopen(options.stateFile.c_str(), "w");
        state.owned = true;
        if (!state.f) return usageError("cannot write " + options.stateFile);
    }
    try {
        // A null run pointer tells the functions below that this is not a replay.
        const int code = run(options, std::move(script), state.f,
                             options.runFile.empty() ? nullptr : &runFile);
        // Finished here and not left to the destructor, so that a full disk can still change the
        // exit status. A failure of the run itself keeps its own code.
        if (!state.finish()) {
            std::fprintf(stderr, "gloamby-sim: cannot write the state to %s: %s\n",
                         state.name.c_str(), std::strerror(errno));
            return code != 0 ? code : kUsageError;
        }
        return code;
    } catch (const ScriptError& e) {
        // Name the script: the failure text alone ("0") says nothing.
        plt::reportFatal("gloamby-sim", e.message());
        // The handlers go from special to general: bad_alloc is itself a std::exception, and the
        // last handler would take it if it came first.
        return 1;
    } catch (const std::bad_alloc&) {
        plt::reportFatal("gloamby-sim", "not enough memory");
        return 1;
    } catch (const std::exception& e) {
        plt::reportFatal("gloamby-sim", e.what());
        return 1;
    }
}
