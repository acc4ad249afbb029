#pragma once
// What the window's audio device and the runner's clocked one share: the
// mixer's opening and the way a sound file reaches it. For platform/ only.
#include <SDL_mixer.h>

#include <string>

namespace plt {

// Opens SDL's audio and the mixer at 44.1 kHz stereo; false with `error`
// when the mixer is already open or cannot be opened.
bool openMixer(std::string& error);

// Undoes openMixer.
void closeMixer();

// An effect decoded whole, read through the capped reader (a FIFO or a huge
// file in its place must not hang or swamp the game). Null, with `error`
// naming the file, when it cannot be read or decoded.
Mix_Chunk* loadMixerEffect(const std::string& path, std::string& error);

struct MixerSong {
    Mix_Music* music = nullptr;
    std::string artist;
    std::string title;
};

// A song streamed from the disk. An MP3's tags are read and size-checked
// here and the mixer sees only the sound between them (see plt_Mp3Tags.h),
// so a damaged tag cannot reach the mixer's own tag reader; other formats
// go to it whole and it reads their tags. False, with `error`, otherwise.
bool openMixerSong(const std::string& path, MixerSong& out, std::string& error);

} // namespace plt
