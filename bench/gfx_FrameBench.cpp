// Frame times of the game drawn in its own window, as a player's machine
// draws it: the window's renderer, on whatever OpenGL the display offers.
// Run by hand on a display (under Xvfb with +extension GLX that is Mesa's
// llvmpipe, the slowest renderer the game should keep up on):
//
//   Xvfb :9 -screen 0 1280x1024x24 +extension GLX &
//   DISPLAY=:9 build/bench_frames                  every scene, one table
//   DISPLAY=:9 build/bench_frames --scene level2   one scene
//   DISPLAY=:9 build/bench_frames --scene level2 --scan 100
//                                                  a frame every 100 passes of
//                                                  the replay: where it is busiest
//   SDL_RENDER_DRIVER=opengles2 DISPLAY=:9 build/bench_frames   another renderer
//   DISPLAY=:9 build/bench_frames --scene level3 --load-only
//                                                  the level's load time alone
//   DISPLAY=:9 build/bench_frames --scene level3 --load-only --settle 2000
//                                                  the same, begun 2 s after
//                                                  start-up, as a player comes to
//                                                  a level once the pictures the
//                                                  window decodes ahead are done
//   DISPLAY=:9 build/bench_frames --shots DIR      also the window's picture of
//                                                  the first frame of each screen
//                                                  and spot, DIR/<scene>-<pass>.png
//
// Scenes: "menus" tours every menu screen by scripted clicks (each held for a
// couple of seconds); "levelN" and "tutorial" play the level's replay undrawn
// up to its busiest spot, draw 200 passes there, then play on undrawn to the
// screen the replay ends on and draw that. A frame's time runs from the end of
// its last update to the return of the present, which is where the game
// waits for the rasterizer; the game runs on the runner's manual clock, one
// update a frame, so the same frames are drawn every run.
#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_Menus.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_DisplaySettings.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_SdlVideo.h"
#include "platform/plt_Services.h"
#include "platform/plt_System.h"
#include "sim/sim_Options.h"
#include "sim/sim_Overview.h"
#include "sim/sim_Runner.h"
#include "sim/sim_Script.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kSpotPasses = 200;
constexpr long kEndPasses = 200;

// The busiest stretch of each replay, found with --scan 100 (the pass whose
// frame took longest, a little before it) and kept here so that every run
// draws the same frames.
struct Level {
    const char* scene;
    int number;
    const char* replay;
    long spot;
};
constexpr Level kLevels[] = {
    {"level1", 1, "replays/level1.txt", 15400},
    {"level2", 2, "replays/level2.txt", 11200},
    {"level3", 3, "replays/level3.txt", 43500},
    {"tutorial", 4, "replays/tutorial.txt", 2400},
};

// The menu tour: button centres of the layout file, each screen held for
// about two seconds. The opening screens pass by their own timers.
const char* const kMenuTour = "1 cursor 512 384\n"
                              "1200 cursor 512 288\n1202 button left down\n1203 button left up\n"
                              "1400 cursor 512 92\n1402 button left down\n1403 button left up\n"
                              "1410 cursor 512 208\n1412 button left down\n1413 button left up\n"
                              "1610 cursor 912 40\n1612 button left down\n1613 button left up\n"
                              "1620 cursor 512 368\n1622 button left down\n1623 button left up\n"
                              "1820 cursor 874 280\n1822 button left down\n1823 button left up\n"
                              "2020 cursor 874 280\n2022 button left down\n2023 button left up\n"
                              "2220 cursor 912 40\n2222 button left down\n2223 button left up\n"
                              "2230 cursor 512 448\n2232 button left down\n2233 button left up\n";
constexpr long kMenuTourEnd = 2430;

const char* const kStateNames[Menus::kStates] = {
    "splash 1",     "splash 2",     "main menu",    "options",      "credits",
    "best times 1", "best times 2", "best times 3", "playing",      "tutorial won",
    "lost",         "name entry",   "paused",       "level select", "too slow",
};

struct Sample {
    std::string label;
    double ms;
    double cpuMs; // CPU time of every thread of the process, the rasterizer's too
};

// The CPU time of the whole process so far: on a machine shared with other
// work a frame's wall time waits for the processors, its CPU time does not.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Decides which passes are drawn, times their frames and ends the run.
class FrameTimer final : public FrameObserver {
  public:
    FrameTimer(sim::Runner& runner, plt::RenderDevice& render, plt::SdlVideo& video,
               std::string scene, long spot, long scan, std::string shots)
        : runner_(runner), render_(render), video_(video), scene_(std::move(scene)), spot_(spot),
          scan_(scan), shots_(std::move(shots)) {}

    void onUpdate() override {
        updated_ = Clock::now();
        updatedCpu_ = processCpuMs();
    }

