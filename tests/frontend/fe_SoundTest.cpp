/*
 * Drives the menus by keys, mouse and clock and checks what reaches a fake audio device. Each
 * fixture hands its own device to the base class through audio(), and the tests read the device's
 * records: opened for songs, starts and stops for effects. Most checks compare a count taken just
 * before an action with the count after it, so whatever played on the way to a screen does not
 * matter.
 */
#include "_GameEngine/game_Window.h"
#include "platform/plt_Keys.h"
#include "tests/_Sound/snd_FakeAudioDevice.h"
#include "tests/_Sound/snd_TempTree.h"
#include "tests/frontend/fe_Fixture.h"
#include "tests/frontend/fe_TestLevel.h"

namespace {

// The music player with songs on a device that records what it opens.
class NextSongKeyTest : public FrontEndTest {
  protected:
    plt::AudioDevice* audio() override { return &device; }
    void SetUp() override {
        FrontEndTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Music/song" + std::to_string(i) + ".mp3";
            // The path that add() returns is the device's key for the song, so both the folder and
            // the device know it before load() looks there.
            device.songFiles[tree.add(name)] = {};
        }
        g_music->enable();
        // The volume must be above zero, because the key is expected to do nothing while the music
        // is silent.
        g_music->setVolume(0.5f);
        g_music->load(tree.path("Music/"));
    }
    void keyUp(uint32_t vk) {
        window.handleMessage(
            {plt::MessageType::KeyUp, vk, plt::keyLParam(plt::virtualKeyToScanCode(int(vk)))});
    }
    // Going through uint8_t keeps a negative char from being sign-extended: -28 is sent as 228,
    // not as a huge code.
    void typed(char c) { window.handleMessage({plt::MessageType::Char, uint32_t(uint8_t(c)), 0}); }

    FakeAudioDevice device;
    TempTree tree;
    Window window;
};

TEST_F(NextSongKeyTest, ShiftNSkipsTwiceAndALowerCaseNOnce) {
    g_menus->setState(2);
    const size_t start = device.opened.size();
    // A song must already be playing, or the counts below could include a first start instead of
    // skips.
    ASSERT_GE(start, 1u);
    typed('N'); // the character of Shift+N
    keyUp(78);  // and the key itself
    // One skip comes from the character and one from the key's release. The lower-case character
    // below adds none, so the total is then 3.
    EXPECT_EQ(device.opened.size(), start + 2);
    typed('n');
    keyUp(78);
    EXPECT_EQ(device.opened.size(), start + 3);
}

TEST_F(NextSongKeyTest, NDoesNothingWhileTypingANameOrWithTheMusicSilent) {
    g_menus->setState(11);
    const size_t start = device.opened.size();
    typed('N');
    keyUp(78);
    EXPECT_EQ(device.opened.size(), start);
    EXPECT_EQ(g_menus->nameText(), "N") << "the N went into the name instead";
    g_menus->setState(2);
    g_music->setVolume(0.0f);
    keyUp(78);
    // The count still dates from the name screen, so this also requires that returning to the main
    // menu opened no song.
    EXPECT_EQ(device.opened.size(), start);
}

// The next-song buttons of the options screen and of the pause screen.
class NextSongButtonTest : public FrontEndTest {
  protected:
    static constexpr int kNextSong = 17;
    static constexpr int kNextSongPaused = 19;
    plt::AudioDevice* audio() override { return &device; }
    void SetUp() override {
        FrontEndTest::SetUp();
        Menus::setLevelBuilder(&BuildFrontEndTestLevel);
    }
    // The player's folder, with n songs (none at all for 0), playing aloud.
    void useSongs(int n) {
        // The folder is made explicitly, since with n = 0 the loop adds no file that would bring
        // it into being.
        tree.addFolder("Music");
        for (int i = 0; i < n; ++i) {
            const std::string name = "Music/song" + std::to_string(i) + ".mp3";
            device.songFiles[tree.add(name)] = {};
        }
        g_music->enable();
        g_music->setVolume(0.5f);
        g_music->load(tree.path("Music/"));
    }
    // Through the opening to the options, or into a level and its pause; the
    // screen's next-song button.
    MenuButton* screen(int state) {
        // Callers go back to state 2 after each screen, so only the first call in a test passes
        // through the opening.
        if (g_menus->GameState != 2) toMainMenu();
        if (state == 3) {
            g_menus->setState(3);
            return button(3, kNextSong);
        }
        clickButton(2, 1);
        clickButton(13, 9);
        g_hud->pause();
        return button(12, kNextSongPaused);
    }

