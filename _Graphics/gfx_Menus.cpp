/*
 * Runs the game's screens as a state machine over the global GameState. setState() stores the new
 * state and builds its screen from factory sprites; update() then animates that screen, lets the
 * button pass turn the mouse into looks and actions, and moves the background fish. Actions mostly
 * end in another setState(). Sprites are remade from screen to screen, so the pointers to them are
 * dropped whenever the live objects are destroyed, while the buttons stay in one list per screen.
 * State 8 both starts and resumes a level, and paused_ decides which.
 */
#include "_Graphics/gfx_Menus.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_GameObjects/obj_ButtonLayout.h"
#include "_GameObjects/obj_Cursor.h"
#include "_GameObjects/obj_MenuButton.h"
#include "_GameObjects/obj_TxtredQuad.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Messages.h"
#include "platform/plt_Services.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

Menus* g_menus = nullptr;

namespace {

// These values are compared with the button ids read from the layout, so the order must not
// change. kLevel1 to kLevel3 must also stay consecutive, because the chosen level is worked out as
// id - kLevel1 + 1.
enum ButtonId {
    kBlank = 0,
    kNewGame,
    kOptions,
    kCredits,
    kHighscore,
    kExit,
    kBackMain,
    kNext,
    kBack,
    kLevel1,
    kLevel2,
    kLevel3,
    kTutorial,
    kUpMusic,
    kDownMusic,
    kUpSfx,
    kDownSfx,
    kNextSong,
    kContinue,
    kNextSongPaused,
    kQuitLevel,
};

constexpr float kCentreX = 512.0f;
constexpr float kCentreY = 384.0f;
constexpr double kSplashSeconds = 5.0;
constexpr float kCursorTurn = -2.0f;
constexpr float kVolumeStep = 0.1f;
// isDisabled() and stepped() share these two limits, so a button is greyed exactly when its step
// would be refused.
constexpr float kVolumeTop = 0.95f;
constexpr float kVolumeBottom = 0.05f;
// The second scroll starts at -1536 and rises 1 a frame, so it passes this height on frame 3273.
// The closing picture needs 2944 frames from -2560 to the centre at 384, and so stands there for a
// while before the credits end.
constexpr float kCreditsEnd = 1736.0f;

const char* const kWaterRays = "_Assets/_art/art_menuBackgroundWaterRays.png";
const char* const kMenuBackground = "_Assets/_art/art_menuBackground1.png";
const char* const kGloambyLogo = "_Assets/_art/art_mainGloambyLogo.png";
const char* const kBubble = "_Assets/_art/_particles/bubble.png";
const char* const kBestTimePicture = "_Assets/_art/art_highScores.png";
const char* const kLevelNumbers[3] = {
    "_Assets/_art/art_levelNum1.png",
    "_Assets/_art/art_levelNum2.png",
    "_Assets/_art/art_levelNum3.png",
};

// The size belongs to the picture, so whoever changes a fish's texture has to set the width and
// height with it.
struct FishKind {
    const char* texture;
    float width;
    float height;
};
// respawnFish() draws the kind with % 11, so that number must follow the length of this table.
constexpr FishKind kFishKinds[11] = {
    {"_Assets/_art/_particles/fish2_blue.png", 53, 40},
    {"_Assets/_art/_particles/fish2_green.png", 53, 40},
    {"_Assets/_art/_particles/fish2_orange.png", 53, 40},
    {"_Assets/_art/_particles/fish2_purple.png", 53, 40},
    {"_Assets/_art/_particles/fish2_white.png", 53, 40},
    {"_Assets/_art/_particles/fish2_yellow.png", 53, 40},
    {"_Assets/_art/_particles/fish3_grey.png", 39, 27},
    {"_Assets/_art/_particles/fish3_pink.png", 39, 27},
    {"_Assets/_art/_particles/fish3_purple.png", 39, 27},
    {"_Assets/_art/_particles/fish3_red.png", 39, 27},
    {"_Assets/_art/_particles/fish3_white.png", 39, 27},
};

// Never null: setLevelBuilder() puts BuildLevel back when it is given a null pointer, so
// startChosenLevel() calls it unchecked.
Menus::LevelBuilder g_levelBuilder = &BuildLevel;
// Seeds both the fish's own sequence and, just before a level is built, the game's random numbers.
unsigned g_levelSeed = 1;

float viewX() {
    Camera* c = g_graphics ? g_graphics->getCamera() : nullptr;
    return c ? c->getX() : kCentreX;
}

float viewY() {
    Camera* c = g_graphics ? g_graphics->getCamera() : nullptr;
    return c ? c->getY() : kCentreY;
}

void clearRenderList() {
    if (g_graphics) g_graphics->clearRenderList();
}

// An unchecked cast: the object must have been made as a Quad, as those from sprite() are, and
// must not be null when the result is used.
TxtredQuad* asQuad(Object* o) {
    return static_cast<TxtredQuad*>(o);
}

std::string volumePicture(float v) {
    // A volume of 0.8 falls in step 8 and gives art_volume8.png.
    return "_Assets/_art/art_volume" + std::to_string(Menus::volumeImageIndex(v)) + ".png";
}

// Shared by the name entry and the ghost line of the options; the latter replaces the box size and
// the font height afterwards.
TextParams nameParams(const std::string& text, int x, int y, uint32_t colour) {
    TextParams p;
    p.text = text;
    p.x = x;
    p.y = y;
    p.width = 632;
    p.height = 150;
    p.mode = 3;
    p.align = Text::kAlignCentre;
    p.face = "Zave Vivu";
    p.fontHeight = -80;
    p.colour = colour;
    return p;
}

// Where the crosshair looks from and to: the star's centre and the root of
// the selected arm, halfway between the arm's two bases.
bool selectedArmOfHero(Vector2D& centre, Vector2D& root) {
    // On every false return the two outputs are left untouched, so the caller may use them only
    // after true.
    if (!g_player) return false;
    const int i = g_player->getSelectedArm();
    if (i < 0 || i >= StarFish::kArms) return false;
    const Arm& arm = g_player->body().arm(i);
    if (!arm.base1() || !arm.base2()) return false;
    centre = Vector2D(g_player->centreX(), g_player->centreY());
    root = (arm.base1()->getPosition() + arm.base2()->getPosition()) * 0.5f;
    return true;
}

} // namespace

