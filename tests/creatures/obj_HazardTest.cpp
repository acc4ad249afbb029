#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Block.h"
#include "_GameObjects/obj_Blowfish.h"
#include "_GameObjects/obj_Jellyfish.h"
#include "_GameObjects/obj_Mine.h"
#include "tests/creatures/cr_HazardWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Blowfish centred at (1000, 300).
constexpr float kFishX = 1000.0f;
constexpr float kFishY = 300.0f;

class BlowfishTest : public HazardWorld {
  protected:
    Blowfish& makeFish() {
        fish = static_cast<Blowfish*>(place(Blowfish::kType, kFishX - 100.0f, kFishY + 100.0f));
        EXPECT_NE(fish, nullptr);
        return *fish;
    }
    // The hero `d` to the right of the fish's current centre.
    void heroAt(float d) { putHero(fish->getX() + d, fish->getY()); }
    Blowfish* fish = nullptr;
};

TEST_F(BlowfishTest, HeroBetween300And360DoesNotWakeAnIdleFish) {
    Blowfish& f = makeFish();
    for (int i = 0; i < 40; ++i) {
        heroAt(330.0f);
        objectFrame();
    }
    EXPECT_EQ(f.getState(), Blowfish::kIdle);
    EXPECT_EQ(f.getWidth(), 200.0f);
    heroAt(290.0f);
    objectFrame();
    EXPECT_EQ(f.getState(), Blowfish::kInflated);
    EXPECT_EQ(f.getAnim().getAnimationName(), "BlowfishExpand");
    // Once inflated it stays so until the hero is beyond 360.
    for (int i = 0; i < 40; ++i) {
        heroAt(350.0f);
        objectFrame();
        ASSERT_EQ(f.getState(), Blowfish::kInflated) << "frame " << i;
    }
    EXPECT_EQ(f.getWidth(), 300.0f);
    heroAt(370.0f);
    objectFrame();
    EXPECT_EQ(f.getState(), Blowfish::kDeflating);
    EXPECT_EQ(f.getAnim().getAnimationName(), "BlowfishShrink");
}

// Grows by 10 and shrinks by 5 and stays within 200..300 however the hero
// comes and goes. Leaving for one frame and coming back turns it round at
// 295, where a full step of 10 would overshoot.
TEST_F(BlowfishTest, SizeMovesInStepsAndStaysInRange) {
    Blowfish& f = makeFish();
    // Hero distance per stretch of frames: near, far, near again briefly...
    const std::vector<std::pair<float, int>> script = {
        {100.0f, 15}, {500.0f, 1}, {100.0f, 5},  {500.0f, 2}, {100.0f, 3},
        {500.0f, 4},  {100.0f, 7}, {500.0f, 30}, {100.0f, 2}, {500.0f, 40}};
    std::vector<float> sizes = {f.getWidth()};
    for (const auto& [d, frames] : script)
        for (int i = 0; i < frames; ++i) {
            heroAt(d);
            objectFrame();
            sizes.push_back(f.getWidth());
            ASSERT_EQ(f.getWidth(), f.getHeight());
        }
    bool reachedTop = false;
    for (size_t i = 1; i < sizes.size(); ++i) {
        const float step = sizes[i] - sizes[i - 1];
        ASSERT_GE(sizes[i], 200.0f) << "frame " << i;
        ASSERT_LE(sizes[i], 300.0f) << "frame " << i;
        const bool clampedGrow = sizes[i] == 300.0f && step > 0.0f && step < 10.0f;
        ASSERT_TRUE(step == 0.0f || step == 10.0f || step == -5.0f || clampedGrow)
            << "frame " << i << " step " << step;
        reachedTop = reachedTop || sizes[i] == 300.0f;
    }
    EXPECT_TRUE(reachedTop);
    EXPECT_EQ(sizes.back(), 200.0f);
}

// The outline is rebuilt for the current size: grown to 300 the side points
// stand a = 0.3 (300 - 200) = 30 further out than at rest.
TEST_F(BlowfishTest, OutlineGrowsWithTheFish) {
    Blowfish& f = makeFish();
    heroAt(1000.0f);
    objectFrame();
    const float restSpan =
        f.getPoints()[2].getPosition().getX() - f.getPoints()[0].getPosition().getX();
    EXPECT_NEAR(restSpan, 200.0f - 180.0f, 0.01f);
    for (int i = 0; i < 15; ++i) {
        heroAt(100.0f);
        objectFrame();
    }
    const float span =
        f.getPoints()[2].getPosition().getX() - f.getPoints()[0].getPosition().getX();
    EXPECT_NEAR(span, 300.0f - 180.0f + 60.0f, 0.01f);
}

