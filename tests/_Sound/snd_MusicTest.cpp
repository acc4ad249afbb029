/*
 * Tests the music player on a fake device: the folder search, the shuffle, the handling of broken
 * songs, the caption and the volume. Real empty-handed files in a TempTree give the search
 * something to find, while the device's songFiles decides whether each path opens and plays.
 * load() starts the first song, and after that update() notices an ending and moves on. Most
 * checks read device.opened, the log of paths in the order they were played, so n endings after a
 * load give n + 1 entries.
 */
#include "_Sound/snd_Music.h"

#include "tests/_Sound/snd_FakeAudioDevice.h"
#include "tests/_Sound/snd_TempTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

class MusicTest : public ::testing::Test {
protected:
    // Songs named song0.mp3 .. song<n-1>.mp3 directly in Music/.
    void loadSongs(int n, unsigned seed = 1) {
        for (int i = 0; i < n; ++i) addSong("song" + std::to_string(i) + ".mp3");
        start(seed);
    }
    // The path must be the same on disk and in songFiles: a file only on disk is found but does
    // not open in the fake, and an entry only in songFiles is never found.
    std::string addSong(const std::string& name, FakeAudioDevice::Song song = {}) {
        std::string path = tree.path("Music/") + name;
        tree.add("Music/" + name);
        device.songFiles[path] = song;
        return path;
    }
    void start(unsigned seed = 1) {
        // The seed and volume go in first because load() already picks and starts a song and shows
        // its caption.
        music.seed(seed);
        music.enable();
        music.setVolume(0.5f);
        music.load(tree.path("Music/"));
    }
    // Lets the playing song be seen once, then ends it and lets the player
    // move on.
    void playThrough() {
        // Without this update the song would end before the player ever saw it playing, which is
        // how a broken song looks.
        music.update();
        device.endSong();
        music.update();
    }

    TempTree tree;
    FakeAudioDevice device;
    // Declared after device, so it is built on a finished device and destroyed before it.
    Music music{device};
};

TEST_F(MusicTest, OneSongStartsAgainEachTimeItEnds) {
    loadSongs(1);
    for (int i = 0; i < 3; ++i) playThrough();
    // One start from load() and three from the endings.
    ASSERT_EQ(device.opened.size(), 4u);
    for (const std::string& p : device.opened) EXPECT_EQ(p, music.songs()[0]);
    EXPECT_TRUE(device.musicPlaying());
}

TEST_F(MusicTest, TwoSongsAlternate) {
    loadSongs(2, 7);
    for (int i = 0; i < 9; ++i) playThrough();
    ASSERT_EQ(device.opened.size(), 10u);
    for (size_t i = 1; i < device.opened.size(); ++i)
        EXPECT_NE(device.opened[i], device.opened[i - 1]) << "at song " << i;
}

// The first song and 39 endings give 40 starts, which is 8 runs of 5. Each run must hold 5
// different songs, and at each boundary, such as entries 4 and 5, the same song must not play
// twice in a row.
TEST_F(MusicTest, FiveSongsPlayOncePerRunAndARunNeverOpensWithTheLastSong) {
    for (unsigned seed : {1u, 2u, 3u, 99u, 12345u}) {
        FakeAudioDevice dev;
        Music m(dev);
        TempTree t;
        for (int i = 0; i < 5; ++i) {
            std::string name = "Music/s" + std::to_string(i) + ".mp3";
            t.add(name);
            dev.songFiles[t.path(name)] = {};
        }
        m.seed(seed);
        m.enable();
        m.load(t.path("Music/"));
        for (int i = 0; i < 39; ++i) {
            m.update();
            dev.endSong();
            m.update();
        }
        ASSERT_EQ(dev.opened.size(), 40u);
        for (size_t run = 0; run < 8; ++run) {
            std::set<std::string> inRun(dev.opened.begin() + run * 5,
                                        dev.opened.begin() + run * 5 + 5);
            EXPECT_EQ(inRun.size(), 5u) << "seed " << seed << " run " << run;
            if (run > 0) {
                EXPECT_NE(dev.opened[run * 5], dev.opened[run * 5 - 1])
                    << "seed " << seed << " run " << run;
            }
        }
    }
}