void Menus::setLevelBuilder(LevelBuilder builder) {
    g_levelBuilder = builder ? builder : &BuildLevel;
}

void Menus::setLevelSeed(unsigned seed) {
    g_levelSeed = seed;
    // Menus that exist already get the new sequence at once; those made later take the seed in
    // their constructor.
    if (g_menus) g_menus->fishRandom_.reseed(seed);
}

void Menus::create() {
    // A second call keeps the existing menus, unlike HUD::create(), which replaces its instance.
    if (g_menus) return;
    g_menus = new Menus();
    Cursor::setArmLocator(&selectedArmOfHero);
}

void Menus::destroy() {
    // The cursor must stop asking for the arm before the menus go; the locator was set by
    // create(), so it is cleared only if that ran.
    if (g_menus) Cursor::setArmLocator(nullptr);
    delete g_menus;
    g_menus = nullptr;
}

Menus::Menus() : fishRandom_(g_levelSeed) {
    menuTimer_.start();
    // A layout that fails to load does not stop the construction: the button lists stay empty and
    // layoutError_ keeps the reason.
    loadButtons(kButtonFile);
    scores_.load();
    name_ = scores_.playerName();
}

Menus::~Menus() {
    // The score rows and the name belong to the text engine, which would go on showing them after
    // the menus are gone.
    removeScoreRows();
    removeNameTexts();
}

// ---------------------------------------------------------------------------
// Settings and best times

void Menus::loadSettings() {
    settings_.load();
    ++settingsLoads_;
    // The loaded volumes take effect only when they are handed to the music and the effects, which
    // hold the live values.
    if (g_music) g_music->setVolume(settings_.musicVolume());
    if (g_sfx) g_sfx->setVolume(settings_.effectVolume());
}

void Menus::saveSettings() {
    // The volume buttons change only the live players, so their values are collected here before
    // saving. Without a player the setting keeps its last value.
    if (g_music) settings_.setMusicVolume(g_music->volume());
    if (g_sfx) settings_.setEffectVolume(g_sfx->volume());
    settings_.save();
}

void Menus::setUnlockedLevels(unsigned n) {
    // The live volumes are copied in first, so that settings_ does not hold older ones when the
    // level count changes.
    if (g_music) settings_.setMusicVolume(g_music->volume());
    if (g_sfx) settings_.setEffectVolume(g_sfx->volume());
    settings_.setUnlockedLevels(n);
}

void Menus::recordTime() {
    // The time comes from the overlay's clock, so this must run before a screen change such as the
    // name entry destroys the HUD. Without a HUD the time is 0.
    scores_.recordTime(g_hud ? g_hud->levelTime() : 0.0f);
}

void Menus::createScoreRows() {
    // Old rows go first, since the pointers collected below would otherwise be added to theirs.
    removeScoreRows();
    if (!g_textEngine) return;
    // Level 1 supplies the places, colours and first texts; fillScoreRows() later changes only the
    // words.
    for (const ScoreRowText& r : scores_.rowTexts(1)) {
        TextParams p;
        p.text = r.text;
        p.x = r.x;
        p.y = r.y;
        p.width = r.boxWidth;
        p.height = r.boxHeight;
        p.mode = BestTimes::kRowTextKind;
        p.align = r.align == ScoreRowText::Align::Centre  ? Text::kAlignCentre
                  : r.align == ScoreRowText::Align::Right ? Text::kAlignRight
                                                          : Text::kAlignLeft;
        p.face = BestTimes::kRowFace;
        p.fontHeight = BestTimes::kRowFontHeight;
        p.colour = r.colour;
        rowTexts_.push_back(g_textEngine->addText(p));
    }
}

void Menus::fillScoreRows(int level) {
    const std::vector<ScoreRowText> rows = scores_.rowTexts(level);
    // Stops at the shorter of the two lists, so with no text engine, and hence no rows, nothing
    // happens.
    for (size_t i = 0; i < rowTexts_.size() && i < rows.size(); ++i)
        if (rowTexts_[i]) rowTexts_[i]->setText(rows[i].text);
}

void Menus::removeScoreRows() {
    for (Text* t : rowTexts_)
        if (g_textEngine && t) g_textEngine->removeText(t);
    rowTexts_.clear();
}

void Menus::removeNameTexts() {
    if (g_textEngine) {
        if (nameTextItem_) g_textEngine->removeText(nameTextItem_);
        if (nameShadowItem_) g_textEngine->removeText(nameShadowItem_);
    }
    // Cleared even without a text engine, so that update() and setNameText() see that there is no
    // name on screen.
    nameTextItem_ = nullptr;
    nameShadowItem_ = nullptr;
}

void Menus::setNameText(const std::string& text) {
    name_ = text;
    // Only the front text is set here; the shadow copies it on the next update in state 11.
    if (nameTextItem_) nameTextItem_->setText(text);
}

// Stores the score, then shows the level's best-time page with the new entry.
void Menus::submitName(const std::string& name) {
    removeNameTexts();
    const int level = g_currentLevel;
    // Stored before the rows are made, so that the page already contains the new entry.
    scores_.submitName(name, level);
    // The run that made the time carries the name it was entered under.
    if (g_runKeeper) g_runKeeper->nameEntered(name);
    HUD::destroy();
    if (g_objectFactory) {
        g_objectFactory->destroyBackgrounds();
        destroyLive();
    }
    // Made after destroyLive(), which would otherwise take the new cursor away with the old
    // sprites.
    newCursor();
    addBestTimeBackground();
    createScoreRows();
    // State 5 comes first for every level, because only it builds the page; states 6 and 7 just
    // change the rows and, on the next update, the number picture.
    setState(5);
    if (level == 2) setState(6);
    if (level == 3) setState(7);
    showFish();
}

