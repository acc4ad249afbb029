// The hero killed by a hazard, through the game's own frame loop: the lose
// screen's first pass draws the lose screen, with the pointer in its middle.
#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_Services.h"
#include "tests/frontend/fe_TestLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kPlaying = 8;
constexpr int kLost = 10;
constexpr int kHurt = 0;
constexpr const char* kLoseLogo = "_Assets/_art/art_loseLogo.png";
// A hit costs a point only once the last one's 3 s of recovery are over.
constexpr long kHitGap = 310;
// A mine's size as the factory makes it, and its outline's top below its top edge.
constexpr float kMineSize = 350.0f;
constexpr float kMineOutlineTop = 0.375f * kMineSize;

class Observer final : public FrameObserver {
public:
    std::function<bool(long)> onBoundary;
    bool onFrameBoundary(long framesDone, int& exitCode) override {
        exitCode = 0;
        return onBoundary(framesDone);
    }
};

class DeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloamby-death-XXXXXX").string();
        dataHome_ = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        saved_ = plt::services();
        plt::services() = plt::Services{&clock, &input, &input, &device, nullptr, true};
    }
    void TearDown() override {
        Menus::setLevelBuilder(nullptr);
        plt::services() = saved_;
        std::error_code ec;
        std::filesystem::remove_all(dataHome_, ec);
    }

    // Moves the hero's whole body, arms and all, by (dx, dy).
    static void moveHero(float dx, float dy) {
        StarFish& body = g_player->body();
        const Vector2D by(dx, dy);
        auto shift = [&by](ControlPoint& p) { p.setPosition(p.getPosition() + by); };
        for (int i = 0; i < StarFish::kArms; ++i) {
            shift(body.bodyPoint(i));
            Arm& arm = body.arm(i);
            for (int j = 0; j < arm.segments(); ++j) {
                shift(arm.centre(j));
                shift(arm.left(j));
                shift(arm.right(j));
            }
            shift(arm.tip());
        }
        body.advance(1.0f);
    }
    // The lowest point of the hero's body and arms.
    static float heroBottom() {
        StarFish& body = g_player->body();
        float low = body.centreY();
        for (int i = 0; i < StarFish::kArms; ++i) {
            low = std::min(low, body.bodyPoint(i).getPosition().getY());
            low = std::min(low, body.arm(i).tip().getPosition().getY());
        }
        return low;
    }
    // The hero far out in open water, well away from where the lose screen's
    // pictures stand, with an armed mine a little below: the hero sinks onto it.
    static void mineUnderTheHero() {
        moveHero(3000.0f - g_player->centreX(), 2000.0f - g_player->centreY());
        const float left = g_player->centreX() - kMineSize / 2.0f;
        const float top = heroBottom() - 40.0f + kMineOutlineTop;
        Object* mine = g_objectFactory->create(ObjectType::Mine, left, top);
        ASSERT_NE(mine, nullptr);
        g_physics->addBody(mine);
        g_physics->rebuildActiveLines(false);
    }
    bool drew(const std::string& source) const {
        for (const auto* call : device.draws()) {
            const auto* t = dynamic_cast<const plt::RecordingRenderDevice::RecordedTexture*>(call->texture);
            if (t && t->source() == source) return true;
        }
        return false;
    }

    plt::ManualClock clock;
    plt::ScriptedInput input;
    plt::RecordingRenderDevice device;

private:
    plt::Services saved_;
    std::string dataHome_;
};

TEST_F(DeathTest, AHazardsLastHitShowsTheLoseScreenOnItsFirstPass) {
    Observer o;
    long mineAt = -1;
    long lostAt = -1;
    bool drewLoseScreen = false;
    bool drewLevelBefore = false;
    int healthBefore = -1;
    Vector2D pointer;
    o.onBoundary = [&](long frames) {
        const int state = CurrentGameState();
        if (frames == 0) {
            Menus::setLevelBuilder(&BuildFrontEndTestLevel);
            g_menus->setState(kPlaying);
            EXPECT_NE(g_player, nullptr) << "the test level starts";
            return g_player != nullptr;
        }
        if (state == kLost) {
            lostAt = frames;
            drewLoseScreen = drew(kLoseLogo);
            pointer = g_input->cursor();
            return false;
        }
        if (!g_player) return false;
        // The pass before the lose screen: the level as it was, the hero hit.
        drewLevelBefore = !device.draws().empty();
        healthBefore = g_player->getHealth();
        device.reset();
        // Four points go by plain hits; a mine takes the last.
        if (frames % kHitGap == 1 && g_player->getHealth() > 1) {
            const Vector2D source(g_player->centreX() + 100.0f, g_player->centreY());
            RaisePlayerEvent(kHurt, &source);
        } else if (g_player->getHealth() == 1 && mineAt < 0 && frames % kHitGap == 1) {
            mineUnderTheHero();
            mineAt = frames;
        }
        return mineAt < 0 || frames < mineAt + 600;
    };
    GameOptions options;
    options.observer = &o;
    RunGame(options);
    ASSERT_GT(mineAt, 0) << "the hero never came down to one point";
    ASSERT_GT(lostAt, 0) << "the mine never killed the hero";
    EXPECT_EQ(healthBefore, 0) << "the pass before the lose screen saw the deadly hit";
    EXPECT_TRUE(drewLevelBefore);
    EXPECT_TRUE(drewLoseScreen) << "the first pass of the lose screen drew only the clear colour";
    EXPECT_FLOAT_EQ(pointer.getX(), 512.0f);
    EXPECT_FLOAT_EQ(pointer.getY(), 384.0f);
}

} // namespace
