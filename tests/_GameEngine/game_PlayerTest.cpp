#include "_GameEngine/game_Player.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_Physics.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"
#include "tests/_Physics/phy_Scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStartX = 400.0f;
constexpr float kStartY = 300.0f;

// A player in a level being played, with the renderer on a recording device,
// the sound bank on a silent one and the game's clock in the test's hands.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = plt::services();
        plt::services().clock = &clock;
        clock.advanceSeconds(100.0); // timers read from counter 0 until started
        plt::services().render = &device;
        plt::services().input = nullptr;
        ASSERT_TRUE(CreateGraphics());
        audio_ = plt::createSilentAudioDevice();
        sfx_ = std::make_unique<SFX>(*audio_);
        g_sfx = sfx_.get();
        Menus::create();
        // The level is this fixture's player alone: entering state 8 builds nothing.
        Menus::setLevelBuilder([](int) { return true; });
        g_menus->setState(8);
        CreateInput();
        CreatePlayer(kStartX, kStartY, 11);
        ASSERT_NE(g_player, nullptr);
    }
    void TearDown() override {
        SetPlayerGate(nullptr);
        DestroyPlayer();
        DestroyInput();
        Menus::destroy();
        Menus::setLevelBuilder(nullptr);
        g_sfx = nullptr;
        sfx_.reset();
        DestroyGraphics();
        plt::services() = saved_;
    }

    // Runs the player's frames (100 a second) for the given time.
    void live(double seconds) {
        const int frames = static_cast<int>(seconds * 100.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.advance(10'000);
            g_player->update();
        }
    }
    void hitFrom(float x, float y) {
        const Vector2D source(x, y);
        RaisePlayerEvent(0, &source);
    }
    int hurtSounds() const {
        int n = 0;
        for (const auto& s : g_sfx->playing()) n += s->path() == Player::kHurtSound ? 1 : 0;
        return n;
    }
    // Moves the whole pentagon by (dx, dy) and lets the body place its centre.
    void shiftBody(float dx, float dy) {
        StarFish& body = g_player->body();
        for (int k = 0; k < StarFish::kArms; ++k) {
            const Vector2D p = body.bodyPoint(k).getPosition();
            body.bodyPoint(k).setPosition(p.getX() + dx, p.getY() + dy);
        }
        body.advance(1.0f);
    }
    StarFish& body() { return g_player->body(); }

    plt::ManualClock clock;
    plt::RecordingRenderDevice device;

private:
    plt::Services saved_;
    std::unique_ptr<plt::AudioDevice> audio_;
    std::unique_ptr<SFX> sfx_;
};

TEST_F(PlayerTest, FiveHitsThreeSecondsApartLoseTheLevel) {
    for (int hit = 1; hit <= 5; ++hit) {
        ASSERT_EQ(g_menus->GameState, 8) << "before hit " << hit;
        hitFrom(kStartX + 100.0f, kStartY);
        EXPECT_EQ(g_player->getHealth(), 5 - hit);
        EXPECT_EQ(g_player->hasDied(), hit == 5) << "after hit " << hit;
        live(3.05);
    }
    // The hit lands in the middle of a pass; the next pass ends the level.
    EXPECT_EQ(g_menus->GameState, 8);
    UpdateFrame();
    EXPECT_EQ(g_menus->GameState, 10);
    EXPECT_EQ(g_player, nullptr);
}

TEST_F(PlayerTest, HitsOneSecondApartCostAPointOnlyOnceTheRecoveryIsOver) {
    // Hits at 0, 1, 2, ... 11 s. The recovery ends on the first frame that
    // reads more than 3 s, so the hits at 0, 4 and 8 s are the costly ones.
    std::vector<int> health;
    for (int second = 0; second < 12; ++second) {
        hitFrom(kStartX - 80.0f, kStartY + 10.0f);
        health.push_back(g_player->getHealth());
        EXPECT_TRUE(g_player->isRecovering()) << "right after the hit at " << second << " s";
        live(1.0);
    }
    const std::vector<int> expected = {4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2};
    EXPECT_EQ(health, expected);
    EXPECT_EQ(g_menus->GameState, 8);
}