// ---------------------------------------------------------------------------
// Buttons

int Menus::loadButtons(const std::string& path) {
    // Returns how many buttons were made, or 0 with the reason in layoutError_.
    ButtonLayout layout;
    if (!layout.load(path)) {
        // Half a layout is no layout: a screen could be left without its
        // way out.
        layoutError_ = layout.error();
        return 0;
    }
    layoutError_.clear();
    int made = 0;
    for (const ButtonRecord& r : layout.records()) {
        Object* o = g_objectFactory
                        ? g_objectFactory->create(ObjectType::Button, r.centreX(), r.centreY())
                        : nullptr;
        // A button the factory could not make is skipped and not counted.
        if (!o) continue;
        auto* b = static_cast<MenuButton*>(o);
        b->setup(r.width, r.height, r.screen, r.buttonId);
        ++made;
        // A record outside the known screens, or not marked as listed, still becomes a button and
        // is counted, but no button pass will visit it.
        if (r.screenListed && r.screen >= 0 && r.screen < kStates)
            buttonLists_[r.screen].push_back(b);
    }
    return made;
}

const std::vector<MenuButton*>& Menus::buttons(int state) const {
    // One shared empty list, so that a state out of range still gives a valid reference.
    static const std::vector<MenuButton*> none;
    return state >= 0 && state < kStates ? buttonLists_[state] : none;
}

// left = x - w/2, top = y + h/2; inside when left <= mx <= left + w and
// top - h <= my <= top, every edge included.
bool Menus::hitTest(float mx, float my, const MenuButton& b) {
    // A button of 200 x 100 at (512, 384) covers x from 412 to 612 and y from 334 to 434.
    const float left = b.getX() - b.getWidth() * 0.5f;
    const float top = b.getY() + b.getHeight() * 0.5f;
    return left <= mx && mx <= left + b.getWidth() && top - b.getHeight() <= my && my <= top;
}

int Menus::volumeImageIndex(float v) {
    // Each picture stands for the tenth nearest to the volume: 0.3 lies above 0.25 and not above
    // 0.35, so it gives 3. Anything past the ninth limit gives 10.
    if (v <= 0.05f) return 0;
    for (int k = 1; k <= 9; ++k)
        if (v <= 0.05f + 0.1f * static_cast<float>(k)) return k;
    return 10;
}

// ---------------------------------------------------------------------------
// Building blocks of the screens

Object* Menus::sprite(const char* path, float x, float y, int layer) {
    // The result may be null, so callers that use the sprite further test it first.
    if (!g_objectFactory) return nullptr;
    return g_objectFactory->create(ObjectType::Quad, x, y, const_cast<char*>(path), layer);
}

void Menus::addBackgrounds() {
    // The fish use layers 3 and 23, one between these two pictures' layers and one above both.
    sprite(kWaterRays, kCentreX, kCentreY, 1);
    sprite(kMenuBackground, kCentreX, kCentreY, 5);
}

void Menus::addBestTimeBackground() {
    if (!g_objectFactory) return;
    BackgroundRecord record;
    record.width = 2048.0f;
    record.height = 1536.0f;
    record.texture = kBestTimePicture;
    g_objectFactory->create(ObjectType::Background, kCentreX, kCentreY, &record);
}

// Everything the live list held is scheduled: forget the screen's pointers
// with it, so that nothing here touches a deleted sprite.
void Menus::destroyLive() {
    if (g_objectFactory) g_objectFactory->destroyAllLive();
    // The fish's sprite pointers are not among these: hideFish() clears them and showFish()
    // replaces them.
    cursor_ = nullptr;
    teamLogo_ = nullptr;
    levelNumberImage_ = nullptr;
    musicVolumeImage_ = nullptr;
    effectVolumeImage_ = nullptr;
    creditsLogo_ = creditsScroll1_ = creditsScroll2_ = creditsThanks_ = nullptr;
    pauseImage_ = nullptr;
}

void Menus::lightClear() {
    // The fish are hidden before the clear and remade after it; sprites made earlier would be
    // destroyed with the rest. Tiles and effects are kept, so the bubbles carry on from one menu
    // screen to the next.
    hideFish();
    destroyLive();
    if (g_objectFactory) g_objectFactory->destroyBackgrounds();
    showFish();
}

void Menus::fullClear() {
    // Same order as lightClear(), but the tiles and effects go too, as is needed when a level is
    // left behind.
    hideFish();
    destroyLive();
    if (g_objectFactory) {
        g_objectFactory->clearTiles();
        g_objectFactory->destroyEffects();
        g_objectFactory->destroyBackgrounds();
    }
    showFish();
}

void Menus::levelTeardown() {
    HUD::destroy();
}

void Menus::newCursor() {
    // The starting place hardly matters, since spinCursor() moves the cursor to the mouse on the
    // next update. The old pointer is overwritten, so the old cursor must have been destroyed
    // before.
    cursor_ =
        g_objectFactory ? g_objectFactory->create(ObjectType::Cursor, 712.0f, 384.0f) : nullptr;
}

void Menus::centreView() {
    // A level can leave the camera anywhere, while the menu sprites are placed around a fixed
    // centre.
    Camera* c = g_graphics ? g_graphics->getCamera() : nullptr;
    if (!c) return;
    c->setX(kCentreX);
    c->setY(kCentreY);
}

void Menus::addBubbleEffects() {
    if (!g_objectFactory) return;
    ParticleConfig c;
    c.kind = 0;
    c.texture = kBubble;
    c.count = 50;
    c.followCamera = true;
    c.capacity = 50;
    c.batch = 50;
    c.pointSize = 3.0f;
    c.vxMin = -0.5f;
    c.vxMax = 0.5f;
    c.vyMin = 0.5f;
    c.vyMax = 1.0f;
    // The two effects share one configuration: the first has smaller points that drift sideways,
    // the second, after the changes below, larger ones that rise straight and faster.
    if (Object* back = g_objectFactory->create(ObjectType::Effect, 0.0f, 1.0f))
        static_cast<ParticleEffect*>(back)->setup(c);
    c.pointSize = 4.0f;
    c.vxMin = c.vxMax = 0.0f;
    c.vyMin = 1.0f;
    c.vyMax = 2.0f;
    if (Object* front = g_objectFactory->create(ObjectType::Effect, 1.0f, 0.0f))
        static_cast<ParticleEffect*>(front)->setup(c);
}

