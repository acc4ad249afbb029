/*
 * Lets SDL read a byte range of an InputFile through its stream callbacks, and loads images or
 * just their sizes on top of that. The Window behind each stream owns the file, and closing the
 * stream frees both. Image loading opens the file under a byte limit, peeks at a PNG's header to
 * refuse large pictures early, then decodes and checks the size again.
 */
#include "platform/plt_SdlFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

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
    // Only whole elements are asked for. With 6 bytes left, size 4 and maxnum 3, 6 / 4 gives one
    // element, so 4 bytes are read and 1 is returned. A position at or past the end leaves 0.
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
    // The end is clamped first so that begin can be held to it: 900 to 1200 of a 1000-byte file
    // becomes 900 to 1000, and 1100 to 1200 becomes an empty window.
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
    // The size is taken before the file is moved into the stream.
    const std::uint64_t size = file.size();
    SDL_RWops* rw = rwopsFromFile(std::move(file), 0, size);
    if (!rw) error = "cannot read " + path + ": " + SDL_GetError();
    return rw;
}

namespace {

// The width and height a PNG's header gives; false when it is no PNG.
bool pngSize(SDL_RWops* rw, std::uint32_t& w, std::uint32_t& h) {
    unsigned char head[24];
    const Sint64 at = SDL_RWtell(rw);
    const bool whole = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    // The position goes back even after a short read, so the decoder starts from the same byte as
    // this check.
    SDL_RWseek(rw, at, RW_SEEK_SET);
    if (!whole || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    // Both sizes are stored with the high byte first: 00 00 07 E0 is 7 * 256 + 224 = 2016.
    w = (std::uint32_t(head[16]) << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    h = (std::uint32_t(head[20]) << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

} // namespace

namespace {

bool tooLarge(const std::string& path, std::uint32_t width, std::uint32_t height,
              std::string& error) {
    // The comparison is unsigned, so a header value with the top bit set counts as huge, not
    // negative. A side of exactly 4096 passes.
    if (width <= std::uint32_t(kMaxImageSide) && height <= std::uint32_t(kMaxImageSide))
        return false;
    error = "cannot load the image " + path + ": it is " + std::to_string(width) + " x " +
            std::to_string(height) + " pixels, more than the " + std::to_string(kMaxImageSide) +
            " x " + std::to_string(kMaxImageSide) + " an image may be";
    return true;
}

} // namespace

SDL_Surface* loadImageFile(const std::string& path, std::string& error) {
    SDL_RWops* rw = openFileStream(path, kMaxImageBytes, error);
    if (!rw) return nullptr;
    std::uint32_t w = 0, h = 0;
    if (pngSize(rw, w, h) && tooLarge(path, w, h, error)) {
        SDL_RWclose(rw);
        return nullptr;
    }
    // The 1 makes SDL_image close the stream whether or not decoding works, so it must not be
    // closed again below.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
        error = "cannot load the image " + path + ": " + IMG_GetError();
        return nullptr;
    }
    // For formats other than PNG this is the first size check, as their size is known only after
    // decoding.
    if (tooLarge(path, std::uint32_t(s->w), std::uint32_t(s->h), error)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool readImageSize(const std::string& path, int& width, int& height, std::string& error) {
    // An empty error together with false tells the caller that the file is no PNG, so an old
    // message must not linger.
    error.clear();
    SDL_RWops* rw = openFileStream(path, kMaxImageBytes, error);
    if (!rw) return false;
    std::uint32_t w = 0, h = 0;
    const bool png = pngSize(rw, w, h);
    SDL_RWclose(rw);
    // A header that claims no pixels is left to the decoder to refuse.
    if (!png || w == 0 || h == 0 || tooLarge(path, w, h, error)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace plt
