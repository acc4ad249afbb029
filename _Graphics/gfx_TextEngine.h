#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_Graphics/gfx_Text.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class Object;

// Owns the screen texts and draws them all at the renderer's text hook; runs
// the music title, a text with a drop shadow that slides up into view and
// back, with a picture in the world behind it.
class TextEngine final {
  public:
    static constexpr const char* kDigitsFont = "_Assets/_font/font_DigiRU.TTF";
    static constexpr const char* kDefaultFont = "_Assets/_font/font_zubfont.ttf";
    static constexpr const char* kTitleBackground = "_Assets/_art/art_musicBackground.png";
    static constexpr uint32_t kShadowColour = 0xFF000000;
    static constexpr uint32_t kTitleColour = 0xFFF180C4;
    static constexpr int kShadowOffset = 2;
    static constexpr int kTitleBackgroundLayer = 45;

    // Registers the two font files and becomes the global text engine.
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Registers a font file under the family name stored in it; false (and
    // nothing registered) when it cannot be read.
    bool registerFont(const std::string& path);
    // Font files that are there but could not be read, naming each and
    // saying why; a missing font is not listed (its texts are not drawn).
    const std::vector<std::string>& fontFailures() const { return fontFailures_; }
    // The registered file whose family is `face` (any letter case), else the default font.
    std::string fontFileFor(const std::string& face) const;

    // Mode 1 makes or renews the music title (not kept in the list); any
    // other mode adds a text to the list. The music volume decides whether
    // a title slides; the one-argument form reads it from the music player.
    Text* addText(const TextParams& params);
    Text* addText(const TextParams& params, float musicVolume);
    void removeText(Text* text);
    void recreateTitleBackground();
    // The factory tells of every object it deletes, so that the engine never
    // keeps a deleted backdrop.
    void objectDestroyed(const Object* object);
    // Picks up a new song's caption from the music player.
    void update();
    void render();
    // Makes render the graphics object's text hook.
    void registerHook();

    const std::vector<std::unique_ptr<Text>>& texts() const { return texts_; }
    Text* titleMain() const { return titleMain_.get(); }
    Text* titleShadow() const { return titleShadow_.get(); }
    Object* titleBackground() const { return titleBackground_; }

  private:
    std::unique_ptr<Text> makeText(const TextParams& params, float musicVolume);
    void placeTitleShadow();

    struct RegisteredFont {
        std::string path;
        std::string family;
    };
    std::vector<RegisteredFont> fonts_;
    std::vector<std::string> fontFailures_;
    std::vector<std::unique_ptr<Text>> texts_;
    std::unique_ptr<Text> titleMain_;
    std::unique_ptr<Text> titleShadow_;
    Object* titleBackground_ = nullptr; // owned by the object factory
    unsigned captionSerial_ = 0;
    std::set<std::string> reportedFonts_;
};

extern TextEngine* g_textEngine;