void Menus::updateVolumeImages() {
    // The pictures exist only on the options screen; elsewhere the pointers are null and nothing
    // is changed.
    if (musicVolumeImage_ && g_music)
        asQuad(musicVolumeImage_)->setTexture(volumePicture(g_music->volume()));
    if (effectVolumeImage_ && g_sfx)
        asQuad(effectVolumeImage_)->setTexture(volumePicture(g_sfx->volume()));
}

// ---------------------------------------------------------------------------
// Entering a state

void Menus::setState(int s) {
    // Stored before the screen is built, because building can change the state again: a level that
    // fails to build sets 13 from inside state 8. Nothing after the switch touches the state, so
    // the inner change stands.
    GameState = s;
    // The ghost line belongs to the options alone, and enterOptions() makes it again when needed.
    removeGhostTexts();
    // The click that changed the screen was meant for the one before: the
    // new screen's buttons never see it.
    if (g_input) g_input->consumeClicks();
    switch (s) {
    case 0:
    case 1:
        enterSplash(s);
        break;
    case 2:
        enterMain();
        break;
    case 3:
        enterOptions();
        break;
    case 4:
        enterCredits();
        break;
    case 5:
    case 6:
    case 7:
        enterBestTimes(s);
        break;
    case 8:
        enterPlay();
        break;
    case 9:
    case 10:
    case 14:
        enterEndScreen(s);
        break;
    case 11:
        enterNameEntry();
        break;
    case 12:
        enterPause();
        break;
    case 13:
        enterLevelSelect();
        break;
    default:
        break;
    }
}

void Menus::enterSplash(int s) {
    if (s == 0) {
        sprite("_Assets/_art/art_kxLogo.png", kCentreX, kCentreY, 1);
        return;
    }
    sprite(kWaterRays, kCentreX, kCentreY, 1);
    // Kept because enterMain() tells by this pointer that it comes straight from the opening.
    teamLogo_ = sprite("_Assets/_art/art_teamLogo.png", kCentreX, kCentreY, 6);
    if (g_sfx) g_sfx->play(nullptr, kRoar, false);
}

void Menus::enterMain() {
    // Straight from the opening only the logo has to go, and the fish just made stay as they are.
    // From anywhere else a whole screen or level may be left, so everything is cleared.
    if (teamLogo_) {
        if (g_objectFactory) g_objectFactory->scheduleDestroy(teamLogo_);
        teamLogo_ = nullptr;
    } else {
        fullClear();
    }
    clearRenderList();
    levelNumberImage_ = musicVolumeImage_ = effectVolumeImage_ = nullptr;
    // Quitting from the pause screen leads here with the flag still set; if it stayed set, the
    // next level chosen would be taken for a resume and never start.
    paused_ = false;
    // The player's music starts on the first arrival here, after the opening.
    if (g_music && !g_music->isEnabled()) {
        g_music->enable();
        // The stored volumes are applied before the songs are loaded. As the music is enabled from
        // now on, later visits skip this block and keep the current volumes.
        loadSettings();
        g_music->load();
        ++musicLoads_;
    }
    addBackgrounds();
    sprite(kGloambyLogo, kCentreX, 630.0f, 6);
    centreView();
    // A level quit from the pause screen still has its player.
    if (g_player) DestroyPlayer();
    addBubbleEffects();
    newCursor();
    if (g_input) g_input->setMousePosition(kCentreX, kCentreY);
}

void Menus::enterOptions() {
    lightClear();
    // Without music or effects the volume counts as 0 and the lowest picture is shown.
    const std::string music = volumePicture(g_music ? g_music->volume() : 0.0f);
    const std::string effects = volumePicture(g_sfx ? g_sfx->volume() : 0.0f);
    musicVolumeImage_ = sprite(music.c_str(), kCentreX, 470.0f, 6);
    effectVolumeImage_ = sprite(effects.c_str(), kCentreX, 290.0f, 6);
    newCursor();
    sprite("_Assets/_art/art_optionsLogo.png", kCentreX, 675.0f, 6);
    sprite("_Assets/_art/art_optionsMusicText.png", kCentreX, 550.0f, 6);
    sprite("_Assets/_art/art_optionsSFXText.png", kCentreX, 370.0f, 6);
    addBackgrounds();
    showGhostChoice();
}

// The options screen's line about the ghost of the best run, switched with G.
void Menus::showGhostChoice() {
    removeGhostTexts();
    if (!g_textEngine) return;
    TextParams p = nameParams(ghostChoiceText(), kGhostTextX, kGhostTextY, 0xFF000000);
    p.width = kGhostTextWidth;
    p.height = 40;
    p.fontHeight = -26;
    // The shadow is added first, 2 units off; the same parameters then serve the text in front.
    p.x = kGhostTextX + 2;
    p.y = kGhostTextY + 2;
    ghostTexts_[0] = g_textEngine->addText(p);
    p.x = kGhostTextX;
    p.y = kGhostTextY;
    p.colour = 0xFFF180C4;
    ghostTexts_[1] = g_textEngine->addText(p);
}

std::string Menus::ghostChoiceText() {
    return std::string("Ghost of your best run: ") + (RunKeeper::ghostWanted() ? "on" : "off") +
           "  (G)";
}

void Menus::toggleGhost() {
    // The text exists only on the options screen, so the key does nothing in other states.
    if (GameState != 3) return;
    RunKeeper::setGhostWanted(!RunKeeper::ghostWanted());
    const std::string text = ghostChoiceText();
    for (Text* t : ghostTexts_)
        if (t) t->setText(text);
}

