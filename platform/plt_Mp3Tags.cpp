#include "platform/plt_Mp3Tags.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace plt {

namespace {

using Bytes = std::vector<unsigned char>;

// Only the start of a large tag is searched for the two text frames (they
// come before any picture in practice); the tag's size still comes from its
// header, so the sound is found behind it however large it is.
constexpr std::size_t kTagWindow = 256 * 1024;
// The caption shows a line, not a book.
constexpr std::size_t kMaxText = 256;
// A file may carry several tags one after another; more than this is not a
// song but a trap, and the rest is left to the decoder's resync.
constexpr int kMaxTags = 16;

struct Reader {
    std::uint64_t size;
    const ReadAt& readAt;

    Bytes read(std::uint64_t offset, std::size_t count) const {
        if (offset >= size) return {};
        count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - offset));
        Bytes out(count);
        const std::int64_t got = readAt(offset, out.data(), count);
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return out;
    }
};

bool startsWith(const Bytes& b, std::size_t at, std::string_view magic) {
    return b.size() >= at + magic.size() &&
           std::memcmp(b.data() + at, magic.data(), magic.size()) == 0;
}

// Four 7-bit bytes, most significant first; false when a high bit is set.
bool syncsafe(const unsigned char* p, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] & 0x80) return false;
        out = (out << 7) | p[i];
    }
    return true;
}

std::uint32_t bigEndian(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x20 || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) cp = '?';
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One UTF-8 sequence at s[i]; a malformed one is one byte of '?'.
std::uint32_t nextUtf8(const unsigned char* s, std::size_t n, std::size_t& i) {
    const unsigned char c = s[i++];
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c > 0xF4 || i + static_cast<std::size_t>(extra) > n) return '?';
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

