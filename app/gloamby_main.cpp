// gloamby: the game in its window, on the real clock.
#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ScriptError.h"
#include "_Sound/snd_Sound.h"
#include "app/app_CommandLine.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_DisplaySettings.h"
#include "platform/plt_Paths.h"
#include "platform/plt_Files.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_RunFile.h"
#include "platform/plt_RunPlayer.h"
#include "platform/plt_RunRecorder.h"
#include "platform/plt_SdlVideo.h"
#include "platform/plt_Services.h"
#include "platform/plt_System.h"
#include "platform/plt_Version.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace {

// With GLOAMBY_TRACE_STATES set, every change of screen is one line on
// standard output ("state 8"), and so is every run kept ("run kept PATH"):
// what a test driving the window waits for.
class StateTrace final : public FrameObserver {
  public:
    bool onFrameBoundary(long, int&) override {
        const int state = CurrentGameState();
        if (state != last_) {
            std::printf("state %d\n", state);
            std::fflush(stdout);
            last_ = state;
        }
        if (g_runKeeper && g_runKeeper->lastSaved() != lastRun_) {
            lastRun_ = g_runKeeper->lastSaved();
            std::printf("run kept %s\n", lastRun_.c_str());
            std::fflush(stdout);
        }
        return true;
    }

  private:
    int last_ = -1;
    std::string lastRun_;
};

// Watching a run: its level starts from the run's own start once the game is
// set up; a few seconds after the level is over the watch ends.
class Watch final : public FrameObserver {
  public:
    explicit Watch(const plt::RunHeader& header, FrameObserver* inner)
        : header_(header), inner_(inner) {}
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        if (framesDone == 0) {
            g_runKeeper->setReplay(header_);
            std::string error;
            if (!g_runKeeper->beginReplay(error)) {
                plt::reportFatal("Gloamby", "the run cannot be watched: " + error);
                exitCode = 1;
                return false;
            }
        }
        return !inner_ || inner_->onFrameBoundary(framesDone, exitCode);
    }
    void onUpdate() override {
        if (g_runKeeper->levelOver() && passesAfterEnd_++ == 0) {
            std::printf("watched: level %d ended in state %d at pass %llu, %.8g s, hero %016llx"
                        " (recorded: pass %llu, %.8g s, hero %016llx)\n",
                        header_.level, g_runKeeper->endState(),
                        static_cast<unsigned long long>(g_runKeeper->passesInLevel()),
                        static_cast<double>(g_runKeeper->finishTime()),
                        static_cast<unsigned long long>(g_runKeeper->heroHash()),
                        static_cast<unsigned long long>(header_.passes),
                        static_cast<double>(header_.finishTime),
                        static_cast<unsigned long long>(header_.heroHash));
            std::fflush(stdout);
        }
        if (passesAfterEnd_ > kPassesShownAfterEnd) plt::services().messages->postQuit(0);
        if (inner_) inner_->onUpdate();
    }

  private:
    static constexpr long kPassesShownAfterEnd = 300;
    plt::RunHeader header_;
    FrameObserver* inner_;
    long passesAfterEnd_ = 0;
};

// Reads the run to watch and checks it was made on this game and level
// file; false after telling the player why not.
bool loadWatchedRun(const std::string& path, plt::RunReader& run) {
    std::string bytes;
    std::string error;
    if (!plt::readFile(path, plt::RunReader::kMaxFileBytes, bytes, error) ||
        !run.parse(std::move(bytes), error)) {
        plt::reportFatal("Gloamby", path + " is not a run that can be watched: " + error);
        return false;
    }
    const std::string why = RunKeeper::mismatch(run.header());
    if (!why.empty()) {
        plt::reportFatal("Gloamby", path + " cannot be watched: " + why);
        return false;
    }
    return true;
}

// The window as the last run left it, then as this run's command line says.
struct Display {
    std::string path; // empty: no data directory, nothing remembered
    bool known = false;
    plt::DisplaySettings remembered;
    plt::DisplaySettings wanted;
};

Display chooseDisplay(const CommandLine& cl) {
    Display d;
    const std::string dir = plt::userDataDir();
    if (!dir.empty()) d.path = dir + plt::DisplaySettings::kFileName;
#ifdef GLOAMBY_FULLSCREEN
    d.remembered.fullscreen = true;
#endif
    if (!d.path.empty()) d.known = plt::DisplaySettings::load(d.path, d.remembered);
    d.wanted = d.remembered;
    if (cl.display != CommandLine::Display::Remembered)
        d.wanted.fullscreen = cl.display == CommandLine::Display::Fullscreen;
    return d;
}

