/*
 * Keeps a list of screen texts and one music title built from two texts, and draws them through a
 * hook set in the graphics object. update() spots a new song by the serial of its caption and
 * passes the caption to addText, which makes the title pair once and later just changes its string
 * and restarts the slide. render() draws the list first, so the title lies over it, then moves the
 * title, sets the shadow from it and places the backdrop. The object factory owns that backdrop,
 * so objectDestroyed must clear the bare pointer kept here.
 */
#include "_Graphics/gfx_TextEngine.h"

#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Sound/snd_Music.h"
#include "platform/plt_Files.h"
#include "platform/plt_Font.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

TextEngine* g_textEngine = nullptr;

namespace {

// The backdrop sits this far above the camera centre while the title rests
// at the top of its slide: y = camera y + 314 - title top.
constexpr float kBackdropLift = 314.0f;
constexpr float kBackdropStart = 1000.0f;

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter too: tolower is undefined for negative char values.
bool sameFamily(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Without a music player the volume counts as 0, which is below Text::kQuietVolume, so a title
// does not slide.
float currentMusicVolume() {
    return g_music ? g_music->volume() : 0.0f;
}

} // namespace

TextEngine::TextEngine() {
    g_textEngine = this;
    registerFont(kDigitsFont);
    registerFont(kDefaultFont);
    registerHook();
}

TextEngine::~TextEngine() {
    // The hook's lambda captures this engine, so it is taken off before the texts it draws are
    // freed.
    if (g_graphics) g_graphics->setHook(Graphics::Hook::Texts, nullptr);
    texts_.clear();
    titleMain_.reset();
    titleShadow_.reset();
    if (g_textEngine == this) g_textEngine = nullptr;
}

void TextEngine::registerHook() {
    if (g_graphics) g_graphics->setHook(Graphics::Hook::Texts, [this] { render(); });
}

bool TextEngine::registerFont(const std::string& path) {
    std::string error;
    const std::string family = plt::Font::familyName(path, error);
    if (family.empty()) {
        // A file that exists but yields no family name is recorded, with its path standing in for
        // an empty error; a missing one just returns false.
        if (plt::fileExists(path)) fontFailures_.push_back(error.empty() ? path : error);
        return false;
    }
    fonts_.push_back({path, family});
    return true;
}

std::string TextEngine::fontFileFor(const std::string& face) const {
    for (const RegisteredFont& f : fonts_)
        if (sameFamily(f.family, face)) return f.path;
    // This path is returned even if registering the default font failed; makeText then reports the
    // font that cannot be opened.
    return kDefaultFont;
}

std::unique_ptr<Text> TextEngine::makeText(const TextParams& params, float musicVolume) {
    const std::string file = fontFileFor(params.face);
    auto text = std::make_unique<Text>(params, file, musicVolume);
    // insert().second is true just the first time a file is seen, so ten texts in one broken font
    // give one message.
    if (!text->hasFont() && reportedFonts_.insert(file).second)
        std::fprintf(stderr, "font %s cannot be opened; its texts are not drawn\n", file.c_str());
    return text;
}

Text* TextEngine::addText(const TextParams& params) {
    return addText(params, currentMusicVolume());
}

Text* TextEngine::addText(const TextParams& params, float musicVolume) {
    if (params.mode != Text::kModeTitle) {
        texts_.push_back(makeText(params, musicVolume));
        return texts_.back().get();
    }
    if (!titleMain_) {
        TextParams shadow = params;
        shadow.x += kShadowOffset;
        shadow.y += kShadowOffset;
        // Mode 0 keeps the shadow from sliding by itself; placeTitleShadow() moves it instead.
        shadow.mode = 0;
        shadow.colour = kShadowColour;
        titleShadow_ = makeText(shadow, musicVolume);
        TextParams main = params;
        main.colour = kTitleColour;
        titleMain_ = makeText(main, musicVolume);
    } else {
        // A renewed title takes just the string and y from params; its x, size, face and colour
        // stay as first made.
        titleMain_->setText(params.text);
        titleShadow_->setText(params.text);
        titleMain_->restart(static_cast<float>(params.y), musicVolume);
    }
    if (!titleBackground_) recreateTitleBackground();
    placeTitleShadow();
    return titleMain_.get();
}

void TextEngine::removeText(Text* text) {
    std::erase_if(texts_, [text](const std::unique_ptr<Text>& t) { return t.get() == text; });
}

void TextEngine::recreateTitleBackground() {
    if (!titleMain_) return;
    titleBackground_ = nullptr;
    if (!g_objectFactory || !g_graphics || !g_graphics->getCamera()) return;
    const Camera& cam = *g_graphics->getCamera();
    titleBackground_ =
        g_objectFactory->create(ObjectType::Quad, cam.getX() - kBackdropStart, cam.getY() - kBackdropStart,
                                const_cast<char*>(kTitleBackground), kTitleBackgroundLayer);
}

void TextEngine::objectDestroyed(const Object* object) {
    if (object && object == titleBackground_) titleBackground_ = nullptr;
}

void TextEngine::placeTitleShadow() {
    titleShadow_->setPosition(static_cast<int>(titleMain_->getX()) + kShadowOffset,
                              static_cast<int>(titleMain_->getTop()) + kShadowOffset);
}

void TextEngine::update() {
    if (!g_music) return;
    const Caption& caption = g_music->caption();
    // captionSerial_ starts at 0, so the first caption is noticed if its serial is not 0.
    if (!caption.exists() || caption.serial() == captionSerial_) return;
    captionSerial_ = caption.serial();
    TextParams p;
    p.text = caption.text();
    p.x = Caption::kX;
    p.y = Caption::kHome;
    p.width = Caption::kWidth;
    p.height = Caption::kHeight;
    p.mode = Caption::kMode;
    p.align = Caption::kAlign;
    p.face = Caption::kFace;
    p.fontHeight = Caption::kFontHeight;
    p.colour = Caption::kColour;
    addText(p);
}

void TextEngine::render() {
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i]->render();
    if (!titleMain_) return;
    if (!titleMain_->isDone()) {
        // The title moves first, so that the shadow lands exactly 2 pixels
        // right of and below where the title is drawn this frame.
        titleMain_->animate();
        placeTitleShadow();
        titleShadow_->render();
        // draw() is used because render() would animate the title a second time this frame.
        titleMain_->draw();
    }
    if (titleBackground_ && g_graphics && g_graphics->getCamera()) {
        const Camera& cam = *g_graphics->getCamera();
        titleBackground_->setX(cam.getX());
        // World y grows upwards and the title's top downwards: with camera y 384, a top of 600
        // gives 98 and a top of 460 gives 238, so both rise by 140 together.
        titleBackground_->setY(cam.getY() + kBackdropLift - titleMain_->getTop());
    }
}