void Menus::removeGhostTexts() {
    // Taken by reference, so that the null is written to the array and not to a copy.
    for (Text*& t : ghostTexts_) {
        if (t && g_textEngine) g_textEngine->removeText(t);
        t = nullptr;
    }
}

void Menus::enterCredits() {
    hideFish();
    if (g_objectFactory) g_objectFactory->destroyBackgrounds();
    destroyLive();
    showFish();
    newCursor();
    creditsLogo_ = sprite(kGloambyLogo, kCentreX, 630.0f, 6);
    // The pieces wait below the screen, each 1024 under the one before, and scrollCredits() raises
    // them.
    creditsScroll1_ = sprite("_Assets/_art/art_creditsScroll1.png", kCentreX, -512.0f, 6);
    creditsScroll2_ = sprite("_Assets/_art/art_creditsScroll2.png", kCentreX, -1536.0f, 6);
    creditsThanks_ = sprite("_Assets/_art/art_thanksForPlaying.png", kCentreX, -2560.0f, 6);
    addBackgrounds();
}

void Menus::enterBestTimes(int s) {
    // destroyLive() cleared the number picture before the page was opened, so the sprites are made
    // once; paging through 5, 6 and 7 keeps them. That is why the page has to be opened through
    // state 5.
    if (s == 5 && !levelNumberImage_) {
        levelNumberImage_ = sprite(kLevelNumbers[0], kCentreX, 560.0f, 6);
        sprite("_Assets/_art/art_highScoresLogo.png", kCentreX, 690.0f, 6);
        sprite("_Assets/_art/art_highScoreTable.png", kCentreX, 280.0f, 46);
        addBackgrounds();
    }
    // States 5, 6 and 7 show levels 1, 2 and 3.
    fillScoreRows(s - 4);
}

void Menus::enterPlay() {
    // Set by enterPause(): the level is still there, so it is enough to hide the picture and bring
    // the crosshair back.
    if (paused_) {
        paused_ = false;
        if (pauseImage_) asQuad(pauseImage_)->setVisible(false);
        if (g_level) g_level->setCursorMode(Cursor::kCrosshair);
        return;
    }
    startChosenLevel();
}

// The loading picture is drawn by a render pass of its own, since building
// the level blocks the loop.
void Menus::startChosenLevel() {
    // Clears the menu first, so that the three pictures made below are not destroyed with it.
    lightClear();
    Object* rays = sprite(kWaterRays, kCentreX, kCentreY, 1);
    Object* back = sprite(kMenuBackground, kCentreX, kCentreY, 5);
    Object* loading = sprite("_Assets/_art/art_loading.png", kCentreX, kCentreY, 6);
    if (g_graphics) {
        // The list is emptied before the pass so that only these three pictures are drawn, and
        // again after it so that it does not go on holding sprites that are about to be destroyed.
        g_graphics->clearRenderList();
        if (rays) g_graphics->addToRenderList(rays, 1);
        if (back) g_graphics->addToRenderList(back, 5);
        if (loading) g_graphics->addToRenderList(loading, 6);
        RenderFrame();
        g_graphics->clearRenderList();
    }
    if (g_objectFactory) {
        for (Object* o : {rays, back, loading})
            if (o) g_objectFactory->scheduleDestroy(o);
        g_objectFactory->destroyEffects();
    }
    cursor_ = nullptr;
    // Seeded right before the build, so that the same seed gives the level the same numbers
    // whatever was drawn in the menus.
    SeedGameRand(g_levelSeed);
    if (!g_levelBuilder(chosenLevel_)) {
        // Nothing of the level was left behind; the player picks again.
        setState(13);
        // The level selection leaves the cursor pointer null, so the cursor is made after entering
        // it.
        newCursor();
        return;
    }
    // The aim starts from the hero's centre, which is known only once the level is built.
    if (g_player && g_input) g_input->setMousePosition(g_player->centreX(), g_player->centreY());
    // Made in advance and kept hidden; enterPause() and enterPlay() then only switch its
    // visibility.
    pauseImage_ = sprite("_Assets/_art/art_paused.png", viewX(), viewY(), 55);
    if (pauseImage_) asQuad(pauseImage_)->setVisible(false);
    if (g_runKeeper) g_runKeeper->levelStarted(g_currentLevel);
}

void Menus::enterEndScreen(int s) {
    // The render list is emptied before the objects in it are destroyed.
    clearRenderList();
    fullClear();
    levelTeardown();
    centreView();
    newCursor();
    // State 9 is the tutorial won, 10 a level lost, and 14 a level finished with the slow text;
    // the last shares the winner's logo.
    const char* text = s == 9    ? "_Assets/_art/art_winTutorialText.png"
                       : s == 10 ? "_Assets/_art/art_loseText.png"
                                 : "_Assets/_art/art_slowText.png";
    if (s == 10)
        sprite("_Assets/_art/art_loseLogo.png", kCentreX, 450.0f, 8);
    else
        sprite("_Assets/_art/art_winLogo.png", kCentreX, 450.0f, 6);
    sprite(text, kCentreX, 350.0f, 6);
    addBackgrounds();
}

void Menus::enterNameEntry() {
    hideFish();
    destroyLive();
    if (g_objectFactory) {
        g_objectFactory->destroyEffects();
        g_objectFactory->destroyBackgrounds();
    }
    showFish();
    clearRenderList();
    cursor_ = nullptr;
    // The overlay and its clock end here, so the time must have been recorded before this state is
    // entered.
    levelTeardown();
    centreView();
    sprite("_Assets/_art/art_winLogo.png", kCentreX, 590.0f, 8);
    sprite("_Assets/_art/art_winText.png", kCentreX, 300.0f, 51);
    addBackgrounds();
    removeNameTexts();
    // Each entry begins with the preset name, not with the one typed last.
    name_ = BestTimes::kPresetName;
    if (g_textEngine) {
        // The box is 632 wide with its left edge at 196, so the name sits
        // centred on the screen under the typing instructions; with the two
        // numbers the other way round (500, 196) it covered the logo and a
        // ten-letter name ran off the right edge.
        nameShadowItem_ = g_textEngine->addText(nameParams(name_, 201, 505, 0xFF000000));
        nameTextItem_ = g_textEngine->addText(nameParams(name_, 196, 500, 0xFFF180C4));
    }
}

