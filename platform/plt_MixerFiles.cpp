#include "platform/plt_MixerFiles.h"

#include "platform/plt_InputFile.h"
#include "platform/plt_Mp3Tags.h"
#include "platform/plt_SdlFile.h"

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <utility>

namespace plt {

namespace {

// An effect is decoded whole into memory; the game's own are a few hundred
// KiB. A song is streamed from the disk, so only a file that no song could
// be is refused (an hour at 320 kbit/s is 144 MB).
constexpr std::uint64_t kMaxEffectBytes = 16u << 20;
constexpr std::uint64_t kMaxSongBytes = 1u << 30;

bool hasMp3Extension(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".mp3";
}

} // namespace

bool openMixer(std::string& error) {
    int frequency = 0, count = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &count) != 0) {
        error = "the mixer is already open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Without the MP3 or OGG decoder the mixer still plays WAV; the missing
    // files then simply fail to load.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void closeMixer() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* loadMixerEffect(const std::string& path, std::string& error) {
    SDL_RWops* rw = openFileStream(path, kMaxEffectBytes, error);
    if (!rw) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) error = "cannot load the sound " + path + ": " + Mix_GetError();
    return chunk;
}

bool openMixerSong(const std::string& path, MixerSong& out, std::string& error) {
    out = MixerSong{};
    InputFile file;
    if (!file.open(path, kMaxSongBytes, error)) return false;
    Mp3Layout layout;
    layout.audioEnd = file.size();
    const bool mp3 = hasMp3Extension(path);
    if (mp3) {
        const InputFile& f = file;
        layout = readMp3Layout(f.size(), [&f](std::uint64_t at, void* bytes, std::size_t n) {
            return f.readAt(at, bytes, n);
        });
    }
    SDL_RWops* rw = rwopsFromFile(std::move(file), layout.audioBegin, layout.audioEnd);
    if (!rw) {
        error = "cannot read " + path;
        return false;
    }
    out.music = mp3 ? Mix_LoadMUSType_RW(rw, MUS_MP3, 1) : Mix_LoadMUS_RW(rw, 1);
    if (!out.music) {
        error = "cannot play " + path + ": " + Mix_GetError();
        return false;
    }
    if (mp3) {
        out.artist = layout.artist;
        out.title = layout.title;
    } else {
        const char* a = Mix_GetMusicArtistTag(out.music);
        const char* t = Mix_GetMusicTitleTag(out.music);
        out.artist = a ? a : "";
        out.title = t ? t : "";
    }
    return true;
}

} // namespace plt
