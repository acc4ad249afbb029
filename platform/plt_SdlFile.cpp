#include "platform/plt_SdlFile.h"

#include <algorithm>

namespace plt {

namespace {

struct Window {
    InputFile file;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t pos = 0; // from begin
};

Window& windowOf(SDL_RWops* rw) {
    return *static_cast<Window*>(rw->hidden.unknown.data1);
}

Sint64 windowSize(SDL_RWops* rw) {
    const Window& w = windowOf(rw);
    return static_cast<Sint64>(w.end - w.begin);
}

Sint64 windowSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Window& w = windowOf(rw);
    const Sint64 size = static_cast<Sint64>(w.end - w.begin);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = static_cast<Sint64>(w.pos);
    else if (whence == RW_SEEK_END)
        base = size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin");
    // Past the end is allowed, as for a file; a read there gives nothing.
    if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset))
        return SDL_SetError("seek outside %s", w.file.path().c_str());
    w.pos = static_cast<std::uint64_t>(base + offset);
    return static_cast<Sint64>(w.pos);
}

size_t windowRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    Window& w = windowOf(rw);
    if (size == 0 || maxnum == 0) return 0;
    const std::uint64_t left = w.pos < w.end - w.begin ? w.end - w.begin - w.pos : 0;
    const std::uint64_t want = std::min<std::uint64_t>(left / size, maxnum) * size;
    const std::int64_t got = w.file.readAt(w.begin + w.pos, ptr, static_cast<std::size_t>(want));
    if (got < 0) {
        SDL_SetError("cannot read %s", w.file.path().c_str());
        return 0;
    }
    w.pos += static_cast<std::uint64_t>(got);
    return static_cast<size_t>(got) / size;
}

size_t windowWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the game's data files are read, never written");
    return 0;
}

int windowClose(SDL_RWops* rw) {
    if (!rw) return 0;
    delete static_cast<Window*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

SDL_RWops* rwopsFromFile(InputFile&& file, std::uint64_t begin, std::uint64_t end) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    end = std::min(end, file.size());
    begin = std::min(begin, end);
    rw->size = windowSize;
    rw->seek = windowSeek;
    rw->read = windowRead;
    rw->write = windowWrite;
    rw->close = windowClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new Window{std::move(file), begin, end, 0};
    return rw;
}

SDL_RWops* openFileStream(const std::string& path, std::uint64_t maxBytes, std::string& error) {
    InputFile file;
    if (!file.open(path, maxBytes, error)) return nullptr;
    const std::uint64_t size = file.size();
    SDL_RWops* rw = rwopsFromFile(std::move(file), 0, size);
    if (!rw) error = "cannot read " + path + ": " + SDL_GetError();
    return rw;
}

} // namespace plt
