#pragma once
#include "_GameEngine/game_Random.h"
#include "_GameEngine/game_Timer.h"
#include "_Graphics/gfx_BestTimes.h"
#include "_Graphics/gfx_Settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class MenuButton;
class Object;
class Text;

// One of the small fish that swim across every screen after the opening:
// the record outlives the screen clears, the sprite does not.
struct FishRecord {
    Object* sprite = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float dx = 0.0f; // negative when swimming towards -x
    float dy = 0.0f; // always positive
    bool rising = false;
    int kind = 0; // 0..10: texture and size
    int layer = 3;
    bool mirrored = false;
};

// The front end's state machine: which screen is up, how it was built, and
// what runs each frame (screen animation, the button pass, the fish). It also
// keeps the player's settings and best times.
class Menus final {
  public:
    static constexpr int kStates = 15;
    static constexpr int kFishCount = 5;
    static constexpr const char* kButtonFile = "_Assets/_data/Buttons.txt";
    static constexpr const char* kRoar = "_Assets/_sound/rawr.wav";
    static constexpr const char* kDing = "_Assets/_sound/ding.wma";
    static constexpr int kPlayState = 8;
    static constexpr int kNameState = 11;
    static constexpr int kPauseState = 12;

    // Starts a level by number (1..3, 4 the tutorial): loads it, makes the
    // hero and the HUD. False when the level could not be built.
    using LevelBuilder = bool (*)(int level);
    static void setLevelBuilder(LevelBuilder builder);
    // Every level start reseeds the random draws with this number, so what
    // the fish and bubbles of the menus drew before cannot change how the
    // level plays: a level chosen from the menus and one the runner starts
    // directly go the same way, and a recorded input plays back either way.
    static void setLevelSeed(unsigned seed);

    static void create();
    static void destroy();

    void setState(int state);
    void update();
    // What the Back button does on the screens that have one (options, best
    // times, level choice, credits): to the main menu. Elsewhere nothing.
    void back();

    // Settings (the volumes live in the music player and the effect bank).
    void loadSettings();
    void saveSettings();
    unsigned unlockedLevels() const { return settings_.unlockedLevels(); }
    void setUnlockedLevels(unsigned n);

    // Best times.
    void loadScores() { scores_.load(); }
    uint32_t bestTime(int level) const { return scores_.bestTime(level); }
    uint32_t qualifyingTime(int level) const { return scores_.qualifyingTime(level); }
    void recordTime();
    // The run file of the pending time, once it is kept.
    void setPendingRun(const std::string& fileName) { scores_.setPendingRun(fileName); }
    void saveScore(int level) { scores_.saveScore(level); }
    void createScoreRows();
    void fillScoreRows(int level);
    void submitName(const std::string& name);

    // The name on the name-entry screen (state 11), as the keys edit it.
    const std::string& nameText() const { return name_; }
    void setNameText(const std::string& text);

    // Buttons.
    static bool hitTest(float mx, float my, const MenuButton& button);
    // Reads the layout; returns the number of buttons made. A layout that
    // cannot be read whole makes no buttons and leaves layoutError() set.
    int loadButtons(const std::string& path);
    // Why the button layout could not be used, naming the file and line;
    // empty when it was read whole. The menus cannot be used without it.
    const std::string& layoutError() const { return layoutError_; }
    const std::vector<MenuButton*>& buttons(int state) const;

    // Background fish.
    void createFish();
    void moveFish();
    void hideFish();
    void showFish();
    void respawnFish(FishRecord& fish);
    const std::vector<FishRecord>& fish() const { return fish_; }

    // The volume picture (0..10) for a volume 0..1.
    static int volumeImageIndex(float v);

    int chosenLevel() const { return chosenLevel_; }
    // G on the options screen: the best run's ghost shown in levels or not.
    void toggleGhost();
    static std::string ghostChoiceText();
    const Text* ghostChoiceItem() const { return ghostTexts_[1]; }
    // The level the next start of play builds: 1..3, 4 the tutorial.
    void setChosenLevel(int level) { chosenLevel_ = level; }
    bool isPaused() const { return paused_; }
    Object* cursor() const { return cursor_; }
    Object* pauseImage() const { return pauseImage_; }
    Object* musicVolumeImage() const { return musicVolumeImage_; }
    Object* effectVolumeImage() const { return effectVolumeImage_; }
    Object* creditsScroll2() const { return creditsScroll2_; }
    const Settings& settings() const { return settings_; }
    const BestTimes& scores() const { return scores_; }
    const std::vector<Text*>& scoreRows() const { return rowTexts_; }
    Text* nameTextItem() const { return nameTextItem_; }
    // How often the music was loaded and the settings file read (start-up
    // and the first arrival at the main menu), for the runner and tests.
    int musicLoads() const { return musicLoads_; }
    int settingsLoads() const { return settingsLoads_; }

    int GameState = 0;

  private:
    Menus();
    ~Menus();

    void enterSplash(int state);
    void enterMain();
    void enterOptions();
    void enterCredits();
    void enterBestTimes(int state);
    void enterPlay();
    void startChosenLevel();
    void enterEndScreen(int state);
    void enterNameEntry();
    void enterPause();
    void enterLevelSelect();

    void lightClear();
    void fullClear();
    void destroyLive();
    void levelTeardown();
    void newCursor();
    void centreView();
    void addBackgrounds();
    void addBubbleEffects();
    void addBestTimeBackground();
    Object* sprite(const char* path, float x, float y, int layer);
    void updateVolumeImages();

    void updateScreen(int state);
    void spinCursor();
    void scrollCredits();
    void buttonPass(int state);
    void splashPass();
    void standardPass(int state);
    void firstHoverPass(int state);
    bool isDisabled(int state, const MenuButton& button) const;
    void buttonAction(int state, int buttonId);
    void mainMenuAction(int buttonId);
    void optionsAction(int buttonId);
    void levelSelectAction(int buttonId);
    void stepVolume(bool music, float step);
    void leaveBestTimes();
    void skipSplash();
    void silenceRoar();
    void removeScoreRows();
    void removeNameTexts();

    Timer menuTimer_;
    Settings settings_;
    std::string layoutError_;
    BestTimes scores_;
    std::array<std::vector<MenuButton*>, kStates> buttonLists_;
    Object* cursor_ = nullptr;
    Object* teamLogo_ = nullptr;
    Object* levelNumberImage_ = nullptr;
    Object* musicVolumeImage_ = nullptr;
    Object* effectVolumeImage_ = nullptr;
    Object* creditsLogo_ = nullptr;
    Object* creditsScroll1_ = nullptr;
    Object* creditsScroll2_ = nullptr;
    Object* creditsThanks_ = nullptr;
    Object* pauseImage_ = nullptr;
    bool paused_ = false;
    int chosenLevel_ = 1;
    std::string name_;
    static constexpr int kGhostTextX = 192;
    static constexpr int kGhostTextY = 722;
    static constexpr int kGhostTextWidth = 640;
    void showGhostChoice();
    void removeGhostTexts();
    Text* ghostTexts_[2] = {}; // shadow, text
    Text* nameShadowItem_ = nullptr;
    Text* nameTextItem_ = nullptr;
    std::vector<Text*> rowTexts_;
    std::vector<FishRecord> fish_;
    Random fishRandom_; // the background fish's own sequence
    int musicLoads_ = 0;
    int settingsLoads_ = 0;
};

extern Menus* g_menus;

// The current state, or 0 before the front end exists.
inline int CurrentGameState() {
    return g_menus ? g_menus->GameState : 0;
}