void Menus::enterPause() {
    // Remembered until the level is continued or the main menu is reached.
    paused_ = true;
    if (pauseImage_) asQuad(pauseImage_)->setVisible(true);
    if (g_level) g_level->setCursorMode(0);
    const std::vector<MenuButton*>& list = buttonLists_[kPauseState];
    assert(list.size() >= 3 && "the pause screen needs three buttons in the layout");
    // The camera follows the level, so the buttons are placed around the present view: with its
    // centre at y = 384 the first three of the list go to 484, 384 and 284.
    const float vx = viewX();
    const float vy = viewY();
    for (size_t i = 0; i < list.size() && i < 3; ++i) {
        list[i]->setX(vx);
        list[i]->setY(vy + 100.0f - 100.0f * static_cast<float>(i));
    }
}

void Menus::enterLevelSelect() {
    // No cursor is made here; whoever enters this state makes one afterwards.
    lightClear();
    clearRenderList();
    cursor_ = nullptr;
    centreView();
    sprite("_Assets/_art/art_levelSelectLogo.png", kCentreX, 670.0f, 6);
    addBackgrounds();
}

// ---------------------------------------------------------------------------
// Once a frame

void Menus::update() {
    const int state = GameState;
    updateScreen(state);
    // Reads GameState again, because updateScreen() may just have changed the screen; the buttons
    // tested must be those of the new one.
    buttonPass(GameState);
    // There are no fish until the opening ends. They go on swimming in every other state, levels
    // included.
    if (GameState != 0 && GameState != 1) moveFish();
}

void Menus::updateScreen(int state) {
    switch (state) {
    case 0:
        if (menuTimer_.getElapsed() > kSplashSeconds) {
            // Restarted so that the second logo gets its own five seconds.
            menuTimer_.start();
            setState(1);
        }
        break;
    case 1:
        if (menuTimer_.getElapsed() > kSplashSeconds) {
            menuTimer_.pause();
            // Fish are made only on leaving state 1, here or in skipSplash(); as createFish()
            // appends, another call would double them.
            createFish();
            setState(2);
        }
        break;
    case 2:
    case 3:
    case 13:
    case 14:
        spinCursor();
        break;
    case 5:
    case 6:
    case 7:
        spinCursor();
        if (levelNumberImage_) asQuad(levelNumberImage_)->setTexture(kLevelNumbers[state - 5]);
        break;
    case 4:
        scrollCredits();
        break;
    case 8:
        if (pauseImage_) {
            // Follows the camera even while hidden, so that it is in place the moment the game is
            // paused.
            pauseImage_->setX(viewX());
            pauseImage_->setY(viewY());
        }
        break;
    case 9:
    case 10:
        // enterEndScreen() leaves the player alive, and the next update in this state removes it.
        if (g_player) DestroyPlayer();
        spinCursor();
        break;
    case 11:
        if (nameShadowItem_ && nameTextItem_) nameShadowItem_->setText(nameTextItem_->getText());
        break;
    default:
        break;
    }
}

void Menus::spinCursor() {
    // The name entry and a level leave this pointer null, so there is nothing to turn.
    if (!cursor_) return;
    cursor_->setRotation(cursor_->getRotation() + kCursorTurn);
    if (g_input) {
        cursor_->setX(g_input->cursor().getX());
        cursor_->setY(g_input->cursor().getY());
    }
}

void Menus::scrollCredits() {
    spinCursor();
    for (Object* o : {creditsLogo_, creditsScroll1_, creditsScroll2_})
        if (o) o->setY(o->getY() + 1.0f);
    // Rises only as far as the centre and stays there while the rest scrolls on.
    if (creditsThanks_ && creditsThanks_->getY() < kCentreY)
        creditsThanks_->setY(creditsThanks_->getY() + 1.0f);
    // Comes last, since entering the main menu destroys the sprites moved above.
    if (creditsScroll2_ && creditsScroll2_->getY() > kCreditsEnd) setState(2);
}

// ---------------------------------------------------------------------------
// The button pass

void Menus::buttonPass(int state) {
    // States 8 and 11 are missing on purpose of the pass: a running level and the name entry have
    // no buttons handled here.
    switch (state) {
    case 0:
    case 1:
        splashPass();
        break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
    case 13:
    case 14:
        standardPass(state);
        break;
    case 4:
    case 9:
    case 10:
        firstHoverPass(state);
        break;
    default:
        break;
    }
}

void Menus::splashPass() {
    if (!g_input || !g_input->mousePressed(0)) return;
    const float mx = g_input->cursor().getX();
    const float my = g_input->cursor().getY();
    for (MenuButton* b : buttonLists_[GameState]) {
        if (!hitTest(mx, my, *b)) continue;
        if (b->buttonId() == kBlank) skipSplash();
        // The first button under the mouse settles the click, even when it is not the one that
        // skips.
        return;
    }
}

void Menus::standardPass(int state) {
    // Without input the mouse counts as far outside every button, so that looks are still set but
    // nothing is hit.
    const float mx = g_input ? g_input->cursor().getX() : -1e9f;
    const float my = g_input ? g_input->cursor().getY() : -1e9f;
    const bool clicked = g_input && g_input->mousePressed(0);
    for (MenuButton* b : buttonLists_[state]) {
        // Worked out anew each frame, so a button greys or revives as soon as a volume or the
        // number of unlocked levels changes.
        const bool disabled = isDisabled(state, *b);
        b->setLook(disabled ? MenuButton::kDisabled : MenuButton::kNormal);
        if (disabled && (b->buttonId() == kNextSong || b->buttonId() == kNextSongPaused)) continue;
        if (disabled || !hitTest(mx, my, *b)) continue;
        b->setLook(MenuButton::kOver);
        if (!clicked) continue;
        buttonAction(state, b->buttonId());
        // Elsewhere the action may have changed the screen, so the pass ends. On the pause screen
        // it goes on, and the remaining buttons still get their look.
        if (state != kPauseState) return;
    }
}