TEST_F(PlayerTest, RecoveryShowsTheHurtLooksThenTheNormalOnes) {
    live(0.1);
    hitFrom(kStartX, kStartY - 100.0f);
    EXPECT_EQ(g_player->faceAnim().getAnimationName(), "GloambyHurtFace");
    EXPECT_EQ(g_player->skinAnim().getAnimationName(), "InvincibleGloamby");
    EXPECT_EQ(g_player->overlayAnim().getAnimationName(), "PlayerHurt");
    live(1.05);
    EXPECT_EQ(g_player->faceAnim().getAnimationName(), "GloambyHappyFace");
    EXPECT_EQ(g_player->skinAnim().getAnimationName(), "InvincibleGloamby") << "still invulnerable";
    EXPECT_TRUE(g_player->isRecovering());
    live(2.0);
    EXPECT_EQ(g_player->skinAnim().getAnimationName(), "GloambyBody");
    EXPECT_FALSE(g_player->isRecovering());
}

TEST_F(PlayerTest, TwoHitsWithinTheSoundGapPlayTheHurtSoundOnce) {
    hitFrom(kStartX + 50.0f, kStartY);
    live(0.2);
    hitFrom(kStartX + 50.0f, kStartY);
    EXPECT_EQ(hurtSounds(), 1);
    live(0.3); // 0.5 s after the first hit the gate is open again
    hitFrom(kStartX + 50.0f, kStartY);
    EXPECT_EQ(hurtSounds(), 2);
}

TEST_F(PlayerTest, HitKnocksTheHeroAwayAndLetsGoOfItsArms) {
    const Vector2D up(0.0f, 120.0f);
    RaisePlayerEvent(2, &up);
    RaisePlayerEvent(7, nullptr);
    ASSERT_EQ(body().arm(2).state(), Arm::kShooting);
    hitFrom(kStartX + 100.0f, kStartY); // from the right: pushed left
    EXPECT_EQ(body().arm(2).state(), Arm::kRetracting);
    // unit(centre - source) * 10 on a body at rest: (-10, 0) on each point.
    for (int k = 0; k < StarFish::kArms; ++k) {
        const ControlPoint& p = body().bodyPoint(k);
        EXPECT_NEAR(p.getAcceleration().getX(), -10.0f / p.getMass(), 1e-3f) << "point " << k;
        EXPECT_NEAR(p.getAcceleration().getY(), 0.0f, 1e-3f) << "point " << k;
    }
}

TEST_F(PlayerTest, PushRequestsUseTheirDefaultStrengths) {
    struct Case {
        int type;
        float strength;
        Vector2D force;
    };
    const Case cases[] = {
        {3, 0.0f, {-0.06f, 0.0f}},  {4, 0.0f, {0.06f, 0.0f}},     {5, 0.0f, {0.0f, 0.0f}},
        {3, 0.02f, {-0.02f, 0.0f}}, {4, 0.045f, {0.045f, 0.0f}},  {5, 0.03f, {0.0f, -0.03f}},
        {1, 0.5f, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < StarFish::kArms; ++k) body().bodyPoint(k).clearAcceleration();
        const Vector2D v(c.strength, 0.0f);
        RaisePlayerEvent(c.type, &v);
        for (int k = 0; k < StarFish::kArms; ++k) {
            const ControlPoint& p = body().bodyPoint(k);
            EXPECT_FLOAT_EQ(p.getAcceleration().getX(), c.force.getX() / p.getMass())
                << "type " << c.type << " strength " << c.strength;
            EXPECT_FLOAT_EQ(p.getAcceleration().getY(), c.force.getY() / p.getMass())
                << "type " << c.type << " strength " << c.strength;
        }
    }
}

