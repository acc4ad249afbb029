#pragma once
#include "_GameEngine/game_PlayerProc.h"
#include "_Physics/phy_Vector2D.h"

#include <array>
#include <cstdint>

class Door;
class GuideBubble;
class Key;
class Manatee;
class TutorialProp;
class TxtredQuad;

// The tutorial's script: seven stages that open its six doors one by one as
// the hero learns to move, jump, grip and reel, carry a key, grip below
// himself and ride. It steers the guide manatee and its speech bubble, shows
// the hero's own bubbles, and decides which requests the player may make.
class TutorialController final : public PlayerGate {
  public:
    static constexpr int kDoors = 6;
    static constexpr float kDoorX[kDoors] = {1472.0f, 2688.0f, 4096.0f, 5184.0f, 6400.0f, 7552.0f};
    static constexpr float kDoorY[kDoors] = {704.0f, 832.0f, 640.0f, 640.0f, 896.0f, 960.0f};
    static constexpr float kKeyX = 4640.0f;
    static constexpr float kKeyY = 704.0f;
    static constexpr float kStartX = 830.0f;
    static constexpr float kStartY = 580.0f;
    // The marked ceiling the hero must grip in stage 2: tip x in (3190, 3392), tip y > 640.
    static constexpr float kSpotLeft = 3190.0f;
    static constexpr float kSpotRight = 3392.0f;
    static constexpr float kSpotBelow = 640.0f;
    // The guide waits for the hero over the last chasm, then rides to the
    // chest's shelf.
    static constexpr float kRideStartX = 8128.0f;
    static constexpr float kRideStartY = 1088.0f;
    static constexpr float kRideEndX = 8640.0f;
    static constexpr float kRideEndY = 1088.0f;
    // The last ledge ends here, under the guide's waiting place; a hero whose
    // centre is this far past it, and low (not on the guide's back), has
    // dropped into the chasm beyond or crossed it.
    static constexpr float kLedgeEnd = 8125.0f;
    static constexpr float kPastLedge = 35.0f;
    static constexpr float kBelowBack = 950.0f;
    // Where the guide then waits: this far over the chest's centre, its
    // belly a little over a hero standing at the chest.
    static constexpr float kFetchAbove = 135.0f;
    // The guide is at the ride's far end when its home point is this near it.
    static constexpr float kAtRideEnd = 12.0f;
    // A hero whose centre is over the guide's back, within its half width
    // and at most this far above its centre, rides on it.
    static constexpr float kOnBackAbove = 160.0f;
    static constexpr int kHeroBubbleLayer = 36;
    static constexpr const char* kHeroSays[3] = {
        "_Assets/_art/art_gloambySays1.png",
        "_Assets/_art/art_gloambySays2.png",
        "_Assets/_art/art_gloambySays3.png",
    };

    // Makes the guide, the six doors (in the world), the key for D4, the
    // prop and the hidden hero bubble through the factory.
    TutorialController();
    ~TutorialController() override;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    bool allows(int type) override;
    bool arrowAllowed() const override { return stage_ > 1; }
    // While the guide asks for the marked ceiling and it is not yet gripped,
    // the screen is led to show the mark.
    bool sightPoint(Vector2D& point) const override;
    // Once a frame, from the level's update.
    void update();

    bool isFinished() const { return finished_; }
    int getStage() const { return stage_; }
    GuideBubble* getBubble() const { return bubble_; }
    Manatee* getGuide() const;
    TutorialProp* getProp() const { return prop_; }
    TxtredQuad* getHeroBubble() const { return heroBubble_; }
    Door* getDoor(int i) const { return doors_[i]; }
    Key* getKey() const { return key_; }
    bool spotGripped() const { return flags_[kSpotGripped] != 0; }
    bool guideReached() const { return flags_[kGuideReached] != 0; }
    bool guideCarries() const { return flags_[kCarrying] != 0; }
    bool chestReached() const { return flags_[kChestReached] != 0; }
    // The guide went over the chest for a hero who crossed without it.
    bool guideFetches() const { return flags_[kGuideFetches] != 0; }
    // The guide has stopped at the ride's far end for a hero still on it.
    bool rideWaits() const { return flags_[kRideWaits] != 0; }