// A text frame's body (encoding byte, then the text) as UTF-8, up to the
// first terminator (a later value of a multi-valued frame is not shown).
std::string decodeText(const unsigned char* p, std::size_t n) {
    std::string out;
    if (n == 0) return out;
    const unsigned char encoding = p[0];
    ++p;
    --n;
    if (encoding == 1 || encoding == 2) {
        bool little = false; // encoding 2 is big-endian without a mark
        std::size_t i = 0;
        if (encoding == 1 && n >= 2) {
            little = p[0] == 0xFF && p[1] == 0xFE;
            if (little || (p[0] == 0xFE && p[1] == 0xFF)) i = 2;
        }
        for (; i + 1 < n && out.size() < kMaxText; i += 2) {
            std::uint32_t u = little ? (p[i] | (p[i + 1] << 8)) : ((p[i] << 8) | p[i + 1]);
            if (u == 0) break;
            if (u >= 0xD800 && u < 0xDC00 && i + 3 < n) {
                std::uint32_t lo =
                    little ? (p[i + 2] | (p[i + 3] << 8)) : ((p[i + 2] << 8) | p[i + 3]);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
            appendUtf8(out, u);
        }
    } else if (encoding == 3) {
        for (std::size_t i = 0; i < n && p[i] != 0 && out.size() < kMaxText;)
            appendUtf8(out, nextUtf8(p, n, i));
    } else { // 0: ISO 8859-1, and any unknown encoding read the same way
        for (std::size_t i = 0; i < n && p[i] != 0 && out.size() < kMaxText; ++i)
            appendUtf8(out, p[i]);
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Unsynchronisation put a 0x00 after every 0xFF; this takes it out again.
Bytes resync(const unsigned char* p, std::size_t n) {
    Bytes out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(p[i]);
        if (p[i] == 0xFF && i + 1 < n && p[i + 1] == 0x00) ++i;
    }
    return out;
}

struct TagText {
    std::string artist, title;
};

// The frames of an ID3v2 tag body (after the header and any extended
// header). False when a frame claims more bytes than the tag holds.
bool readFrames(const Bytes& body, std::size_t tagBytes, int major, TagText& text) {
    const std::size_t idBytes = major == 2 ? 3 : 4;
    const std::size_t headBytes = major == 2 ? 6 : 10;
    std::size_t at = 0;
    while (at + headBytes <= tagBytes && at + headBytes <= body.size()) {
        const unsigned char* h = body.data() + at;
        if (h[0] == 0) return true; // padding
        std::uint32_t size = 0;
        if (major == 2)
            size = bigEndian(h + 3, 3);
        else if (major == 3)
            size = bigEndian(h + 4, 4);
        else if (!syncsafe(h + 4, size))
            return false;
        if (size > tagBytes - at - headBytes) return false;
        const std::size_t start = at + headBytes;
        at = start + size;
        if (at > body.size()) return true; // beyond the window searched: the sizes still fit
        const std::string_view id(reinterpret_cast<const char*>(h), idBytes);
        std::string* into = (id == "TPE1" || id == "TP1")   ? &text.artist
                            : (id == "TIT2" || id == "TT2") ? &text.title
                                                            : nullptr;
        if (!into || !into->empty()) continue;
        const unsigned char* data = body.data() + start;
        std::size_t n = size;
        Bytes plain;
        if (major >= 3) {
            const unsigned char flags = h[9];
            const bool packed = major == 3 ? (flags & 0xC0) : (flags & 0x0C);
            if (packed) continue; // compressed or encrypted: not shown
            std::size_t skip = 0;
            if (major == 3 && (flags & 0x20)) skip += 1; // group byte
            if (major == 4 && (flags & 0x40)) skip += 1; // group byte
            if (major == 4 && (flags & 0x01)) skip += 4; // data length
            if (skip > n) continue;
            data += skip;
            n -= skip;
            if (major == 4 && (flags & 0x02)) {
                plain = resync(data, n);
                data = plain.data();
                n = plain.size();
            }
        }
        *into = decodeText(data, n);
    }
    return true;
}

// The ID3v2 tag at `offset`. Returns the bytes it takes (header, body and
// footer), or 0 when there is no tag there; `damaged` when the header says
// "ID3" but its sizes do not fit, in which case only the header is skipped.
std::uint64_t readId3v2(const Reader& r, std::uint64_t offset, TagText& text, bool& damaged) {
    const Bytes head = r.read(offset, 10);
    if (head.size() < 10 || !startsWith(head, 0, "ID3")) return 0;
    const int major = head[3];
    const unsigned char flags = head[5];
    std::uint32_t size = 0;
    const std::uint64_t room = r.size - offset - 10;
    if (major < 2 || major > 4 || head[4] == 0xFF || !syncsafe(head.data() + 6, size) ||
        size > room) {
        damaged = true;
        return 10;
    }
    const bool footer = major == 4 && (flags & 0x10) && room - size >= 10;
    const std::uint64_t total = 10 + std::uint64_t(size) + (footer ? 10 : 0);
    if (major == 2 && (flags & 0x40)) return total; // compressed v2.2 tag: no text
    Bytes body = r.read(offset + 10, std::min<std::size_t>(size, kTagWindow));
    std::size_t tagBytes = size;
    if (major == 3 && (flags & 0x80)) { // whole-tag unsynchronisation
        body = resync(body.data(), body.size());
        // Sizes count the bytes after resync; a window cut short of the
        // tag keeps the header's size as the bound.
        if (size <= kTagWindow) tagBytes = body.size();
    }
    std::size_t skip = 0;
    if (major >= 3 && (flags & 0x40) && body.size() >= 4) { // extended header
        std::uint32_t ext = 0;
        if (major == 3) {
            ext = bigEndian(body.data(), 4) + 4; // its size leaves itself out
        } else if (!syncsafe(body.data(), ext)) {
            damaged = true;
            return total;
        }
        skip = ext;
    }
    if (skip > tagBytes || skip > body.size()) {
        damaged = true;
        return total;
    }
    body.erase(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(skip));
    TagText found;
    if (!readFrames(body, tagBytes - skip, major, found)) {
        damaged = true;
        return total;
    }
    if (text.artist.empty()) text.artist = found.artist;
    if (text.title.empty()) text.title = found.title;
    return total;
}

std::string latin1Field(const Bytes& b, std::size_t at, std::size_t n) {
    Bytes field(b.begin() + static_cast<std::ptrdiff_t>(at),
                b.begin() + static_cast<std::ptrdiff_t>(at + n));
    field.insert(field.begin(), 0); // the encoding byte of ISO 8859-1
    return decodeText(field.data(), field.size());
}

// Takes one tag off the back of [begin, end); false when none is there.
bool stripTrailingTag(const Reader& r, std::uint64_t begin, std::uint64_t& end, TagText& v1) {
    const std::uint64_t room = end - begin;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(room, 128));
    const Bytes tail = r.read(end - want, want);
    const std::size_t n = tail.size();
    if (n < want) return false; // a read error: leave the rest as it is
    if (n == 128 && startsWith(tail, 0, "TAG")) {
        if (v1.title.empty()) v1.title = latin1Field(tail, 3, 30);
        if (v1.artist.empty()) v1.artist = latin1Field(tail, 33, 30);
        end -= 128;
        return true;
    }
    if (n >= 32 && startsWith(tail, n - 32, "APETAGEX")) {
        const unsigned char* f = tail.data() + n - 32;
        const std::uint64_t size =
            f[12] | (f[13] << 8) | (f[14] << 16) | (std::uint64_t(f[15]) << 24);
        const bool header = f[23] & 0x80;
        const std::uint64_t total = size + (header ? 32 : 0);
        end -= (size >= 32 && total <= room) ? total : 32;
        return true;
    }
    if (n >= 15 && startsWith(tail, n - 9, "LYRICS200")) {
        std::uint64_t size = 0;
        bool digits = true;
        for (std::size_t i = n - 15; i < n - 9; ++i) {
            digits = digits && tail[i] >= '0' && tail[i] <= '9';
            size = size * 10 + (tail[i] - '0');
        }
        end -= (digits && size + 15 <= room) ? size + 15 : 9;
        return true;
    }
    if (n >= 9 && startsWith(tail, n - 9, "LYRICSEND")) {
        end -= 9;
        return true;
    }
    if (n >= 10 && startsWith(tail, n - 10, "3DI")) { // a tag appended with a footer
        std::uint32_t size = 0;
        const bool ok = syncsafe(tail.data() + n - 4, size);
        end -= (ok && size + 20 <= room) ? size + 20 : 10;
        return true;
    }
    if (n >= 48) {
        static constexpr std::string_view kBrava = "Brava Software Inc.";
        const auto at = std::search(tail.end() - 48, tail.end(), kBrava.begin(), kBrava.end());
        if (at != tail.end()) {
            end -= 48;
            return true;
        }
    }
    return false;
}

} // namespace