TEST_F(PlayerTest, JumpWithoutAnUpwardPartJumpsStraightUp) {
    struct Case {
        Vector2D sweep;
        Vector2D jumpForce; // 0.03 x the direction the body jumps with
    };
    const Case cases[] = {
        {{5.0f, 0.0f}, {0.0f, 0.3f}},
        {{-9.0f, 0.0f}, {0.0f, 0.3f}},
        {{6.0f, 8.0f}, {0.18f, 0.24f}},
        {{3.0f, 4.0f}, {0.0f, 0.0f}}, // shorter than 6: no jump
    };
    for (const Case& c : cases) {
        DestroyPlayer();
        CreatePlayer(kStartX, kStartY, 11);
        for (int i = 0; i < 20; ++i) body().preStep(Vector2D());
        body().signalContact();
        RaisePlayerEvent(6, &c.sweep);
        EXPECT_FLOAT_EQ(body().jumpForce().getX(), c.jumpForce.getX()) << c.sweep.getX() << "," << c.sweep.getY();
        EXPECT_FLOAT_EQ(body().jumpForce().getY(), c.jumpForce.getY()) << c.sweep.getX() << "," << c.sweep.getY();
    }
}

TEST_F(PlayerTest, AimSelectsTheArmWhoseRootIsNearestTheAimPoint) {
    struct Case {
        Vector2D aim;
        int arm;
    };
    // Arm roots sit at 306, 18, 90, 162 and 234 degrees.
    const Case cases[] = {
        {{0.0f, 120.0f}, 2}, {{120.0f, 0.0f}, 1}, {{-120.0f, 0.0f}, 3},
        {{-60.0f, -100.0f}, 4}, {{70.0f, -100.0f}, 0}, {{110.0f, 40.0f}, 1},
    };
    for (const Case& c : cases) {
        RaisePlayerEvent(2, &c.aim);
        EXPECT_EQ(g_player->getSelectedArm(), c.arm) << c.aim.getX() << "," << c.aim.getY();
        EXPECT_EQ(body().selectedArm(), c.arm);
        EXPECT_EQ(g_player->getMarkedArm(), Player::kNoArm) << "no arm grips";
    }
}

TEST_F(PlayerTest, ShootingFiresTheSelectedArmOnlyWhenItIsIdle) {
    const Vector2D right(120.0f, 0.0f);
    RaisePlayerEvent(2, &right);
    RaisePlayerEvent(7, nullptr);
    EXPECT_EQ(body().arm(1).state(), Arm::kShooting);
    const int timer = body().arm(1).timer();
    body().arm(1).preStep(Vector2D());
    RaisePlayerEvent(7, nullptr); // already flying: nothing restarts
    EXPECT_EQ(body().arm(1).timer(), timer - 1);
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(body().arm(i).state(), Arm::kIdle) << "arm " << i;
}

TEST_F(PlayerTest, LettingGoWithoutAGripRetractsTheSelectedArmOnly) {
    const Vector2D up(0.0f, 120.0f);
    const Vector2D left(-120.0f, 0.0f);
    RaisePlayerEvent(2, &up);
    RaisePlayerEvent(7, nullptr); // arm 2 flies
    RaisePlayerEvent(2, &left);
    RaisePlayerEvent(7, nullptr); // arm 3 flies
    ASSERT_EQ(g_player->getMarkedArm(), Player::kNoArm);
    RaisePlayerEvent(13, &left);
    EXPECT_EQ(body().arm(3).state(), Arm::kRetracting);
    EXPECT_EQ(body().arm(2).state(), Arm::kShooting);
    RaisePlayerEvent(12, nullptr);
    EXPECT_EQ(body().arm(2).state(), Arm::kRetracting);
}

TEST_F(PlayerTest, CameraStaysInsideTheDeadZoneAndFollowsOutsideIt) {
    struct Case {
        float dx, dy;             // body moved by this from the camera
        float cameraX, cameraY;   // camera afterwards
        float cursorDX, cursorDY; // the cursor moves with the view
    };
    const Case cases[] = {
        {40.0f, 0.0f, kStartX, kStartY, 0.0f, 0.0f},
        {-49.0f, 49.0f, kStartX, kStartY, 0.0f, 0.0f},
        {60.0f, 0.0f, kStartX + 10.0f, kStartY, 9.5f, 0.0f},
        {0.0f, -75.0f, kStartX, kStartY - 25.0f, 0.0f, -25.5f},
        {-70.0f, 80.0f, kStartX - 20.0f, kStartY + 30.0f, -20.5f, 29.5f},
    };
    Camera& camera = *g_graphics->getCamera();
    for (const Case& c : cases) {
        camera.setX(kStartX);
        camera.setY(kStartY);
        g_input->setMousePosition(kStartX, kStartY);
        const Vector2D before = g_player->centre();
        shiftBody(kStartX + c.dx - before.getX(), kStartY + c.dy - before.getY());
        g_player->update();
        EXPECT_FLOAT_EQ(camera.getX(), c.cameraX) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(camera.getY(), c.cameraY) << c.dx << "," << c.dy;
        EXPECT_NEAR(g_input->cursor().getX() - kStartX, c.cursorDX, 0.01f) << c.dx << "," << c.dy;
        EXPECT_NEAR(g_input->cursor().getY() - kStartY, c.cursorDY, 0.01f) << c.dx << "," << c.dy;
    }
}