class JellyfishTest : public HazardWorld {
  protected:
    Jellyfish& makeJelly() {
        jelly = static_cast<Jellyfish*>(place(Jellyfish::kType, 925.0f, 375.0f));
        EXPECT_NE(jelly, nullptr);
        putHero(0.0f, 2000.0f);
        return *jelly;
    }
    // A seed whose first draw does (or does not) stall the jellyfish.
    static unsigned seedWhoseFirstDraw(bool stalls) {
        for (unsigned s = 1;; ++s) {
            SeedGameRand(s);
            if ((GameRand() % 100 >= Jellyfish::kStallFrom) == stalls) return s;
        }
    }
    Jellyfish* jelly = nullptr;
};

TEST_F(JellyfishTest, StalledFrameNeitherMovesNorAnimatesButStillHurts) {
    Jellyfish& j = makeJelly();
    for (bool stalls : {true, false}) {
        SCOPED_TRACE(stalls ? "stalled" : "moving");
        const float y = j.getY();
        const int before = hurts();
        clock.advanceSeconds(5.0); // any frame due would be shown
        const FrameRect frame = j.frameRect();
        j.onHit(nullptr);
        SeedGameRand(seedWhoseFirstDraw(stalls));
        j.update();
        EXPECT_EQ(hurts(), before + 1);
        EXPECT_EQ(j.getY() == y, stalls);
        const FrameRect now = j.frameRect();
        EXPECT_EQ(now.u0 == frame.u0 && now.v0 == frame.v0, stalls);
    }
}

TEST_F(JellyfishTest, StallsOnAboutTwelveFramesInAHundred) {
    Jellyfish& j = makeJelly();
    int stalled = 0;
    for (int i = 0; i < 2000; ++i) {
        const float y = j.getY();
        objectFrame();
        stalled += j.getY() == y ? 1 : 0;
    }
    EXPECT_NEAR(stalled, 240, 60);
}

// Swinging around home the jellyfish goes rising, turning down, sinking,
// turning up, rising..., its outline spread wide only while it sinks.
TEST_F(JellyfishTest, PhasesFollowTheSwingAndChangeTheOutline) {
    Jellyfish& j = makeJelly();
    std::vector<int> phases = {j.getPhase()};
    for (int i = 0; i < 3000; ++i) {
        objectFrame();
        if (j.getPhase() != phases.back()) phases.push_back(j.getPhase());
        const float halfSpan = j.getPoints()[3].getPosition().getX() - j.getX();
        const bool sinkingShape =
            j.getPhase() == Jellyfish::kSinking || j.getPhase() == Jellyfish::kTurningDown;
        ASSERT_NEAR(halfSpan, sinkingShape ? 75.0f - 10.0f : 37.5f - 10.0f, 0.5f)
            << "phase " << j.getPhase() << " frame " << i;
    }
    ASSERT_GE(phases.size(), 5u);
    const int cycle[] = {Jellyfish::kRising, Jellyfish::kTurningDown, Jellyfish::kSinking,
                         Jellyfish::kTurningUp};
    for (size_t i = 0; i < phases.size(); ++i)
        EXPECT_EQ(phases[i], cycle[i % 4]) << i;
}

class MineTest : public HazardWorld {};

// The hero falls onto a mine: it explodes once, hurts once, plays its sound
// once and leaves the physics world, however long the hero stays on it.
TEST_F(MineTest, ExplodesOnceAndHurtsOnce) {
    Mine* mine = static_cast<Mine*>(place(Mine::kType, kHeroX - 175.0f, 180.0f + 175.0f));
    ASSERT_NE(mine, nullptr);
    world.setGravity(Vector2D(0.0f, -0.05f));
    world.rebuildActiveLines(true);
    int frames = 0;
    while (hurts() == 0 && frames < 600) {
        frame();
        ++frames;
    }
    ASSERT_EQ(hurts(), 1) << "the hero never touched the mine";
    EXPECT_FLOAT_EQ(raised[0].at.getX(), mine->getX());
    EXPECT_EQ(mine->getState(), Mine::kExploded);
    EXPECT_EQ(mine->getAnim().getAnimationName(), "Boom");
    EXPECT_EQ(soundsPlaying(Mine::kExplosionSound), 1);
    const auto& bodies = world.getBodies();
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), mine), 0);
    // Its outline left the collision tests with it, not at the next rebuild.
    int count = 0;
    Line** outline = mine->getLines(count);
    const auto& active = world.getActiveLines();
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(std::count(active.begin(), active.end(), outline[k]), 0) << "line " << k;
    const float x = mine->getX();
    const float y = mine->getY();
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_EQ(hurts(), 1);
    EXPECT_EQ(soundsPlaying(Mine::kExplosionSound), 1);
    EXPECT_EQ(mine->getX(), x);
    EXPECT_EQ(mine->getY(), y);
}