// Only a folder named exactly .svn is skipped, with all below it, so .SVN and .svnish are
// searched. The file extension is matched without regard to case and must come last, so
// song.mp3.txt is no song.
TEST_F(MusicTest, SearchSkipsSvnFoldersAtAnyDepthAndPlaysOtherNestedFolders) {
    for (const char* f : {"Music/a.mp3", "Music/B.MP3", "Music/.svn/x.mp3",
                          "Music/sub/.svn/y.mp3", "Music/sub/.svn/deeper/y2.mp3",
                          "Music/sub/deep/z.Mp3", "Music/sub/.svnish/w.mp3", "Music/sub/c.mp3",
                          "Music/notes.txt", "Music/sub/song.mp3.txt", "Music/.SVN/v.mp3"})
        device.songFiles[tree.path(f)] = {};
    // The keys are full paths while add() takes a path below the root, hence the cut.
    for (const auto& [path, song] : device.songFiles)
        tree.add(path.substr(tree.path().size()));
    tree.addFolder("Music/empty");
    start();
    const std::string m = tree.path("Music/");
    // Folders come level by level, each level sorted by character code, so .SVN comes before empty
    // and both of sub's folders come after sub itself. The songs follow this folder order, and
    // within a folder B.MP3 sorts before a.mp3 because capitals have lower codes.
    EXPECT_EQ(music.folders(),
              (std::vector<std::string>{m, m + ".SVN/", m + "empty/", m + "sub/",
                                        m + "sub/.svnish/", m + "sub/deep/"}));
    EXPECT_EQ(music.songs(),
              (std::vector<std::string>{m + "B.MP3", m + "a.mp3", m + ".SVN/v.mp3",
                                        m + "sub/c.mp3", m + "sub/.svnish/w.mp3",
                                        m + "sub/deep/z.Mp3"}));
    std::set<std::string> played;
    // Thirty songs are five full runs of the six.
    for (int i = 0; i < 30; ++i) {
        played.insert(device.opened.back());
        playThrough();
    }
    EXPECT_EQ(played.size(), 6u) << "every song found is played";
}

TEST_F(MusicTest, VolumeZeroKeepsTheSongRunningAndTheNKeyDisabled) {
    loadSongs(3);
    music.setVolume(0.0f);
    // Silence must not be taken for an ending: after 50 updates there is still a single start.
    for (int i = 0; i < 50; ++i) music.update();
    EXPECT_TRUE(device.musicPlaying());
    EXPECT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.musicVolume(), 0.0f);
    EXPECT_FALSE(music.nextKeyAllowed(8));
    music.setVolume(0.1f);
    EXPECT_TRUE(music.nextKeyAllowed(8));
    EXPECT_TRUE(music.nextKeyAllowed(12));
    EXPECT_FALSE(music.nextKeyAllowed(11)) << "typing a name";
}

TEST(MusicKey, DisabledPlayerIgnoresTheNKey) {
    FakeAudioDevice device;
    Music music(device);
    music.setVolume(1.0f);
    EXPECT_FALSE(music.nextKeyAllowed(2));
}

