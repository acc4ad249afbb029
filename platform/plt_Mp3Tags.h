#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plt {

// Where the sound of an MP3 file lies once its tags are set aside, and the
// artist and title the tags give.
//
// The tags are read here, each size checked against what really follows,
// and the mixer is only ever shown the bytes between them: its own tag
// reader trusts the sizes it finds and reads past its buffer on a file
// with one damaged byte. The decoder behind it finds its frames by their
// sync words, so anything left over that is not sound is skipped, not
// followed.
struct Mp3Layout {
    std::uint64_t audioBegin = 0; // after the ID3v2 tags at the front
    std::uint64_t audioEnd = 0;   // before the ID3v1, APE and lyrics tags at the back
    std::string artist;           // UTF-8, empty when no tag gives one
    std::string title;
    // A tag was there but its sizes did not fit the file: its text is not
    // used and only its header is set aside.
    bool damagedTag = false;
};

// Reads up to `count` bytes at `offset` into `buffer`; the number read, or
// a negative number on an error.
using ReadAt = std::function<std::int64_t(std::uint64_t offset, void* buffer, std::size_t count)>;

// The layout of a file of `size` bytes read through `readAt`.
Mp3Layout readMp3Layout(std::uint64_t size, const ReadAt& readAt);

// The same over bytes in memory.
Mp3Layout readMp3Layout(std::string_view bytes);

} // namespace plt
