#include "platform/plt_Mp3Tags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, which the caller has to catch by its size.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A few bytes that stand for the sound: an MPEG frame's sync word first.
const std::string kAudio = std::string("\xFF\xFB\x90\x00", 4) + std::string(60, '\x55');

// Seven bits go in each byte, so the top bit stays clear: 200 becomes 00 00 01 48, since 1 * 128 +
// 72 = 200.
std::string syncsafe(uint32_t n) {
    return {char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)};
}

// Big-endian, highest byte first: `be(200, 4)` is 00 00 00 C8.
std::string be(uint32_t n, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i)
        s += char((n >> (8 * i)) & 0xFF);
    return s;
}

// A frame of ID3v2.`major` holding `body` (encoding byte included).
std::string frame(int major, const std::string& id, const std::string& body, char flags2 = 0) {
    // A 2.2 frame has a three-letter id, a three-byte size and no flag bytes, so `flags2` has no
    // effect here.
    if (major == 2) return id + be(uint32_t(body.size()), 3) + body;
    const std::string size =
        major == 3 ? be(uint32_t(body.size()), 4) : syncsafe(uint32_t(body.size()));
    return id + size + std::string(1, '\0') + std::string(1, flags2) + body;
}

// The size in the header counts frames and padding but not the ten header bytes themselves.
std::string tag(int major, const std::string& frames, char flags = 0, uint32_t padding = 0) {
    const std::string body = frames + std::string(padding, '\0');
    return "ID3" + std::string(1, char(major)) + std::string(1, '\0') + std::string(1, flags) +
           syncsafe(uint32_t(body.size())) + body;
}

// Fixed fields: "TAG" takes 3 bytes and the title 30, so the artist starts at 33. The last
// `resize` fills the remaining fields with zeros up to the 128 bytes of the whole tag.
std::string id3v1(const std::string& title, const std::string& artist) {
    std::string t = "TAG" + title;
    t.resize(33, '\0');
    t += artist;
    t.resize(128, '\0');
    return t;
}

std::string audioOf(const std::string& file, const plt::Mp3Layout& l) {
    return file.substr(l.audioBegin, l.audioEnd - l.audioBegin);
}

