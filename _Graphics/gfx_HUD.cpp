/*
 * Shows the overlay of a running level and keeps the level's clock. start() makes the texts and
 * starts the clock, update() refreshes them on each pass, and pause() and resume() change clock
 * and menu state together. Each text is a shadow and a front copy held as a pair of pointers; the
 * text engine makes and removes the texts, and a null pointer means that none is shown. The one
 * instance lives in g_hud, which is null while no overlay exists.
 */
#include "_Graphics/gfx_HUD.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_BestTimes.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_TextEngine.h"

#include <cstdio>

HUD* g_hud = nullptr;

namespace {

constexpr uint32_t kShadow = 0xFF000000;
constexpr uint32_t kPink = 0xFFF180C4;

// The shadow has its own position, 5 units off the text for the clock and 2 for the others.
struct Placing {
    int shadowX, shadowY, x, y, width, height, mode, fontHeight;
};
constexpr Placing kClock = {805, 5, 800, 0, 512, 150, 2, -75};
constexpr Placing kBest = {922, 82, 920, 80, 128, 100, 0, -20};
constexpr Placing kLabel = {802, 82, 800, 80, 128, 100, 0, -20};
constexpr Placing kReplay = {802, 112, 800, 110, 200, 100, 0, -20};
constexpr Placing kGap = {802, 112, 800, 110, 220, 100, 0, -20};
constexpr uint32_t kAhead = 0xFF66FF66;
constexpr uint32_t kBehind = 0xFFFF6060;

// Adds the shadow, then the text in front of it.
void addPair(const Placing& p, const std::string& s, Text* out[2]) {
    // With no text engine the pair stays as it was, so callers test the pointers before use.
    if (!g_textEngine) return;
    TextParams t;
    t.text = s;
    t.width = p.width;
    t.height = p.height;
    t.mode = p.mode;
    t.align = Text::kAlignLeft;
    t.face = "Zave Vivu";
    t.fontHeight = p.fontHeight;
    t.x = p.shadowX;
    t.y = p.shadowY;
    t.colour = kShadow;
    out[0] = g_textEngine->addText(t);
    t.x = p.x;
    t.y = p.y;
    t.colour = kPink;
    out[1] = g_textEngine->addText(t);
}

void viewCentre(float& x, float& y) {
    Camera* c = g_graphics ? g_graphics->getCamera() : nullptr;
    x = c ? c->getX() : 512.0f;
    y = c ? c->getY() : 384.0f;
}

} // namespace

void HUD::create() {
    // Dropping the old overlay first keeps at most one alive and takes its texts off the screen.
    destroy();
    g_hud = new HUD();
}

void HUD::destroy() {
    delete g_hud;
    g_hud = nullptr;
}

HUD::HUD() {
    float x = 0.0f;
    float y = 0.0f;
    viewCentre(x, y);
    if (g_objectFactory) {
        controlsPicture_ = g_objectFactory->create(
            ObjectType::Quad, x, y, const_cast<char*>(kControlsPicture), kControlsLayer);
    }
    // Starts hidden, in step with controlsVisible_ being false.
    if (controlsPicture_) static_cast<TxtredQuad*>(controlsPicture_)->setVisible(false);
}

// The picture is the factory's and goes with the screen clears, not with us.
HUD::~HUD() {
    removeTexts();
}

void HUD::removeTexts() {
    for (Text** pair : {clockTexts_, bestTexts_, labelTexts_, replayTexts_, gapTexts_}) {
        for (int i = 0; i < 2; ++i) {
            if (pair[i] && g_textEngine) g_textEngine->removeText(pair[i]);
            // Cleared pointers make a second call harmless and let showGap() see that it must make
            // a new pair.
            pair[i] = nullptr;
        }
    }
}

void HUD::start() {
    // Must come before the addPair() calls, which overwrite the pointers and would leave the old
    // texts on screen.
    removeTexts();
    clockString_ = "00:00";
    addPair(kClock, clockString_, clockTexts_);
    // The tutorial and anything but levels 1..3 have no table: 00:00.
    const unsigned best = g_menus ? g_menus->bestTime(g_currentLevel) : 0;
    bestString_ = BestTimes::formatTime(best);
    addPair(kBest, bestString_, bestTexts_);
    addPair(kLabel, "Best Time:", labelTexts_);
    // A recorded run being played back says so.
    if (g_runKeeper && g_runKeeper->mode() == RunKeeper::Mode::Replay)
        addPair(kReplay, kReplayLabel, replayTexts_);
    clock_.restart();
    clock_.start();
}

void HUD::update() {
    if (controlsPicture_) {
        float x = 0.0f;
        float y = 0.0f;
        viewCentre(x, y);
        controlsPicture_->setX(x);
        controlsPicture_->setY(y);
    }
    // The held reading keeps its value while paused, so the display stands
    // still instead of dropping to 0.
    double held = clock_.getElapsedHeld();
    // Fractions are cut, so 61.9 shows as 61 seconds; a negative value must not reach the cast,
    // where the result would be undefined.
    unsigned s = held > 0.0 ? static_cast<unsigned>(held) : 0u;
    if (s > 5999u) s = 5999u;
    clockString_ = BestTimes::formatTime(s);
    for (Text* t : clockTexts_)
        if (t) t->setText(clockString_);
    // showGap() sets 300, so the pair goes on the 300th update after the latest gap.
    if (gapPassesLeft_ > 0 && --gapPassesLeft_ == 0) {
        for (Text*& t : gapTexts_) {
            if (t && g_textEngine) g_textEngine->removeText(t);
            t = nullptr;
        }
        gapString_.clear();
    }
}

// "ghost -1.25 s": green when the hero is ahead of its best run, red behind.
void HUD::showGap(double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "ghost %+.2f s", seconds);
    gapString_ = text;
    // A new gap during the countdown reuses the pair and starts the count again.
    gapPassesLeft_ = kGapPasses;
    if (!gapTexts_[0]) addPair(kGap, gapString_, gapTexts_);
    if (gapTexts_[0]) gapTexts_[0]->setText(gapString_);
    if (gapTexts_[1]) {
        gapTexts_[1]->setText(gapString_);
        // Only the front text is coloured, the shadow stays black; a gap of exactly 0 counts as
        // ahead.
        gapTexts_[1]->setColour(seconds <= 0.0 ? kAhead : kBehind);
    }
}

float HUD::levelTime() {
    // Uses the plain reading, not the held one that update() displays, so a time must be taken
    // before pausing.
    const float t = static_cast<float>(clock_.getElapsed());
    return t > kLongestTime ? kLongestTime : t;
}

void HUD::setControlsVisible(bool visible) {
    controlsVisible_ = visible;
    if (controlsPicture_) static_cast<TxtredQuad*>(controlsPicture_)->setVisible(visible);
}

void HUD::pause() {
    clock_.pause();
    if (g_menus) g_menus->setState(12);
}

void HUD::resume() {
    // The menus still have their paused flag set, so state 8 continues the level instead of
    // starting one.
    clock_.resume();
    if (g_menus) g_menus->setState(8);
}