    bool onFrameBoundary(long framesDone, int& exitCode) override {
        const auto end = Clock::now();
        if (drawing_ && framesDone > 0) record(framesDone, end);
        drainWindow();
        const bool go = runner_.onFrameBoundary(framesDone, exitCode);
        if (!go || finished(framesDone)) {
            exitCode = 0;
            return false;
        }
        drawing_ = wantsFrame(framesDone + 1);
        render_.setDrawingEnabled(drawing_);
        if (drawing_ && CurrentGameState() != shotState_) keepPicture(framesDone + 1);
        return true;
    }

    const std::vector<Sample>& samples() const { return samples_; }

  private:
    bool menus() const { return spot_ < 0; }

    void record(long pass, Clock::time_point end) {
        const double ms = std::chrono::duration<double, std::milli>(end - updated_).count();
        const double cpuMs = processCpuMs() - updatedCpu_;
        const int state = CurrentGameState();
        std::string label = kStateNames[std::clamp(state, 0, Menus::kStates - 1)];
        if (state == Menus::kPlayState) {
            if (scan_ > 0) {
                std::printf("%s pass %ld: %.2f ms\n", scene_.c_str(), pass, ms);
                std::fflush(stdout);
            }
            label = scene_ + " @" + std::to_string(spot_);
        }
        samples_.push_back({label, ms, cpuMs});
    }

    bool wantsFrame(long pass) {
        if (menus()) return true;
        const int state = CurrentGameState();
        if (state != Menus::kPlayState && state != Menus::kPauseState) {
            if (endFrom_ < 0) endFrom_ = pass;
            return true;
        }
        if (scan_ > 0) return pass % scan_ == 0;
        return pass >= spot_ && pass < spot_ + kSpotPasses;
    }

    bool finished(long pass) const {
        if (menus()) return pass >= kMenuTourEnd;
        return endFrom_ >= 0 && pass >= endFrom_ + kEndPasses;
    }

    // The next frame's picture, read just before it is shown (the time it
    // takes falls outside the frame's). The state may still change in the
    // pass's update: the picture is named by its pass.
    void keepPicture(long pass) {
        shotState_ = CurrentGameState();
        if (shots_.empty()) return;
        const std::string path = shots_ + "/" + scene_ + "-" + std::to_string(pass) + ".png";
        render_.atNextPresent([this, path] {
            std::string error;
            if (!render_.saveScreenshot(path, error))
                std::fprintf(stderr, "bench_frames: %s: %s\n", path.c_str(), error.c_str());
        });
    }

    // The window's own events (exposure, focus) are read and dropped: the
    // game's input is the script.
    void drainWindow() {
        plt::Message m;
        while (video_.peek(m)) {
        }
    }

    sim::Runner& runner_;
    plt::RenderDevice& render_;
    plt::SdlVideo& video_;
    std::string scene_;
    long spot_;
    long scan_;
    std::string shots_;
    int shotState_ = -1;
    bool drawing_ = false;
    long endFrom_ = -1;
    Clock::time_point updated_ = Clock::now();
    double updatedCpu_ = 0.0;
    std::vector<Sample> samples_;
};

// Starts the chosen level once the game is set up, as the runner's --level does.
class LevelStart final : public FrameObserver {
  public:
    LevelStart(int level, bool loadOnly, long settleMs, FrameObserver& inner)
        : level_(level), loadOnly_(loadOnly), settleMs_(settleMs), inner_(inner) {}
    void onUpdate() override { inner_.onUpdate(); }
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        if (framesDone != 0 || level_ == 0) return inner_.onFrameBoundary(framesDone, exitCode);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs_));
        // The level's load, as its button starts it: the loading picture
        // drawn and shown, the level built, its textures made.
        const auto from = Clock::now();
        if (!sim::startLevel(level_)) {
            std::fprintf(stderr, "bench_frames: level %d could not be started\n", level_);
            exitCode = 1;
            return false;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        std::printf("%-22s %.1f ms\n", "level load", ms);
        if (loadOnly_) return false;
        return inner_.onFrameBoundary(framesDone, exitCode);
    }

  private:
    int level_;
    bool loadOnly_;
    long settleMs_;
    FrameObserver& inner_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// One line per screen or spot, in the order first drawn.
void printTable(const std::vector<Sample>& samples) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> by;
    std::map<std::string, std::vector<double>> cpu;
    for (const Sample& s : samples) {
        if (!by.count(s.label)) order.push_back(s.label);
        by[s.label].push_back(s.ms);
        cpu[s.label].push_back(s.cpuMs);
    }
    for (const std::string& label : order) {
        const std::vector<double>& v = by[label];
        if (v.size() < 20) continue; // a screen passed through on the way
        std::printf("%-22s %5zu frames  p50 %6.2f ms  p95 %6.2f ms  max %6.2f ms  cpu p50 %6.2f ms\n",
                    label.c_str(), v.size(), percentile(v, 0.50), percentile(v, 0.95),
                    *std::max_element(v.begin(), v.end()), percentile(cpu[label], 0.50));
    }
    std::fflush(stdout);
}