    FakeAudioDevice device;
    TempTree tree;
};

TEST_F(NextSongButtonTest, WithoutSongsTheButtonIsDisabledAndNotEvenPointedAt) {
    useSongs(0);
    for (int state : {3, 12}) {
        SCOPED_TRACE(state);
        MenuButton* b = screen(state);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(g_music->songCount(), 0);
        clickAt(b->getX(), b->getY());
        EXPECT_EQ(b->look(), MenuButton::kDisabled) << "the pointer on it made no difference";
        EXPECT_EQ(g_menus->GameState, state);
        EXPECT_TRUE(device.opened.empty());
        g_menus->setState(2);
    }
}

TEST_F(NextSongButtonTest, AClickSkipsTheSong) {
    useSongs(3);
    for (int state : {3, 12}) {
        SCOPED_TRACE(state);
        MenuButton* b = screen(state);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(g_music->songCount(), 3);
        // Counted only after screen() has returned, so songs opened on the way there are not
        // mistaken for the skip.
        const size_t before = device.opened.size();
        ASSERT_GE(before, 1u) << "a song plays";
        const std::string playing = device.opened.back();
        pointAt(b->getX(), b->getY());
        EXPECT_EQ(b->look(), MenuButton::kOver);
        click();
        ASSERT_EQ(device.opened.size(), before + 1);
        EXPECT_NE(device.opened.back(), playing);
        EXPECT_EQ(g_menus->GameState, state);
        g_menus->setState(2);
    }
}

} // namespace

namespace {

// The file the ding's key is played from.
const std::string kDingFile = "_Assets/_sound/ding.wav";

// The effect bank on a device that keeps effects playing until told.
class MenuSoundTest : public FrontEndTest {
  protected:
    plt::AudioDevice* audio() override {
        // The files are listed before the device is handed out, so its user never meets it without
        // them.
        device.effectFiles = {Menus::kRoar, kDingFile};
        return &device;
    }
    // Counts starts by mapping each one's effect back to its file. Effects that have since stopped
    // still count.
    int startsOf(const std::string& file) const {
        int n = 0;
        for (const auto& s : device.starts)
            if (device.effectFile(s.effect) == file) ++n;
        return n;
    }
    FakeAudioDevice device;
};

TEST_F(MenuSoundTest, ClickingTheSecondLogoCutsTheRoarButItsTimerLetsItFinish) {
    clickAt(512.0f, 384.0f);
    ASSERT_EQ(g_menus->GameState, 1);
    ASSERT_EQ(startsOf(Menus::kRoar), 1);
    const plt::ChannelHandle roar = device.starts.back().handle;
    EXPECT_TRUE(device.isPlaying(roar));
    click();
    EXPECT_EQ(g_menus->GameState, 2);
    EXPECT_FALSE(device.isPlaying(roar));
    ASSERT_FALSE(device.stops.empty());
    // Index and serial must both match, which ties the first recorded stop to this very start of
    // the roar.
    EXPECT_EQ(device.stops[0].index, roar.index);
    EXPECT_EQ(device.stops[0].serial, roar.serial);

    // New menus set to state 0 replay the opening, this time by the clock alone: each 5.1 seconds
    // and one frame lead to the next state.
    Menus::destroy();
    Menus::create();
    g_menus->setState(0);
    clock.advanceSeconds(5.1);
    frame();
    ASSERT_EQ(g_menus->GameState, 1);
    const plt::ChannelHandle second = device.starts.back().handle;
    clock.advanceSeconds(5.1);
    frame();
    EXPECT_EQ(g_menus->GameState, 2);
    // The device keeps an effect playing until told to stop, so this shows that no stop was sent.
    EXPECT_TRUE(device.isPlaying(second)) << "reaching the menu by time lets the roar play on";
}

TEST_F(MenuSoundTest, EachEffectVolumeStepPlaysTheSampleAtTheNewVolume) {
    toMainMenu();
    g_sfx->setVolume(0.5f);
    g_menus->setState(3);
    MenuButton* up = button(3, 15);
    ASSERT_NE(up, nullptr);
    clickAt(up->getX(), up->getY());
    ASSERT_EQ(startsOf(kDingFile), 1);
    EXPECT_FLOAT_EQ(g_sfx->volume(), 0.6f);
    // The newest playing sound must itself carry 0.6, one step of 0.1 above the 0.5 set earlier,
    // not just the bank.
    EXPECT_FLOAT_EQ(g_sfx->playing().back()->volume(), 0.6f);
}

} // namespace
