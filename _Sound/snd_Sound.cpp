/*
 * Shares one audio device between its users: an installed one is only borrowed, while the silent
 * one is owned by fallback_.
 */
#include "_Sound/snd_Sound.h"

#include "platform/plt_Services.h"

Sound* g_sound = nullptr;

void Sound::create() {
    if (g_sound) return;
    g_sound = new Sound(plt::services().audio);
}

void Sound::destroy() {
    delete g_sound;
    g_sound = nullptr;
}

Sound::Sound(plt::AudioDevice* device) : device_(device) {
    if (!device_) {
        fallback_ = plt::createSilentAudioDevice();
        device_ = fallback_.get();
    }
}