// There is no update() between setting the volume and reading it back, so a change applied only on
// the next frame would fail here.
TEST_F(MusicTest, AVolumeChangeReachesThePlayingSongAtOnce) {
    loadSongs(2);
    music.update();
    music.setVolume(0.7f);
    EXPECT_FLOAT_EQ(device.musicVolume(), 0.7f);
    music.setVolume(0.2f);
    EXPECT_FLOAT_EQ(device.musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
}

// Each half of the caption falls back separately, so one missing tag does not lose the other.
TEST_F(MusicTest, CaptionUsesTheTagsOrTheFallbackWords) {
    struct Case {
        FakeAudioDevice::Song song;
        const char* caption;
    };
    const Case cases[] = {{{"Kelp Choir", "Tide Pool"}, "Kelp Choir - Tide Pool"},
                          {{"Kelp Choir", ""}, "Kelp Choir - Unknown Title"},
                          {{"", "Tide Pool"}, "Unknown Artist - Tide Pool"},
                          {{"", ""}, "Unknown Artist - Unknown Title"}};
    for (const Case& c : cases) {
        FakeAudioDevice dev;
        Music m(dev);
        TempTree t;
        t.add("Music/only.mp3");
        dev.songFiles[t.path("Music/only.mp3")] = c.song;
        m.enable();
        m.setVolume(1.0f);
        m.load(t.path("Music/"));
        EXPECT_EQ(m.caption().text(), c.caption);
        EXPECT_FALSE(m.caption().isDone());
    }
}

// Covers both ways to fail: a.mp3's kind is refused on opening, and the silent kind starts but is
// not playing at the next update. The silent song may be logged before the good one, depending on
// the seed, so only the last entry is compared.
TEST_F(MusicTest, ABrokenSongIsSkipped) {
    addSong("a_broken.mp3", {"", "", false});
    addSong("b_silent.mp3", {"", "", true, false}); // opens, never plays
    std::string good = addSong("c_good.mp3");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        FakeAudioDevice dev;
        dev.songFiles = device.songFiles;
        Music m(dev);
        m.seed(seed);
        m.enable();
        m.load(tree.path("Music/"));
        for (int i = 0; i < 4; ++i) m.update();
        ASSERT_FALSE(dev.opened.empty());
        EXPECT_EQ(dev.opened.back(), good) << "seed " << seed;
        EXPECT_TRUE(dev.musicPlaying());
        EXPECT_FALSE(m.hasGivenUp());
    }
}

// After a full round of failures the player gives up, and the 100 updates must cause no more
// attempts. next() clears that state for one further round, so d may be logged at most once more.
TEST_F(MusicTest, AFolderOfBrokenSongsDoesNotSpin) {
    for (const char* n : {"a.mp3", "b.mp3", "c.mp3"}) addSong(n, {"", "", false});
    addSong("d.mp3", {"", "", true, false});
    start();
    for (int i = 0; i < 100; ++i) music.update();
    EXPECT_TRUE(music.hasGivenUp());
    EXPECT_LE(device.opened.size(), 1u) << "only d opens, and once";
    EXPECT_FALSE(music.isPlaying());
    size_t tries = device.opened.size();
    music.next(); // the player asks again: one more round, then quiet
    for (int i = 0; i < 100; ++i) music.update();
    EXPECT_TRUE(music.hasGivenUp());
    EXPECT_LE(device.opened.size(), tries + 1);
}

TEST_F(MusicTest, NothingHappensBeforeEnableOrWithoutSongs) {
    addSong("a.mp3");
    addSong("b.mp3");
    music.seed(3);
    music.setVolume(1.0f);
    music.load(tree.path("Music/"));
    // load() starts a song even without enable(); what is withheld is moving on to another when it
    // ends.
    ASSERT_EQ(device.opened.size(), 1u);
    device.endSong();
    for (int i = 0; i < 5; ++i) music.update();
    EXPECT_EQ(device.opened.size(), 1u) << "not enabled";

    FakeAudioDevice dev;
    Music empty(dev);
    empty.enable();
    empty.load(tree.path("NoSuchFolder/"));
    EXPECT_EQ(empty.songCount(), 0);
    // The root is listed even when it does not exist, and the search then finds nothing in it.
    EXPECT_EQ(empty.folders(), std::vector<std::string>{tree.path("NoSuchFolder/")});
    empty.next();
    empty.update();
    EXPECT_TRUE(dev.opened.empty());
}