TEST_F(PlayerTest, CreatePlayerPutsTheCameraOnTheHero) {
    const Camera& camera = *g_graphics->getCamera();
    EXPECT_FLOAT_EQ(camera.getX(), kStartX);
    EXPECT_FLOAT_EQ(camera.getY(), kStartY);
    EXPECT_FLOAT_EQ(camera.getEyeZ(), -1.0f);
    EXPECT_TRUE(g_graphics->hasHook(Graphics::Hook::Hero));
    DestroyPlayer();
    EXPECT_FALSE(g_graphics->hasHook(Graphics::Hook::Hero)) << "the hook tells there is no player";
}

TEST_F(PlayerTest, RestPoseTextureCoordinatesCoverTheSkinBox) {
    const auto& faces = g_player->faces();
    ASSERT_EQ(faces.size(), 3u + 5u * 7u);
    float minU = 1.0f, maxU = 0.0f, minV = 1.0f, maxV = 0.0f;
    for (const SkinFace& f : faces) {
        for (const Vector2D& uv : f.uv) {
            minU = std::min(minU, uv.getX());
            maxU = std::max(maxU, uv.getX());
            minV = std::min(minV, uv.getY());
            maxV = std::max(maxV, uv.getY());
        }
    }
    // The arm tips reach 66 pixels out; the box is fitted to them.
    EXPECT_GE(minU, 0.0f);
    EXPECT_LE(maxU, 1.0f);
    EXPECT_GE(minV, 0.0f);
    EXPECT_LE(maxV, 1.0f);
    EXPECT_GT(maxU - minU, 0.95f);
    EXPECT_GT(maxV - minV, 0.9f);
    const Vector2D centre = Player::restUV(Vector2D(kStartX, kStartY), kStartX, kStartY);
    EXPECT_NEAR(centre.getX(), 0.5f, 1e-4f);
    EXPECT_NEAR(centre.getY(), 53.59131f / 119.83371f, 1e-6f);
}

TEST_F(PlayerTest, DrawingGivesArrowTwoSkinLayersAndFaceWithOneWinding) {
    device.reset();
    g_graphics->render();
    const auto draws = device.draws();
    // Arrow, skin, overlay (no arm gripping, so no mark layer), face.
    ASSERT_EQ(draws.size(), 4u);
    auto source = [](const plt::Texture* t) {
        const auto* r = dynamic_cast<const plt::RecordingRenderDevice::RecordedTexture*>(t);
        return r ? r->source() : std::string("(none)");
    };
    EXPECT_EQ(source(draws[0]->texture), Player::kArrowFile);
    EXPECT_EQ(source(draws[1]->texture), "_Assets/_art/hero_skin.png");
    EXPECT_EQ(source(draws[2]->texture), "_Assets/_art/hero_overlay.png");
    EXPECT_EQ(source(draws[3]->texture), "_Assets/_art/hero_face.png");
    EXPECT_EQ(draws[0]->vertices.size(), 6u);
    EXPECT_EQ(draws[1]->vertices.size(), g_player->faces().size() * 3);
    EXPECT_EQ(draws[3]->vertices.size(), 6u);
    for (const SkinFace& f : g_player->faces()) {
        const Vector2D a = f.points[0]->getPosition();
        const Vector2D b = f.points[1]->getPosition();
        const Vector2D c = f.points[2]->getPosition();
        EXPECT_LE(b.subtract(a).cross(c.subtract(a)), 0.0f);
    }
    // Paused: no arrow.
    g_menus->setState(12);
    device.reset();
    g_graphics->render();
    EXPECT_EQ(device.draws().size(), 3u);
}