struct Args {
    std::string scene; // empty: every scene, each in a process of its own
    long scan = 0;
    std::string shots;
    bool loadOnly = false;
    long settleMs = 0;
};

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scene" && i + 1 < argc) {
            a.scene = argv[++i];
        } else if (arg == "--scan" && i + 1 < argc) {
            a.scan = std::atol(argv[++i]);
        } else if (arg == "--load-only") {
            a.loadOnly = true;
        } else if (arg == "--settle" && i + 1 < argc) {
            a.settleMs = std::max(0L, std::atol(argv[++i]));
        } else if (arg == "--shots" && i + 1 < argc) {
            a.shots = std::filesystem::absolute(argv[++i]).string();
        } else {
            std::fprintf(stderr,
                         "usage: bench_frames [--scene menus|level1|level2|level3|tutorial] "
                         "[--scan STRIDE] [--shots DIR] [--load-only] [--settle MS]\n");
            return false;
        }
    }
    return true;
}

// The scene's script and length, its level (0 for the menus) and spot.
bool sceneSetup(const Args& a, std::vector<sim::Command>& script, int& level, long& spot) {
    std::string error;
    if (a.scene == "menus") {
        level = 0;
        spot = -1;
        return sim::parseScript(kMenuTour, "menu tour", script, error);
    }
    for (const Level& l : kLevels) {
        if (a.scene != l.scene) continue;
        level = l.number;
        spot = l.spot;
        if (sim::loadScript(l.replay, script, error)) return true;
        std::fprintf(stderr, "bench_frames: %s\n", error.c_str());
        return false;
    }
    std::fprintf(stderr, "bench_frames: no scene %s\n", a.scene.c_str());
    return false;
}

int playScene(const Args& a);

int runScene(const Args& a) {
    // A private data directory: no best times of the player's, and the
    // replays finish with the times they were made with.
    char home[] = "/tmp/bench_frames.XXXXXX";
    if (!mkdtemp(home)) return 1;
    setenv("XDG_DATA_HOME", home, 1);
    const int code = playScene(a);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return code;
}

int playScene(const Args& a) {
    std::string error;
    std::vector<std::string> tried;
    if (!plt::initSystem(error) || !plt::enterRuntimeRoot(tried)) {
        std::fprintf(stderr, "bench_frames: cannot start: %s\n", error.c_str());
        return 1;
    }
    std::vector<sim::Command> script;
    int level = 0;
    long spot = 0;
    if (!sceneSetup(a, script, level, spot)) return 2;
    auto video = plt::SdlVideo::open(plt::DisplaySettings{}, error);
    auto render = video ? plt::createWindowRenderDevice(*video, error) : nullptr;
    if (!render) {
        std::fprintf(stderr, "bench_frames: no window: %s\n", error.c_str());
        return 1;
    }
    std::printf("# %s, renderer %s\n", a.scene.c_str(), render->driverName().c_str());
    plt::ManualClock clock;
    plt::ScriptedInput input;
    auto audio = plt::createSilentAudioDevice();
    plt::Services& s = plt::services();
    s.clock = &clock;
    s.messages = &input;
    s.input = &input;
    s.render = render.get();
    s.audio = audio.get();
    sim::Options options;
    options.frames = 1'000'000;
    sim::Runner runner(options, std::move(script), input, *render, nullptr);
    FrameTimer timer(runner, *render, *video, a.scene, spot, a.scan, a.shots);
    LevelStart start(level, a.loadOnly, a.settleMs, timer);
    GameOptions game;
    game.seed = 1;
    game.title = "bench_frames";
    game.observer = &start;
    const int code = RunGame(game);
    s = plt::Services{};
    if (a.scan == 0) printTable(timer.samples());
    audio.reset();
    render.reset();
    video.reset();
    plt::shutdownSystem();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parseArgs(argc, argv, a)) return 2;
    if (!a.scene.empty()) return runScene(a);
    // Every scene in a fresh process: the game is made once a process.
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) return 1;
    int worst = 0;
    for (const char* scene : {"menus", "level1", "level2", "level3", "tutorial"}) {
        std::string cmd = "\"" + self + "\" --scene " + scene;
        if (!a.shots.empty()) cmd += " --shots \"" + a.shots + "\"";
        if (a.loadOnly) cmd += " --load-only";
        if (a.settleMs > 0) cmd += " --settle " + std::to_string(a.settleMs);
        worst = std::max(worst, std::system(cmd.c_str()));
    }
    return worst == 0 ? 0 : 1;
}