    // The guide's body, a box of kGuideHalfW x kGuideHalfH about its centre,
    // lies wholly in the level's water at (x, y).
    static constexpr float kGuideHalfW = 106.0f;
    static constexpr float kGuideHalfH = 44.0f;
    static bool guideFits(float x, float y);
    // The guide's bubble stays wholly on the screen and never overlaps the
    // hero, the level clock or the health meter: the hero's box is kHeroHalf
    // about his centre, the clock's the screen's top right corner from
    // kClockLeft across and kClockBottom down.
    static constexpr float kHeroHalf = 72.0f;
    static constexpr float kClockLeft = 790.0f;
    static constexpr float kClockBottom = 110.0f;
    // The health meter's corner: the screen's top left to kMeterRight across
    // and kMeterBottom down (125 x 110 about (75, 65)).
    static constexpr float kMeterRight = 140.0f;
    static constexpr float kMeterBottom = 125.0f;
    static constexpr float kScanStep = 16.0f;

  private:
    // One-shot script flags.
    enum Flag {
        kSpoke0,
        kSpoke1,
        kFollow1,
        kJumped,
        kSpoke2,
        kFollow2,
        kSpotGripped,
        kGuideSwam,
        kGuideReached,
        kLetGoTold,
        kSpoke3,
        kSpoke4,
        kSpoke5,
        kGuideInWorld,
        kCarrying,
        kChestReached,
        kFirstFinalClick,
        kGuideFetches,
        kRideWaits,
        kFlagCount
    };

    bool allowsStage0(int type);
    bool allowsStage1(int type);
    bool allowsStage2(int type);
    void allowsStage3();
    void allowsStage4();
    void allowsStage5();
    bool allowsFinal(int type);
    void giveGuideToWorld();
    void startInLastRoom();
    void giveGuideRide();
    void waitAtRideEnd(Manatee& m);
    bool heroHoldsGuide() const;
    bool heroOnGuide(const Manatee& m) const;

    void updateStage1();
    void updateSpot();
    void updateStage4();
    void updateStage6();
    void followHero();
    void keepGuideInWater();
    void placeBubbleClear();
    bool bubbleClearAt(float x, float y) const;
    bool nearestClearPlace(float wx, float wy, Vector2D& out) const;

    float heroX() const;
    float heroY() const;
    bool guideIdle() const;
    bool within150(int door) const;
    bool pastBy(int door, float n) const;
    void enterStage(int stage, int door);
    void swimGuide(float x, float y, float speed);
    void showHeroBubble(int picture, float dx, float dy);
    void hideHeroBubble();
    bool heroBubbleVisible() const;
    bool once(Flag f);

    int stage_ = 0;
    GuideBubble* bubble_ = nullptr;
    TutorialProp* prop_ = nullptr;
    TxtredQuad* heroBubble_ = nullptr;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    std::array<Door*, kDoors> doors_{};
    std::array<uint8_t, kFlagCount> flags_{};
    bool finished_ = false;
    Key* key_ = nullptr;
    // Where the ride began: the guide shuttles between here and the far end.
    Vector2D rideStart_;
    // Where the guide was after the last update, to undo a carry into rock.
    float guideLastX_ = 0.0f;
    float guideLastY_ = 0.0f;
    // The bubble's place beside the guide last frame, kept while it stays
    // clear; the scripted offset it was found for.
    bool bubbleHeld_ = false;
    Vector2D bubblePlace_;
    Vector2D bubbleOffset_;
};

extern TutorialController* g_tutorial;

// Replaces any controller by a new one; it becomes the player's gate.
void CreateTutorial();
void DestroyTutorial();
