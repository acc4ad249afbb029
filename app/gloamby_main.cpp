// gloamby: the game in its window, on the real clock.
#include "_GameEngine/game_Main.h"
#include "_Graphics/gfx_ScriptError.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_SdlVideo.h"
#include "platform/plt_Services.h"
#include "platform/plt_System.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

int run() {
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
    std::unique_ptr<plt::SdlVideo> video = plt::SdlVideo::open(error);
    if (!video) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    video->setIcon("_Assets/_art/icon.png");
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
    const int code = RunGame(options);

    s = plt::Services{};
    audio.reset();
    render.reset();
    video.reset();
    plt::shutdownSystem();
    return code;
}

} // namespace

int main() {
    try {
        return run();
    } catch (const ScriptError& e) {
        // Name the script: the failure text alone ("0") says nothing.
        std::string why = e.script() + ": " + e.what();
        if (!e.detail().empty()) why += " (" + e.detail() + ")";
        plt::reportFatal("Gloamby", why);
        return 1;
    } catch (const std::exception& e) {
        plt::reportFatal("Gloamby", e.what());
        return 1;
    }
}
