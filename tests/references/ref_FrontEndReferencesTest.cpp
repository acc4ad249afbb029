// The front end's data through the game's own readers: the button layout and
// the looks of its buttons, the effect bank on the audio device, the fonts.
#include "tests/references/ref_SourceScan.h"

#include "_GameObjects/obj_AnimControl.h"
#include "_GameObjects/obj_ButtonLayout.h"
#include "_GameObjects/obj_MenuButton.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Font.h"
#include "platform/plt_RenderDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

// Reads the file in binary, so its line ends reach the caller unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The layout is read twice, once by ButtonLayout and once as plain text, so that the reader's
// record count can be held against a count it had no part in.
TEST(ButtonLayoutFile, EveryRecordParsesAndEveryScreenHasButtons) {
    ButtonLayout layout;
    ASSERT_TRUE(layout.load(ButtonLayout::kPath)) << "reading stopped at line " << layout.badLine();
    EXPECT_EQ(layout.badLine(), 0);

    // One record a non-blank line: the reader must not have stopped early.
    std::istringstream lines(readFile(ButtonLayout::kPath));
    // A line of nothing but spaces, tabs or a carriage return is not counted, so an empty line
    // with a Windows line end does not raise the expected number of records.
    size_t written = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++written;
    EXPECT_EQ(layout.records().size(), written);

    std::map<int, int> perScreen;
    for (const ButtonRecord& r : layout.records()) {
        EXPECT_TRUE(r.screenListed) << "button " << r.buttonId << " is on an unknown screen";
        EXPECT_GT(r.width, 0.0f);
        EXPECT_GT(r.height, 0.0f);
        ++perScreen[r.screen];
    }
    // The screens come from ButtonLayout's own list, not from the records, so a screen that no
    // record mentions is still visited: perScreen[screen] then creates the entry with 0 and the
    // check fails.
    for (int i = 0; i < ButtonLayout::kScreenCount; ++i) {
        const int screen = ButtonLayout::screenAt(i);
        EXPECT_GT(perScreen[screen], 0) << "screen " << ButtonLayout::screenName(screen) << " has no button";
    }
    EXPECT_EQ(perScreen[ButtonLayout::screenId("PAUSE")], 3);
}

// Loads the texture registry and the buttons' animation kind afresh for each test. graphics_ is
// built on the raw pointer held by device_, so device_ has to stay declared before it: members are
// destroyed in reverse order, and the device must outlive its user.
class ButtonLooks : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use graphics_ and looks_
    // without checking them again.
    void SetUp() override {
        std::string error;
        device_ = plt::createOffscreenRenderDevice(error);
        ASSERT_NE(device_, nullptr) << error;
        graphics_ = std::make_unique<Graphics>(device_.get());
        ASSERT_TRUE(graphics_->loadTextures());
        AnimControl control;
        ASSERT_NO_THROW(control.loadAnimations(MenuButton::kAnimationKind, looks_));
    }

    // The look exists in the buttons' kind and shows a registered picture.
    void expectLook(const std::string& name, const std::string& context) {
        // Only the first entry with the name is examined. Falling out of the loop means that no
        // entry had it.
        for (const AnimationEntry& e : looks_) {
            if (e.name != name) continue;
            EXPECT_FALSE(e.animation.frames.empty()) << context << ": \"" << name << "\" has no frames";
            EXPECT_NE(graphics_->findTexture(e.animation.textureName), nullptr)
                << context << ": \"" << name << "\" shows an unregistered texture";
            return;
        }
        ADD_FAILURE() << context << ": no button look \"" << name << "\"";
    }

    std::unique_ptr<plt::RenderDevice> device_;
    std::unique_ptr<Graphics> graphics_;
    AnimationList looks_;
};

TEST_F(ButtonLooks, EveryLookOfTheLayoutsButtonsResolves) {
    ButtonLayout layout;
    ASSERT_TRUE(layout.load(ButtonLayout::kPath));
    // Records on different screens may share a button id; the set has each id's looks checked
    // once.
    std::set<int> ids;
    for (const ButtonRecord& r : layout.records()) ids.insert(r.buttonId);
    for (int id : ids) {
        const std::string context = "button " + std::string(ButtonLayout::buttonName(id));
        // Id 0 is the one button allowed to have no normal look. For the others the name must be
        // non-empty here, because the loop below passes over empty names and would not notice a
        // missing one.
        if (id != 0) {
            EXPECT_STRNE(MenuButton::lookName(id, MenuButton::kNormal), "") << context;
        }
        for (int look : {MenuButton::kNormal, MenuButton::kOver, MenuButton::kDisabled}) {
            const std::string name = MenuButton::lookName(id, look);
            if (!name.empty()) expectLook(name, context);
        }
    }
    // Without this floor, a layout cut down to a few records would pass with little checked.
    EXPECT_GT(ids.size(), 15u);
}