void Menus::firstHoverPass(int state) {
    const float mx = g_input ? g_input->cursor().getX() : -1e9f;
    const float my = g_input ? g_input->cursor().getY() : -1e9f;
    // Stops at the first button under the mouse, so later ones in the list keep the look they had.
    for (MenuButton* b : buttonLists_[state]) {
        if (!hitTest(mx, my, *b)) {
            b->setLook(MenuButton::kNormal);
            continue;
        }
        b->setLook(MenuButton::kOver);
        // g_input needs no test here: without it the position is so far off that no button was
        // hit.
        if (g_input->mousePressed(0)) buttonAction(state, b->buttonId());
        return;
    }
}

bool Menus::isDisabled(int state, const MenuButton& b) const {
    const float music = g_music ? g_music->volume() : 0.0f;
    const float effects = g_sfx ? g_sfx->volume() : 0.0f;
    // Skipping to another song is also refused when the music is turned down to the bottom step.
    const bool noSongs = !g_music || g_music->songCount() == 0 || music <= kVolumeBottom;
    switch (state) {
    case 3:
        switch (b.buttonId()) {
        case kUpMusic:
            return music >= kVolumeTop;
        case kDownMusic:
            return music <= kVolumeBottom;
        case kUpSfx:
            return effects >= kVolumeTop;
        case kDownSfx:
            return effects <= kVolumeBottom;
        case kNextSong:
            return noSongs;
        default:
            return false;
        }
    case kPauseState:
        return b.buttonId() == kNextSongPaused && noSongs;
    case 13:
        // With two levels unlocked, level 2 can be chosen and level 3 stays grey.
        return (b.buttonId() == kLevel2 && unlockedLevels() < 2) ||
               (b.buttonId() == kLevel3 && unlockedLevels() < 3);
    default:
        return false;
    }
}

void Menus::skipSplash() {
    // Does by click what updateScreen() does when the time is up: the first logo gives way to the
    // second, with the timer started afresh for it.
    if (GameState == 0) {
        menuTimer_.start();
        setState(1);
        return;
    }
    silenceRoar();
    // The fish must exist before the main menu is entered, which on this path does not remake
    // them.
    createFish();
    setState(2);
}

// Cuts the second logo's roar short: every source of it stops now.
void Menus::silenceRoar() {
    if (!g_sfx || !g_sound) return;
    // The sources are told apart by their path, so other effects keep playing.
    for (const auto& source : g_sfx->playing())
        if (source->path() == kRoar) g_sound->device().stop(source->channel());
}

// Expects an id that the button pass has already found enabled; the locked levels are not checked
// again further on.
void Menus::buttonAction(int state, int id) {
    switch (state) {
    case 2:
        mainMenuAction(id);
        break;
    case 3:
        optionsAction(id);
        break;
    case 4:
    case 9:
    case 10:
    case 14:
        if (id == kBackMain) setState(2);
        break;
    case 5:
    case 6:
    case 7:
        if (id == kBackMain)
            leaveBestTimes();
        else if (id == kNext)
            setState(state == 7 ? 5 : state + 1);
        else if (id == kBack)
            setState(state == 5 ? 7 : state - 1);
        break;
    case kPauseState:
        if (id == kContinue && g_hud) {
            // Goes through the overlay so that the clock runs again; that call then sets state 8
            // itself.
            g_hud->resume();
        } else if (id == kNextSongPaused && g_music) {
            g_music->next();
        } else if (id == kQuitLevel) {
            // Forgotten before the screen changes; the sprite itself is destroyed by the clear on
            // entering the main menu.
            pauseImage_ = nullptr;
            HUD::destroy();
            setState(2);
        }
        break;
    case 13:
        levelSelectAction(id);
        break;
    default:
        break;
    }
}

// Acts as the screen's own back button, so leaving the options this way saves the settings too.
// Other states ignore it.
void Menus::back() {
    switch (GameState) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 13:
        buttonAction(GameState, kBackMain);
        break;
    default:
        break;
    }
}

void Menus::mainMenuAction(int id) {
    switch (id) {
    case kNewGame:
        setState(13);
        // Entering the level selection has dropped the old cursor.
        if (!cursor_) newCursor();
        break;
    case kHighscore:
        scores_.load();
        hideFish();
        if (g_objectFactory) g_objectFactory->destroyBackgrounds();
        // Clears the pointer to the number picture as well, without which state 5 would not build
        // its page.
        destroyLive();
        showFish();
        newCursor();
        addBestTimeBackground();
        // The rows must exist before state 5, which only fills them.
        createScoreRows();
        setState(5);
        break;
    case kOptions:
        setState(3);
        break;
    case kCredits:
        setState(4);
        break;
    case kExit:
        destroyLive();
        if (g_objectFactory) {
            g_objectFactory->clearTiles();
            g_objectFactory->destroyEffects();
            g_objectFactory->destroyBackgrounds();
        }
        clearRenderList();
        if (plt::services().messages) plt::services().messages->postQuit(0);
        break;
    default:
        break;
    }
}

void Menus::levelSelectAction(int id) {
    if (id == kLevel1 || id == kLevel2 || id == kLevel3) {
        if (g_objectFactory) g_objectFactory->destroyBackgrounds();
        destroyLive();
        // Set before state 8, which starts the level at once; the tutorial counts as level 4.
        chosenLevel_ = id - kLevel1 + 1;
        setState(8);
    } else if (id == kTutorial) {
        chosenLevel_ = 4;
        setState(8);
    } else if (id == kBackMain) {
        if (g_objectFactory) g_objectFactory->destroyBackgrounds();
        clearRenderList();
        cursor_ = nullptr;
        setState(2);
    }
}