// A lesson that allows only what it is told to and hides the arrow.
class RefusingGate final : public PlayerGate {
public:
    bool allows(int type) override {
        asked.push_back(type);
        return type != 7;
    }
    bool arrowAllowed() const override { return false; }
    std::vector<int> asked;
};

TEST_F(PlayerTest, AGateRefusesRequestsAndKeepsTheLastHealthPoint) {
    RefusingGate gate;
    SetPlayerGate(&gate);
    const Vector2D up(0.0f, 120.0f);
    RaisePlayerEvent(2, &up);
    RaisePlayerEvent(7, nullptr);
    EXPECT_EQ(body().arm(2).state(), Arm::kIdle) << "the shot was refused";
    EXPECT_EQ(gate.asked, (std::vector<int>{2, 7}));
    for (int hit = 0; hit < 6; ++hit) {
        hitFrom(kStartX, kStartY - 60.0f);
        live(3.05);
    }
    EXPECT_EQ(g_player->getHealth(), 1);
    EXPECT_FALSE(g_player->hasDied());
    EXPECT_EQ(g_menus->GameState, 8);
    device.reset();
    g_graphics->render();
    EXPECT_EQ(device.draws().size(), 3u) << "no arrow while the lesson hides it";
}

// The hero going (dead, at the goal, back to the menu) takes the star and its
// arms out of the world at once, with their lines and the focus on the star.
TEST_F(PlayerTest, DestroyingThePlayerTakesTheStarOutOfTheWorld) {
    Physics world;
    Physics* const saved = g_physics;
    g_physics = &world;
    StarFish& star = body();
    world.addBody(&star);
    for (int i = 0; i < StarFish::kArms; ++i)
        world.addBody(&star.arm(i));
    world.setFocus(star.centrePoint(), 800.0f, 40);
    world.rebuildActiveLines(true);
    ASSERT_FALSE(world.getActiveLines().empty());
    DestroyPlayer();
    EXPECT_TRUE(world.getBodies().empty());
    EXPECT_TRUE(world.getActiveLines().empty());
    EXPECT_EQ(world.getFocus(), nullptr);
    world.step(); // nothing left that could be stepped
    g_physics = saved;
}

// The hurt knock-back, unit(centre - source) x 10, is softened to a fifth when
// the hero already moves away from the source faster than 5 (momentum . k)
// and strengthened by half when it moves towards it faster than 2.
TEST_F(PlayerTest, KnockBackDependsOnHowTheHeroAlreadyMoves) {
    struct Case {
        float vx;     // every body point's velocity; the source is to the right
        float factor; // of (-10, 0)
    } cases[] = {{-2.0f, 0.2f}, {0.0f, 1.0f}, {2.0f, 1.5f}};
    for (const Case& c : cases) {
        DestroyPlayer();
        CreatePlayer(kStartX, kStartY, 11);
        for (int k = 0; k < StarFish::kArms; ++k)
            body().bodyPoint(k).setVelocity(c.vx, 0.0f);
        const float along = body().momentum().dot(Vector2D(-10.0f, 0.0f));
        if (c.factor < 1.0f) {
            ASSERT_GT(along, 5.0f) << c.vx;
        } else if (c.factor > 1.0f) {
            ASSERT_LT(along, -2.0f) << c.vx;
        }
        hitFrom(g_player->centreX() + 100.0f, g_player->centreY());
        for (int k = 0; k < StarFish::kArms; ++k) {
            const ControlPoint& p = body().bodyPoint(k);
            EXPECT_NEAR(p.getAcceleration().getX() * p.getMass(), -10.0f * c.factor, 1e-3f)
                << "velocity " << c.vx << " point " << k;
        }
    }
}

