// gloamby: the game in its window, on the real clock.
#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ScriptError.h"
#include "_Sound/snd_Sound.h"
#include "app/app_CommandLine.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_DisplaySettings.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RenderDevice.h"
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
// standard output ("state 8"): what a test driving the window waits for.
class StateTrace final : public FrameObserver {
  public:
    bool onFrameBoundary(long, int&) override {
        const int state = CurrentGameState();
        if (state != last_) {
            std::printf("state %d\n", state);
            std::fflush(stdout);
            last_ = state;
        }
        return true;
    }

  private:
    int last_ = -1;
};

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
    s.clock = &clock;
    s.messages = video.get();
    s.input = video.get();
    s.render = render.get();
    // Without a sound card (or a working mixer) the game runs silent.
    std::unique_ptr<plt::AudioDevice> audio = plt::openAudioDevice(Sound::kChannels);
    s.audio = audio.get();

    GameOptions options;
    options.seed = plt::tickCount();
    StateTrace trace;
    if (std::getenv("GLOAMBY_TRACE_STATES")) options.observer = &trace;
    const int code = RunGame(options);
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