void Menus::optionsAction(int id) {
    switch (id) {
    case kBackMain:
        // Volume steps are heard at once but are stored only on leaving the screen.
        saveSettings();
        setState(2);
        break;
    case kUpMusic:
        stepVolume(true, kVolumeStep);
        break;
    case kDownMusic:
        stepVolume(true, -kVolumeStep);
        break;
    case kUpSfx:
        stepVolume(false, kVolumeStep);
        break;
    case kDownSfx:
        stepVolume(false, -kVolumeStep);
        break;
    case kNextSong:
        if (g_music) g_music->next();
        break;
    default:
        break;
    }
}

namespace {

// A step happens only while the volume is at least half a step away from the
// end it moves towards. The result is kept on the tenths: ten float steps of
// 0.1 from 1.0 would end a hair below 0, outside the volume's range.
bool stepped(float v, float step, float& out) {
    if (step > 0.0f ? v >= kVolumeTop : v <= kVolumeBottom) return false;
    // From 0.5 a step up gives 0.6. From 0.93 it gives 1.03, which rounds to 1.0.
    out = std::clamp(std::round((v + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
    return true;
}

} // namespace

void Menus::stepVolume(bool music, float step) {
    float v = 0.0f;
    if (music) {
        if (!g_music || !stepped(g_music->volume(), step, v)) return;
        g_music->setVolume(v);
    } else {
        if (!g_sfx || !stepped(g_sfx->volume(), step, v)) return;
        g_sfx->setVolume(v);
        // Played after the change, so that the sound lets the player hear the new volume.
        g_sfx->play(nullptr, kDing, false);
    }
    updateVolumeImages();
}

void Menus::leaveBestTimes() {
    if (g_objectFactory) g_objectFactory->destroyBackgrounds();
    // The rows are texts and not sprites, so clearing the objects would leave them on screen.
    removeScoreRows();
    clearRenderList();
    cursor_ = nullptr;
    setState(2);
}

// ---------------------------------------------------------------------------
// Background fish. Every random choice is one draw of the fish's own sequence, seeded
// with the run's seed, in the order written, so that a run from the same seed swims
// the same way, and a level's creatures draw the same numbers however long the fish
// swam in the menus before it.

void Menus::respawnFish(FishRecord& f) {
    // Gives the fish a new kind, direction and speed and puts it just outside the view. The draws
    // must keep their number and order, or every later fish of the same seed changes.
    const float vx = viewX();
    const float vy = viewY();
    const bool forward = fishRandom_.next() % 2 == 0;
    f.kind = fishRandom_.next() % 11;
    const FishKind& k = kFishKinds[f.kind];
    if (f.sprite) {
        asQuad(f.sprite)->setTexture(k.texture);
        f.sprite->setWidth(k.width);
        f.sprite->setHeight(k.height);
    }
    // A fish should be mirrored exactly when it swims backward, so equal values mean that it faces
    // the wrong way. The flip is a toggle, hence it is done only then and noted in the record.
    if (forward == f.mirrored) {
        if (f.sprite) f.sprite->toggleFlip();
        f.mirrored = !forward;
    }
    f.rising = fishRandom_.next() % 2 == 0;
    f.dx = static_cast<float>(fishRandom_.next() % 100) * 0.01f + 0.5f;
    f.dy = static_cast<float>(fishRandom_.next() % 89) * 0.01f + 0.1f;
    if (!forward) f.dx = -f.dx;
    f.y = vy + static_cast<float>(fishRandom_.next() % 800) - 400.0f;
    // The distance is 600 to 799, inside the limit of 800 in moveFish(), so a new fish is not
    // replaced again before it has swum in.
    const float out = 600.0f + static_cast<float>(fishRandom_.next() % 200);
    f.x = forward ? vx - out : vx + out;
    if (f.sprite) {
        f.sprite->setX(f.x);
        f.sprite->setY(f.y);
    }
}

void Menus::createFish() {
    for (int i = 0; i < kFishCount; ++i) {
        FishRecord f;
        f.layer = fishRandom_.next() % 2 == 1 ? 23 : 3;
        // Made with any fish picture: the respawn picks the kind.
        f.sprite = sprite(kFishKinds[0].texture, 0.0f, 0.0f, f.layer);
        respawnFish(f);
        // Replaces the place outside the view by one from 600 left to 599 right of its centre, so
        // that the first fish are spread over the screen from the start.
        f.x = viewX() + static_cast<float>(fishRandom_.next() % 1200) - 600.0f;
        if (f.sprite) f.sprite->setX(f.x);
        fish_.push_back(f);
    }
}

void Menus::moveFish() {
    const float vx = viewX();
    for (FishRecord& f : fish_) {
        f.x += f.dx;
        f.y += f.rising ? f.dy : -f.dy;
        // One draw per fish and frame: on average once in 400 frames it turns between rising and
        // sinking, with a new speed of 0.10 to 0.48.
        if (fishRandom_.next() % 400 == 0) {
            f.rising = !f.rising;
            f.dy = static_cast<float>(fishRandom_.next() % 39) * 0.01f + 0.1f;
        }
        // Measured from the camera, so in a level a fish left behind by the moving view comes back
        // near it.
        if (f.x > vx + 800.0f || f.x < vx - 800.0f) respawnFish(f);
        if (f.sprite) {
            f.sprite->setX(f.x);
            f.sprite->setY(f.y);
        }
    }
}

void Menus::hideFish() {
    // Only the sprites go; place, speed and kind stay in the records, and moveFish() works without
    // a sprite.
    for (FishRecord& f : fish_) {
        if (f.sprite && g_objectFactory) g_objectFactory->scheduleDestroy(f.sprite);
        f.sprite = nullptr;
    }
}

void Menus::showFish() {
    for (FishRecord& f : fish_) {
        const FishKind& k = kFishKinds[f.kind];
        // Overwrites the pointer, so the former sprite must have been scheduled for destruction
        // before.
        f.sprite = sprite(k.texture, f.x, f.y, f.layer);
        if (!f.sprite) continue;
        f.sprite->setWidth(k.width);
        f.sprite->setHeight(k.height);
        // A new sprite starts unflipped, so a mirrored fish has to be turned again.
        if (f.mirrored) f.sprite->toggleFlip();
    }
}