// What the player changed during the run is remembered: a new window size,
// full screen switched. A --fullscreen or --windowed alone was for one run.
void rememberDisplay(const Display& d, const plt::DisplaySettings& atStart,
                     const plt::DisplaySettings& atEnd) {
    if (d.path.empty()) return;
    plt::DisplaySettings keep = d.remembered;
    if (atEnd.fullscreen != atStart.fullscreen) keep.fullscreen = atEnd.fullscreen;
    if (atEnd.width != atStart.width || atEnd.height != atStart.height) {
        keep.width = atEnd.width;
        keep.height = atEnd.height;
    }
    if (d.known && keep == d.remembered) return;
    std::string error;
    if (!keep.save(d.path, error))
        std::fprintf(stderr, "gloamby: cannot remember the window: %s\n", error.c_str());
}

// The game on the window's devices: played levels are recorded, or a watched
// run is played from its file. Returns the game's exit code.
int playGame(const CommandLine& cl, plt::SystemClock& clock, plt::SdlVideo& video,
             plt::RunReader& watched) {
    plt::Services& s = plt::services();
    plt::RunRecorder recorder(clock, video, video);
    std::unique_ptr<plt::RunPlayer> player;
    GameOptions options;
    options.seed = plt::tickCount();
    if (!cl.watch.empty()) {
        player = std::make_unique<plt::RunPlayer>(watched);
        player->setLive(&video, &video);
        s.clock = player.get();
        s.messages = player.get();
        s.input = player.get();
        options.seed = watched.header().seed;
        RunKeeper::create(RunKeeper::Mode::Replay, options.seed);
    } else {
        s.clock = &recorder;
        s.messages = &recorder;
        s.input = &recorder;
        s.recorder = &recorder;
        RunKeeper::create(RunKeeper::Mode::Record, options.seed);
    }
    if (cl.heroGiven) LevelSteps::overrideHeroStart(true, cl.heroX, cl.heroY);
    StateTrace trace;
    if (std::getenv("GLOAMBY_TRACE_STATES")) options.observer = &trace;
    Watch watch(watched.header(), options.observer);
    if (player) options.observer = &watch;
    const int code = RunGame(options);
    RunKeeper::destroy();
    LevelSteps::overrideHeroStart(false);
    s.clock = nullptr;
    s.messages = nullptr;
    s.input = nullptr;
    s.recorder = nullptr;
    return code;
}

int run(const CommandLine& cl) {
    std::string error;
    if (!plt::initSystem(error)) {
        plt::reportFatal("Gloamby", "cannot start SDL: " + error);
        return 1;
    }
    std::vector<std::string> tried;
    if (!plt::enterRuntimeRoot(tried)) {
        plt::reportFatal("Gloamby", plt::runtimeRootMissingMessage(tried));
        return 1;
    }
    plt::RunReader watched;
    if (!cl.watch.empty() && !loadWatchedRun(cl.watch, watched)) return 1;
    const Display display = chooseDisplay(cl);
    std::unique_ptr<plt::SdlVideo> video = plt::SdlVideo::open(display.wanted, error);
    if (!video) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    video->setIcon("_Assets/_art/icon.png");
    const plt::DisplaySettings atStart = video->displaySettings();
    std::unique_ptr<plt::RenderDevice> render = plt::createWindowRenderDevice(*video, error);
    if (!render) {
        plt::reportFatal("Gloamby", "cannot create a renderer: " + error);
        return 1;
    }
    plt::SystemClock clock;
    plt::Services& s = plt::services();
    s.pacing = &clock;
    s.render = render.get();
    // Without a sound card (or a working mixer) the game runs silent. The
    // audio opens while the game loads its pictures.
    std::unique_ptr<plt::AudioDevice> audio = plt::openAudioDeviceAhead(Sound::kChannels);
    s.audio = audio.get();
    const int code = playGame(cl, clock, *video, watched);
    rememberDisplay(display, atStart, video->displaySettings());

    s = plt::Services{};
    audio.reset();
    render.reset();
    video.reset();
    plt::shutdownSystem();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "gloamby: %s\n%s", error.c_str(), kGloambyHelp);
        return 2;
    }
    if (cl.help) {
        std::fputs(kGloambyHelp, stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("gloamby %s\n", plt::version());
        return 0;
    }
    try {
        return run(cl);
    } catch (const ScriptError& e) {
        // Name the script: the failure text alone ("0") says nothing.
        plt::reportFatal("Gloamby", e.message());
        return 1;
    } catch (const std::bad_alloc&) {
        plt::reportFatal("Gloamby", "not enough memory");
        return 1;
    } catch (const std::exception& e) {
        plt::reportFatal("Gloamby", e.what());
        return 1;
    }
}