// A button made from every record shows an animation with a frame.
TEST_F(ButtonLooks, ButtonsMadeFromTheLayoutShowAFrame) {
    ButtonLayout layout;
    ASSERT_TRUE(layout.load(ButtonLayout::kPath));
    for (const ButtonRecord& r : layout.records()) {
        // The constructor gets only the centre; size, screen and id arrive through setup, so the
        // picture is asked for after it.
        MenuButton b(r.centreX(), r.centreY());
        b.setup(r.width, r.height, r.screen, r.buttonId);
        EXPECT_TRUE(b.isDrawn()) << "button " << ButtonLayout::buttonName(r.buttonId);
        EXPECT_NE(graphics_->findTexture(b.textureName()), nullptr);
    }
}

// Each key is found under one of the names the bank tries, and the audio
// device decodes it.
TEST(EffectBank, EveryEffectKeyLoadsThroughTheAudioDevice) {
    // No sound card is needed: SDL's dummy driver mixes into nothing, unless
    // the caller chose a driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<plt::AudioDevice> device = plt::openMixerAudioDevice(8, error);
    ASSERT_NE(device, nullptr) << "the mixer did not open: " << error;
    SFX bank(*device);
    for (const char* key : SFX::kEffectKeys) {
        SCOPED_TRACE(key);
        int present = 0;
        // Each candidate that exists adds 1, so a key with files under two names gives 2 and
        // passes too.
        for (const std::string& file : SFX::candidateFiles(key)) present += std::filesystem::is_regular_file(file);
        EXPECT_GE(present, 1) << "no file for the key";
        EXPECT_GE(bank.findSound(key), 0) << "the bank could not load it";
    }
    // A key without a file must give -1, or the check for 0 or more above would prove nothing.
    EXPECT_EQ(bank.findSound("_Assets/_sound/no_such_effect.wav"), -1);
}

struct FontCase {
    const char* path;
    const char* family;
};

TEST(Fonts, BothFilesOpenWithTheirFamilyNames) {
    const FontCase cases[] = {{TextEngine::kDefaultFont, "Comfortaa"}, {TextEngine::kDigitsFont, "DSEG14 Classic"}};
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        std::unique_ptr<plt::Font> font = plt::Font::open(c.path, -24, false, error);
        // This ends the whole test, so the second font is not tried if the first does not open.
        ASSERT_NE(font, nullptr) << error;
        EXPECT_GT(font->lineHeight(), 0);
        std::vector<uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(font->render("0123", rgba, w, h, error)) << error;
        EXPECT_EQ(plt::Font::familyName(c.path), c.family);
    }
}

// Every face the code asks for resolves to a font file that opens; the
// game's own face falls back to the round default.
TEST(Fonts, EveryFaceTheCodeAsksForResolves) {
    TextEngine engine;
    EXPECT_EQ(engine.fontFileFor("DSEG14 Classic"), TextEngine::kDigitsFont) << "the digits font was not registered";
    EXPECT_EQ(engine.fontFileFor("comfortaa"), TextEngine::kDefaultFont);
    EXPECT_EQ(engine.fontFileFor("Zave Vivu"), "_Assets/_font/font_zubfont.ttf");

    SourceScan scan(SourceScan::readTree({"_GameObjects", "_Graphics", "_GameEngine", "_LevelSpecific"}));
    // Takes the text assigned to face or to a name ending in Face, so titleFace = "Abc" gives Abc.
    // The raw string needs its re delimiter because the pattern itself contains a bracket followed
    // by a quote.
    static const std::regex face(R"re(\b(?:face|\w*Face)\s*=\s*"([^"\n]+)")re");
    std::set<std::string> faces;
    for (const SourceScan::File& f : scan.files())
        for (auto it = std::sregex_iterator(f.text.begin(), f.text.end(), face); it != std::sregex_iterator(); ++it)
            faces.insert((*it)[1].str());
    EXPECT_TRUE(faces.count("Zave Vivu")) << "the scan found none of the faces";
    for (const std::string& name : faces) {
        std::string error;
        EXPECT_NE(plt::Font::open(engine.fontFileFor(name), -20, false, error), nullptr)
            << "face \"" << name << "\": " << error;
    }
}

} // namespace