// The hero in a box of level lines 150 px above and to either side, without
// gravity, in a world of its own; shot arms grip the box.
class GripTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        saved_ = g_physics;
        g_physics = &world;
        const float x = kStartX;
        const float y = kStartY;
        box.addSegment(x - 200.0f, y + 150.0f, x + 200.0f, y + 150.0f); // ceiling, facing down
        box.addSegment(x + 150.0f, y - 200.0f, x + 150.0f, y + 200.0f); // right wall, facing left
        box.addSegment(x - 150.0f, y + 200.0f, x - 150.0f, y - 200.0f); // left wall, facing right
        world.addBody(&box);
        world.addBody(&body());
        for (int i = 0; i < StarFish::kArms; ++i)
            world.addBody(&body().arm(i));
        world.setFocus(body().centrePoint(), 800.0f, 40);
        world.rebuildActiveLines(true);
    }
    void TearDown() override {
        DestroyPlayer();
        g_physics = saved_;
        PlayerTest::TearDown();
    }
    // Shoots arm i and steps the world until it grips.
    void grip(int i) {
        body().shootArm(i);
        for (int step = 0; step < 200 && body().arm(i).state() == Arm::kShooting; ++step)
            world.step();
        ASSERT_EQ(body().arm(i).state(), Arm::kAttached) << "arm " << i;
    }

    Physics world;
    scenes::StaticLines box;

  private:
    Physics* saved_ = nullptr;
};

// Reeling toward the pointer: each gripping arm reels in when it points
// towards the pointer and out when away, at |l| x s, with l = unit(v) . unit(tip
// - centre) and s = 0 within 100 px, 0.004 d + 0.25 up to 250 px, 1.5 beyond.
TEST_F(GripTest, ReelingTowardThePointerFollowsTheDistanceAndTheArmsDirection) {
    grip(2);
    Arm& arm = body().arm(2);
    struct Case {
        float dy;    // the pointer straight above (+) or below (-) the centre
        int reel;    // -1 in, +1 out
        float speed; // s
    } cases[] = {{300.0f, -1, 1.5f},  {251.0f, -1, 1.5f},   {249.0f, -1, 1.246f},
                 {200.0f, -1, 1.05f}, {101.0f, -1, 0.654f}, {99.0f, -1, 0.0f},
                 {40.0f, -1, 0.0f},   {-300.0f, 1, 1.5f},   {-200.0f, 1, 1.05f}};
    for (const Case& c : cases) {
        const Vector2D centre = g_player->centre();
        const Vector2D v(0.0f, c.dy);
        const float l = v.unit().dot(arm.tip().getPosition().subtract(centre).unit());
        ASSERT_GT(std::fabs(l), 0.9f) << "the arm grips straight above";
        g_player->reelToward(centre.add(v));
        EXPECT_EQ(arm.reelDirection(), c.reel) << "pointer at " << c.dy;
        // Lengths go through the game's square root approximation: 0.5 px of
        // error is 0.002 of speed.
        EXPECT_NEAR(arm.reelSpeed(), std::fabs(l) * c.speed, 2e-3f) << "pointer at " << c.dy;
    }
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(body().arm(i).reelDirection(), 0) << "arm " << i << " grips nothing";
}

// With two arms gripping, the marked arm is the one on the far side from the
// aim, and letting go (request 13) lets go of it rather than the selected one.
TEST_F(GripTest, LettingGoLetsGoOfTheMarkedArmOnTheFarSide) {
    grip(1); // the right wall
    grip(3); // the left wall
    struct Case {
        Vector2D aim;
        int selected;
        int marked;
    } cases[] = {{{120.0f, 0.0f}, 1, 3}, {{-120.0f, 0.0f}, 3, 1}};
    for (const Case& c : cases) {
        RaisePlayerEvent(2, &c.aim);
        EXPECT_EQ(g_player->getSelectedArm(), c.selected) << c.aim.getX();
        EXPECT_EQ(g_player->getMarkedArm(), c.marked) << c.aim.getX();
    }
    RaisePlayerEvent(2, &cases[0].aim);
    RaisePlayerEvent(13, &cases[0].aim);
    EXPECT_EQ(body().arm(3).state(), Arm::kRetracting) << "the marked arm let go";
    EXPECT_EQ(body().arm(1).state(), Arm::kAttached) << "the selected arm still grips";
}

} // namespace