// The second song is already logged when next() returns, without an update(). With four songs both
// starts lie in the first run, so they must differ.
TEST_F(MusicTest, NextStopsTheSongAndStartsAnother) {
    loadSongs(4);
    music.update();
    std::string first = device.opened.back();
    music.next();
    ASSERT_EQ(device.opened.size(), 2u);
    EXPECT_NE(device.opened.back(), first);
    EXPECT_EQ(music.history().size(), 2u);
    EXPECT_EQ(music.caption().serial(), 2u);
}

TEST_F(MusicTest, TheLengthEndsASongOnlyWhenItIsBelievable) {
    loadSongs(2);
    music.update();
    // A length estimated far too short: the song plays on past it.
    device.lengthMs = 1000.0;
    // The position is already past the stated length while the device still reports playing, so
    // that length is disbelieved. Repeating the same position on the next update must not count as
    // parked at the end either.
    device.positionMs = 1500.0;
    music.update();
    device.positionMs = 1500.0;
    music.update();
    EXPECT_EQ(device.opened.size(), 1u) << "a wrong length must not cut the song";

    // A believable length and a stream parked at its end.
    music.next();
    // Starting the new song has set the fake's position back to 0, so the player sees it below the
    // end first.
    music.update();
    device.lengthMs = 3000.0;
    device.positionMs = 2990.0;
    music.update();
    // Going from 2990 to 3000 is movement in this frame. Only the following update, which finds
    // 3000 again, shows that the stream stands still at its end.
    device.positionMs = 3000.0;
    music.update();
    EXPECT_EQ(device.opened.size(), 2u) << "reached the end this frame: may still move";
    music.update();
    EXPECT_EQ(device.opened.size(), 3u) << "parked at the end: next song";
}

// The shuffle draws from the player's own generator: the game's random
// numbers (fish, bubbles, creatures) come out the same with music or without.
TEST_F(MusicTest, TheShuffleLeavesTheGamesRandomNumbersAlone) {
    auto gameDraws = [] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(std::rand());
        return v;
    };
    // Draws eight numbers with no music, then reseeds and draws again after the music has run. A
    // single std::rand() call inside the player would shift the second series.
    std::srand(11);
    const std::vector<int> alone = gameDraws();
    std::srand(11);
    loadSongs(5);
    for (int i = 0; i < 12; ++i)
        playThrough();
    music.next();
    // One start from load(), twelve endings and one next() make 14, which reaches into the third
    // run of five and so covers several shuffles.
    ASSERT_GE(device.opened.size(), 14u);
    EXPECT_EQ(gameDraws(), alone);
}

// One seed, one order, on every run; other seeds shuffle otherwise.
TEST(MusicShuffle, ASeedGivesItsOwnOrderOnEveryRun) {
    auto order = [](uint32_t seed) {
        FakeAudioDevice dev;
        Music m(dev);
        TempTree t;
        for (int i = 0; i < 6; ++i) {
            const std::string name = "Music/s" + std::to_string(i) + ".mp3";
            dev.songFiles[t.add(name)] = {};
        }
        m.seed(seed);
        m.enable();
        m.load(t.path("Music/"));
        // With the first song this makes 18 starts, three runs of six, so reshuffles are compared
        // as well as the first order.
        for (int i = 0; i < 17; ++i) {
            m.update();
            dev.endSong();
            m.update();
        }
        std::vector<std::string> names;
        // Each call has its own TempTree, so the root is cut off before the orders are compared.
        for (const std::string& p : dev.opened)
            names.push_back(p.substr(t.path().size()));
        return names;
    };
    const std::vector<std::string> first = order(4);
    ASSERT_EQ(first.size(), 18u);
    EXPECT_EQ(order(4), first);
    std::set<std::vector<std::string>> orders;
    for (uint32_t seed = 1; seed <= 6; ++seed)
        orders.insert(order(seed));
    // Two seeds may happen to agree, so it is enough that the six do not all give one order.
    EXPECT_GT(orders.size(), 1u);
}

} // namespace