Mp3Layout readMp3Layout(std::uint64_t size, const ReadAt& readAt) {
    const Reader r{size, readAt};
    Mp3Layout out;
    TagText v2, v1;
    std::uint64_t begin = 0;
    for (int i = 0; i < kMaxTags; ++i) {
        const std::uint64_t taken = readId3v2(r, begin, v2, out.damagedTag);
        if (taken == 0) break;
        begin += taken;
    }
    // Still a tag after as many as a song may carry: break its magic, so the
    // mixer sees no tag at all.
    if (r.read(begin, 3) == Bytes{'I', 'D', '3'}) begin += 3;
    std::uint64_t end = size;
    for (int i = 0; i < kMaxTags && end > begin; ++i)
        if (!stripTrailingTag(r, begin, end, v1)) break;
    if (out.damagedTag) v2 = {};
    out.audioBegin = begin;
    out.audioEnd = std::max(begin, end);
    out.artist = !v2.artist.empty() ? v2.artist : v1.artist;
    out.title = !v2.title.empty() ? v2.title : v1.title;
    return out;
}

Mp3Layout readMp3Layout(std::string_view bytes) {
    const ReadAt readAt = [bytes](std::uint64_t offset, void* buffer, std::size_t count) {
        if (offset >= bytes.size()) return std::int64_t{0};
        const std::size_t n = std::min<std::size_t>(count, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        return static_cast<std::int64_t>(n);
    };
    return readMp3Layout(bytes.size(), readAt);
}

} // namespace plt