// A creature the factory deletes (its level is left) leaves the world first:
// the world keeps no pointer to it or to its lines.
TEST_F(MineTest, DeletedCreatureLeavesTheWorld) {
    Mine* mine = static_cast<Mine*>(place(Mine::kType, kHeroX + 60.0f, kHeroY + 60.0f));
    ASSERT_NE(mine, nullptr);
    world.rebuildActiveLines(true);
    int count = 0;
    Line** table = mine->getLines(count);
    const std::vector<const Line*> outline(table, table + count);
    ASSERT_GT(count, 0);
    g_objectFactory->scheduleDestroy(mine);
    objectFrame();
    const auto& bodies = world.getBodies();
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), static_cast<PhysicsObject*>(mine)), 0);
    for (const Line* l : world.getActiveLines())
        EXPECT_EQ(std::count(outline.begin(), outline.end(), l), 0);
    // And the world steps on safely.
    for (int i = 0; i < 5; ++i)
        frame();
}

TEST_F(MineTest, ArmedMineBobsAroundItsHome) {
    Mine* mine = static_cast<Mine*>(place(Mine::kType, 2000.0f, 2000.0f));
    const float homeY = mine->getHome().getY();
    float high = homeY;
    float low = homeY;
    for (int i = 0; i < 1000; ++i) {
        objectFrame();
        high = std::max(high, mine->getY());
        low = std::min(low, mine->getY());
    }
    EXPECT_EQ(hurts(), 0);
    EXPECT_GT(high - homeY, 5.0f);
    EXPECT_GT(homeY - low, 5.0f);
    EXPECT_NEAR(mine->getX(), mine->getHome().getX(), 0.001f);
}

class BlockTest : public HazardWorld {};

TEST_F(BlockTest, SizeFromSpecOrOneTileWithInsetOutline) {
    struct Case {
        bool withSize;
        float w, h;
    };
    for (const Case c : {Case{false, 64, 64}, Case{true, 192, 128}}) {
        Vector2D size(c.w, c.h);
        Object* b = place(Block::kType, 100.0f, 500.0f, c.withSize ? &size : nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getWidth(), c.w);
        EXPECT_EQ(b->getHeight(), c.h);
        EXPECT_FLOAT_EQ(b->getX(), 100.0f + c.w / 2);
        ASSERT_EQ(b->getCount(), 4);
        const ControlPoint* p = b->getPoints();
        EXPECT_FLOAT_EQ(p[0].getPosition().getX(), 113.0f);
        EXPECT_FLOAT_EQ(p[0].getPosition().getY(), 487.0f);
        EXPECT_FLOAT_EQ(p[2].getPosition().getX(), 100.0f + c.w - 13.0f);
        EXPECT_FLOAT_EQ(p[2].getPosition().getY(), 500.0f - c.h + 13.0f);
    }
}

TEST(BlockOutline, SidesRoundUpToWholeTiles) {
    const float cases[][2] = {{64, 64},      {128, 128}, {65, 128}, {100, 128},
                              {127.5f, 128}, {1, 64},    {0, 64},   {-30, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(Block::outlineSide(c[0]), c[1]) << c[0];
}

TEST_F(BlockTest, HurtsWhenTouchedAndNeverMoves) {
    Object* b = place(Block::kType, 100.0f, 500.0f);
    for (int i = 0; i < 3; ++i) {
        b->onHit(nullptr);
        objectFrame();
    }
    objectFrame();
    EXPECT_EQ(hurts(), 3);
    EXPECT_FLOAT_EQ(b->getX(), 132.0f);
    EXPECT_FLOAT_EQ(b->getY(), 468.0f);
}

} // namespace
