#include "platform/plt_Clock.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_SdlVideo.h"
#include "platform/plt_Services.h"

#include <cstdio>

int main() {
    std::string error;
    auto video = plt::SdlVideo::open(error);
    if (!video) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 1;
    }
    auto render = plt::createWindowRenderDevice(*video, error);
    if (!render) {
        plt::reportFatal("Gloamby", "cannot create a renderer: " + error);
        return 1;
    }
    plt::SystemClock clock;
    plt::Message m;
    for (;;) {
        while (video->peek(m)) {
            if (m.type == plt::MessageType::Close) return 0;
        }
        render->clear(0x29, 0x57, 0xF9);
        render->present();
        clock.sleepFor(0.01);
    }
}
