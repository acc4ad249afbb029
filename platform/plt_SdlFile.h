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

} // namespace plt
