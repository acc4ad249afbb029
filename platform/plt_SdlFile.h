#pragma once
// SDL's view of the files the game reads: for the loaders in platform/ only.
#include "platform/plt_InputFile.h"

#include <SDL.h>

#include <cstdint>
#include <string>

namespace plt {

// An SDL stream over bytes [begin, end) of an opened file. The stream owns
// the file and closes it when it is closed; it can only be read.
SDL_RWops* rwopsFromFile(InputFile&& file, std::uint64_t begin, std::uint64_t end);

// Opens `path` through InputFile (a regular file of at most `maxBytes`) as
// an SDL stream over the whole file; null with `error` set otherwise.
SDL_RWops* openFileStream(const std::string& path, std::uint64_t maxBytes, std::string& error);

// Images: at most 16 MiB on disk and 4096 x 4096 pixels (the largest of
// the game's own is 2016 x 1008). A PNG's size is read from its header
// before anything is decoded, so a small file that would unpack to
// gigabytes is refused without the cost.
constexpr std::uint64_t kMaxImageBytes = 16u << 20;
constexpr int kMaxImageSide = 4096;

// Loads an image through SDL_image from a stream of openFileStream. Null,
// with `error` naming the file and giving the library's words, when it is
// refused or cannot be decoded.
SDL_Surface* loadImageFile(const std::string& path, std::string& error);

// A PNG's size from its header alone, refused as loadImageFile refuses it.
// False with `error` empty for a file that is not a PNG (its size is known
// only once it is decoded); false with `error` set for one that cannot be
// opened or is too large.
bool readImageSize(const std::string& path, int& width, int& height, std::string& error);

} // namespace plt