TEST(Mp3Tags, ReadsTheTextAndFindsTheSoundBetweenTheTags) {
    const std::string latin1Artist = "Caf\xE9";
    // The lengths are passed explicitly because a plain literal would stop at its first zero byte.
    // The leading 1 announces UTF-16 with a byte order mark, here FF FE for little-endian; the
    // leading 2 below announces big-endian without a mark.
    const std::string utf16Title = std::string("\x01\xFF\xFE", 3) + std::string("T\0i\0d\0e\0", 8);
    const std::string utf16beTitle = std::string("\x02", 1) + std::string("\0T\0i\0d\0e", 8);
    struct Case {
        const char* what;
        std::string file;
        std::string artist, title;
    };
    // Two sizes are worked out by hand. The APE size 0x20 is 32, exactly the footer: 8 bytes of
    // name, 4 of version, 4 of size and 16 more. The lyrics size 000016 counts "LYRICSBEGIN" (11)
    // and "words" (5), but neither its own digits nor the end mark.
    const Case cases[] = {
        {"v2.3, Latin-1 and UTF-16 with a mark",
         tag(3,
             frame(3, "TPE1", std::string(1, '\0') + latin1Artist) + frame(3, "TIT2", utf16Title),
             0, 20) +
             kAudio,
         "Caf\xC3\xA9", "Tide"},
        {"v2.4, UTF-8 and UTF-16 big-endian",
         tag(4, frame(4, "TPE1", "\x03K\xC3\xB8lp") + frame(4, "TIT2", utf16beTitle)) + kAudio,
         "K\xC3\xB8lp", "Tide"},
        {"v2.2 three-letter frames",
         tag(2, frame(2, "TP1", std::string(1, '\0') + "Reef") +
                    frame(2, "TT2", std::string(1, '\0') + "Swell")) +
             kAudio,
         "Reef", "Swell"},
        {"ID3v1 at the back only", kAudio + id3v1("Swell", "Reef"), "Reef", "Swell"},
        {"v2 before v1, v1 filling what v2 lacks",
         tag(3, frame(3, "TPE1", std::string(1, '\0') + "Front")) + kAudio + id3v1("Back", "Back"),
         "Front", "Back"},
        {"two tags in a row",
         tag(3, frame(3, "TPE1", std::string(1, '\0') + "One")) +
             tag(4, frame(4, "TIT2", std::string(1, '\0') + "Two")) + kAudio,
         "One", "Two"},
        {"APE tag before ID3v1",
         kAudio + "APETAGEX" + std::string("\xD0\x07\0\0", 4) + std::string("\x20\0\0\0", 4) +
             std::string(16, '\0') + id3v1("T", "A"),
         "A", "T"},
        {"lyrics before ID3v1",
         kAudio + "LYRICSBEGIN" + "words" + "000016LYRICS200" + id3v1("T", "A"), "A", "T"},
        {"no tags at all", kAudio, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plt::Mp3Layout l = plt::readMp3Layout(c.file);
        EXPECT_FALSE(l.damagedTag);
        EXPECT_EQ(l.artist, c.artist);
        EXPECT_EQ(l.title, c.title);
        EXPECT_EQ(audioOf(c.file, l), kAudio);
    }
}

// A size that does not fit what follows: the tag's text is not trusted, and
// whatever is set aside, the mixer never sees a tag it would have to size.
TEST(Mp3Tags, SizesThatDoNotFitAreNeverFollowed) {
    const std::string good = frame(3, "TPE1", std::string(1, '\0') + "Reef");
    std::string longFrame = good;
    longFrame[7] = 0x7F; // the frame claims 127 bytes of a 14-byte tag
    // A 2.4 frame is needed, because 2.3 frame sizes are plain big-endian numbers in which 0x80 is
    // an ordinary byte.
    std::string v4Frame = frame(4, "TIT2", std::string(1, '\0') + "Swell");
    v4Frame[6] = char(0x80); // not syncsafe
    std::string hugeTag = tag(3, good);
    hugeTag[6] = 0x7F; // a tag of 256 MiB in a file of a few bytes
    struct Case {
        const char* what;
        std::string file;
        std::string expectAudio;
    };
    // What is set aside depends on which size is bad. A bad frame still leaves its tag's own size
    // usable, so the whole tag goes. A tag larger than the file loses only its ten-byte header, an
    // APE tag only its 32-byte footer, and lyrics only the nine-byte end mark, so the digits stay
    // in the window.
    const Case cases[] = {
        {"frame past its tag", tag(3, longFrame) + kAudio, kAudio},
        {"frame size not syncsafe", tag(4, v4Frame) + kAudio, kAudio},
        {"tag past the file", hugeTag + kAudio, hugeTag.substr(10) + kAudio},
        {"APE size past the file",
         kAudio + "APETAGEX" + std::string("\xD0\x07\0\0", 4) + std::string("\xFF\xFF\xFF\x7F", 4) +
             std::string(16, '\0'),
         kAudio},
        {"lyrics size past the file", kAudio + "999999LYRICS200", kAudio + "999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const plt::Mp3Layout l = plt::readMp3Layout(c.file);
        EXPECT_EQ(l.artist, "");
        EXPECT_EQ(l.title, "");
        EXPECT_EQ(audioOf(c.file, l), c.expectAudio);
    }
    EXPECT_TRUE(plt::readMp3Layout(tag(3, longFrame) + kAudio).damagedTag);
}

// Every single-byte change to the front of a real tagged file: the sound's
// window stays inside the file and never starts with a tag again.
TEST(Mp3Tags, NoOneByteChangeToARealTagLeavesATagForTheMixer) {
    const std::string original = fileBytes("tests/_Sound/fixtures/tagged.mp3");
    ASSERT_GT(original.size(), 200u) << "run from the repository root";
    const plt::Mp3Layout intact = plt::readMp3Layout(original);
    EXPECT_EQ(intact.artist, "Kelp Choir");
    EXPECT_EQ(intact.title, "Tide Pool");
    // This must stop the test on failure, because the next lines index and cut the string at these
    // offsets.
    ASSERT_LT(intact.audioBegin + 1, original.size());
    EXPECT_EQ(uint8_t(original[intact.audioBegin]), 0xFF) << "the first frame's sync word";
    EXPECT_EQ(original.size() - intact.audioEnd, 128u) << "the ID3v1 tag is set aside";
    EXPECT_EQ(original.substr(intact.audioEnd, 3), "TAG");
    for (size_t at = 0; at < intact.audioBegin; ++at) {
        // 0x7F is the largest byte a syncsafe size may hold and 0x80 the smallest it may not, so
        // both sides of that limit are tried at each position.
        for (int value : {0x00, 0x01, 0x10, 0x7F, 0x80, 0xFF}) {
            std::string bytes = original;
            bytes[at] = char(value);
            const plt::Mp3Layout l = plt::readMp3Layout(bytes);
            // The bounds are asserted before `substr`, which throws when its start lies past the
            // end.
            ASSERT_LE(l.audioBegin, l.audioEnd) << at << " " << value;
            ASSERT_LE(l.audioEnd, bytes.size()) << at << " " << value;
            ASSERT_NE(bytes.substr(l.audioBegin, 3), "ID3") << at << " " << value;
            ASSERT_LE(l.artist.size(), 256u);
        }
    }
}

} // namespace
