/*
 * Sets up particle effects from small configurations, runs their update passes and checks the
 * particles themselves or the draw calls kept by a recording device. Spawning and respawning take
 * numbers from the game's one random generator, so the seed and the order of the draws decide
 * where each particle goes. Tests that compare two runs therefore seed again before each run and
 * finish the first before starting the second. The fixture supplies the graphics and a camera at
 * (512, 384), which the drawing and the camera-following fields need.
 */
#include "_Graphics/gfx_ParticleEffect.h"
#include "_GameEngine/game_Random.h"

#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Physics/phy_Vector2D.h"
#include "platform/plt_RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const kSolidPng = "tests/_Graphics/fixtures/solid.png";

class ParticleEffectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.initDevice());
        g.createCamera(512.0f, 384.0f, -1.0f, 0.0f);
        g_graphics = &g;
        SeedGameRand(12345);
    }
    // The hero hooks and g_graphics outlive the fixture. Left set, they would give later tests
    // another hero position and a pointer to a destroyed Graphics.
    void TearDown() override {
        ParticleEffect::setHeroPoint(nullptr);
        Object::setHeroLocator(nullptr);
        g_graphics = nullptr;
    }
    // A field 800 wide and 600 high whose particles rise slowly. Capacity and batch equal the
    // count, so the tests deal with one full batch; they then change single fields as they need.
    static ParticleConfig area(int kind, uint32_t count) {
        ParticleConfig c;
        c.kind = kind;
        c.pointSize = 4.0f;
        c.texture = kSolidPng;
        c.count = count;
        c.minX = 100.0f;
        c.maxX = 900.0f;
        c.minY = 100.0f;
        c.maxY = 700.0f;
        c.vxMin = -0.5f;
        c.vxMax = 0.5f;
        c.vyMin = 0.5f;
        c.vyMax = 1.0f;
        c.capacity = c.batch = count;
        return c;
    }
    // A burst takes minX and minY as its origin when no hero point or hero locator is installed.
    // The velocity range is the same on both sides of zero, so particles leave in all directions.
    static ParticleConfig burst(float radius) {
        ParticleConfig c = area(2, 64);
        c.minX = 300.0f;
        c.minY = 200.0f;
        c.vxMin = -1.0f;
        c.vxMax = 1.0f;
        c.vyMin = -1.0f;
        c.vyMax = 1.0f;
        c.radius = radius;
        return c;
    }

    // Declared before g, which holds its address, so the device is built first and destroyed last.
    plt::RecordingRenderDevice device;
    Graphics g{&device};
    ParticleEffect effect;
};

TEST_F(ParticleEffectTest, SetupSpawnsEveryParticleInsideTheArea) {
    effect.setup(area(0, 200));
    ASSERT_EQ(effect.particleCount(), 200u);
    EXPECT_TRUE(effect.hasTexture());
    for (const Particle& p : effect.particles()) {
        EXPECT_GE(p.x, 100.0f);
        // The upper bound is excluded because a spawn adds a remainder to the minimum: with a
        // width of 800 the largest x is 100 + 799 = 899.
        EXPECT_LT(p.x, 900.0f);
        EXPECT_GE(p.y, 100.0f);
        EXPECT_LT(p.y, 700.0f);
        EXPECT_GE(p.vx, -0.5f);
        EXPECT_LT(p.vx, 0.5f);
        EXPECT_TRUE(p.visible);
        EXPECT_EQ(p.alpha, 1.0f);
    }
}

TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameSwarm) {
    for (int kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        ParticleEffect a;
        ParticleEffect b;
        // The first effect makes all its draws, spawns and updates alike, before the seed is set
        // again. Interleaving the two would share one sequence between them and the swarms would
        // differ.
        SeedGameRand(99);
        a.setup(area(kind, 50));
        for (int i = 0; i < 30; ++i)
            a.update();
        SeedGameRand(99);
        b.setup(area(kind, 50));
        for (int i = 0; i < 30; ++i)
            b.update();
        for (size_t i = 0; i < 50; ++i) {
            EXPECT_EQ(a.particles()[i].x, b.particles()[i].x);
            EXPECT_EQ(a.particles()[i].y, b.particles()[i].y);
        }
    }
}

// The draws of a spawn come in the order x, y, vx, vy.
TEST_F(ParticleEffectTest, ASpawnDrawsPositionThenVelocity) {
    // Takes the four numbers in advance, then seeds again so that the spawn receives the same
    // four.
    SeedGameRand(4);
    const int rx = GameRand();
    const int ry = GameRand();
    const int rvx = GameRand();
    const int rvy = GameRand();
    SeedGameRand(4);
    effect.setup(area(0, 1));
    const Particle& p = effect.particles()[0];
    // Positions step in whole units and velocities in hundredths. A draw of 1234 would give x =
    // 100 + 434 = 534, and as vx it would give -0.5 + 0.34 = -0.16.
    EXPECT_EQ(p.x, 100.0f + static_cast<float>(rx % 800));
    EXPECT_EQ(p.y, 100.0f + static_cast<float>(ry % 600));
    EXPECT_FLOAT_EQ(p.vx, -0.5f + static_cast<float>(rvx % 100) * 0.01f);
    EXPECT_FLOAT_EQ(p.vy, 0.5f + static_cast<float>(rvy % 50) * 0.01f);
}

TEST_F(ParticleEffectTest, EqualVelocityBoundsGiveThatExactSpeed) {
    // Equal bounds leave a range of zero, which must not be used as a divisor for the remainder.
    // Kind 2 is left out because a burst scales its direction to unit length and so does not keep
    // the given speed.
    for (int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        ParticleConfig c = area(kind, 40);
        c.vxMin = c.vxMax = 0.75f;
        c.vyMin = c.vyMax = -1.25f;
        ParticleEffect e;
        e.setup(c);
        for (const Particle& p : e.particles()) {
            EXPECT_EQ(p.vx, 0.75f);
            EXPECT_EQ(p.vy, -1.25f);
        }
    }
}

TEST_F(ParticleEffectTest, ABurstParticleMovesOneUnitPerPass) {
    effect.setup(burst(2000.0f)); // far enough that no particle returns this pass
    // A copy, since update moves the particles in place.
    std::vector<Particle> before = effect.particles();
    effect.update();
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& p = effect.particles()[i];
        const float dx = p.x - before[i].x;
        const float dy = p.y - before[i].y;
        // The direction is made unit length with the game's approximate root.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0f, 2e-3f) << i;
    }
}

TEST_F(ParticleEffectTest, ABurstOfRadiusZeroStaysAtTheOrigin) {
    // With radius 0 any step leads outside the burst, so each pass has to put the particles back
    // on the origin. The first round of checks sees them as spawned.
    effect.setup(burst(0.0f));
    for (int frame = 0; frame < 5; ++frame) {
        for (const Particle& p : effect.particles()) {
            EXPECT_EQ(p.x, 300.0f);
            EXPECT_EQ(p.y, 200.0f);
        }
        effect.update();
    }
}

TEST_F(ParticleEffectTest, ABurstFollowsTheHeroPointItNames) {
    // Puts the number it is asked for into x, so the result shows which point the burst named:
    // subMode 2 gives 1002. Radius 0 keeps the particles exactly on that point.
    ParticleEffect::setHeroPoint([](int which, float& x, float& y) {
        x = 1000.0f + static_cast<float>(which);
        y = 50.0f;
        return true;
    });
    ParticleConfig c = burst(0.0f);
    c.subMode = 2;
    effect.setup(c);
    effect.update();
    for (const Particle& p : effect.particles()) {
        EXPECT_EQ(p.x, 1002.0f);
        EXPECT_EQ(p.y, 50.0f);
    }
}

TEST_F(ParticleEffectTest, WithoutHeroPointsABurstStartsAtTheHeroCentre) {
    // The locator's centre takes precedence over the configured origin (300, 200).
    Object::setHeroLocator([](Vector2D& centre) {
        centre = Vector2D(700.0f, 80.0f);
        return true;
    });
    effect.setup(burst(0.0f));
    effect.update();
    for (const Particle& p : effect.particles()) {
        EXPECT_EQ(p.x, 700.0f);
        EXPECT_EQ(p.y, 80.0f);
    }
}

TEST_F(ParticleEffectTest, AnAreaOfNoWidthDoesNotDivideByZero) {
    ParticleConfig c = area(0, 20);
    // A width of 0 and a height of half a unit both come to zero whole units, the divisor a spawn
    // would use.
    c.maxX = c.minX;
    c.maxY = c.minY + 0.5f;
    effect.setup(c);
    for (int i = 0; i < 50; ++i)
        effect.update();
    for (const Particle& p : effect.particles())
        EXPECT_TRUE(std::isfinite(p.x));
    ParticleConfig s = area(3, 20);
    s.minX = s.maxX = 400.0f;
    s.subMode = 3;
    ParticleEffect stream;
    stream.setup(s);
    for (const Particle& p : stream.particles())
        EXPECT_EQ(p.x, 400.0f);
}

TEST_F(ParticleEffectTest, AFieldFollowingTheCameraKeepsItsParticlesAroundTheView) {
    ParticleConfig c = area(0, 100);
    // The configured area is replaced by one around the camera, 612 to each side: at x = 512 it
    // starts at -100.
    c.followCamera = true;
    // All drift left at 3 a pass, so crossing the area of 1224 takes 408 passes.
    c.vxMin = c.vxMax = -3.0f;
    c.vyMin = c.vyMax = 0.0f;
    effect.setup(c);
    EXPECT_EQ(effect.config().minX, 512.0f - 612.0f);
    // The jump leaves the whole swarm far to the left of the new area, which runs from 4388 to
    // 5612, so the particles have to wrap to catch up.
    g.getCamera()->setX(5000.0f);
    for (int i = 0; i < 400; ++i)
        effect.update();
    EXPECT_EQ(effect.config().minX, 5000.0f - 612.0f);
    // Every particle has come round to the new view at least once, and as
    // each waits only a few dozen passes beyond the left edge before it
    // wraps, nearly all are inside the area at any time.
    int inside = 0;
    for (const Particle& p : effect.particles()) {
        EXPECT_GT(p.x, 3000.0f);
        EXPECT_LE(p.x, 5000.0f + 612.0f + 1.0f);
        if (p.x >= 5000.0f - 612.0f) ++inside;
    }
    EXPECT_GE(inside, 80);
}

TEST_F(ParticleEffectTest, AStreamRespawnsNearItsEnd) {
    ParticleConfig c = area(3, 30);
    c.minY = 0.0f;
    c.maxY = 200.0f;
    c.vxMin = c.vxMax = 0.0f;
    c.vyMin = c.vyMax = 2.0f;
    effect.setup(c);
    // 500 passes at 2 each make 1000 units, five times the run of 200, so without respawning the
    // particles would end far above the limit checked below.
    for (int i = 0; i < 500; ++i)
        effect.update();
    // Rising at 2 a pass, a particle is sent back at random once above 100;
    // none gets far past the top of its run.
    for (const Particle& p : effect.particles())
        EXPECT_LT(p.y, 400.0f);
}

// A stream that stays put is moved by a loop of its own; one that follows a
// camera standing still, over the same area, takes the general path. Both
// must move every particle to the same bits with the same draws, in each
// direction, respawns and strays included.
TEST_F(ParticleEffectTest, AStreamThatStaysPutMovesAsOneFollowingAStillCamera) {
    for (int direction = 0; direction <= 3; ++direction) {
        ParticleConfig c = area(3, 200);
        c.subMode = direction;
        // The area a camera at (512, 384) gives: its view and a margin.
        c.minX = 512.0f - 612.0f;
        c.maxX = 512.0f + 612.0f;
        c.minY = 384.0f - 484.0f;
        c.maxY = 384.0f + 484.0f;
        // Directions 0 and 1 run up and down, 2 and 3 right and left. The speed along the run is 3
        // to 9 a pass with its sign set by the direction; across it, up to 1.5 either way lets
        // particles stray over the sides.
        c.vxMin = direction <= 1 ? -1.5f : (direction == 2 ? 3.0f : -9.0f);
        c.vxMax = direction <= 1 ? 1.5f : (direction == 2 ? 9.0f : -3.0f);
        c.vyMin = direction >= 2 ? -1.5f : (direction == 0 ? 3.0f : -9.0f);
        c.vyMax = direction >= 2 ? 1.5f : (direction == 0 ? 9.0f : -3.0f);
        std::vector<std::vector<float>> swarms;
        std::vector<int> after;
        for (const bool follow : {false, true}) {
            SeedGameRand(777);
            ParticleEffect stream;
            c.followCamera = follow;
            stream.setup(c);
            for (int i = 0; i < 300; ++i)
                stream.update();
            std::vector<float> bits;
            for (const Particle& p : stream.particles())
                bits.insert(bits.end(), {p.x, p.y, p.vx, p.vy});
            swarms.push_back(bits);
            // The next random number after the run. If one path had drawn more or fewer numbers
            // than the other, these would differ even where the swarms agree.
            after.push_back(GameRand());
        }
        EXPECT_EQ(swarms[0], swarms[1]) << "direction " << direction;
        EXPECT_EQ(after[0], after[1]) << "direction " << direction;
    }
}

TEST_F(ParticleEffectTest, AllParticlesAreDrawnInOneCallAsSquaresOnTheirPoints) {
    ParticleConfig c = area(0, 512);
    c.capacity = c.batch = 512;
    effect.setup(c);
    // Hidden particles are left out of the vertices, so 511 remain with two triangles each.
    // Particle 7 comes after particles 0 and 3, so their places in the list, 0 and 18, do not
    // shift.
    effect.particles()[7].visible = false;
    effect.particles()[3].red = 0.5f;
    g.setCameraTransforms();
    effect.draw();
    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    const auto& v = draws[0]->vertices;
    ASSERT_EQ(v.size(), 511u * 6u);
    // Point size 4 on a screen 768 high comes to about 9.71 pixels.
    const float size = 768.0f * 4.0f * std::sqrt(1.0f / 100000.0f);
    // Particle 0: with the camera at (512, 384) world and screen agree up to the flip of y.
    const Particle& p0 = effect.particles()[0];
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t k = 0; k < 6; ++k) {
        minX = std::min(minX, v[k].x);
        maxX = std::max(maxX, v[k].x);
        minY = std::min(minY, v[k].y);
        maxY = std::max(maxY, v[k].y);
    }
    EXPECT_NEAR(maxX - minX, size, 1e-3f);
    EXPECT_NEAR(maxY - minY, size, 1e-3f);
    EXPECT_NEAR((minX + maxX) / 2.0f, p0.x, 1e-2f);
    EXPECT_NEAR((minY + maxY) / 2.0f, 768.0f - p0.y, 1e-2f);
    // Half of 255 is 127.5, and the fraction is cut off.
    EXPECT_EQ(v[3 * 6].r, 127);
    EXPECT_EQ(v[3 * 6].g, 255);
}

TEST_F(ParticleEffectTest, ASpriteHasTheSameSizeAtAnyDepth) {
    ParticleConfig c = area(0, 1);
    effect.setup(c);
    g.setCameraTransforms();
    // The width must still be about 9.71 pixels with the particle moved away from depth 0.
    effect.particles()[0].z = 3.0f;
    effect.draw();
    const auto& v = device.draws().at(0)->vertices;
    EXPECT_NEAR(v[1].x - v[0].x, 768.0f * 4.0f * std::sqrt(1.0f / 100000.0f), 1e-3f);
}

TEST_F(ParticleEffectTest, AnEffectWhoseImageIsMissingDrawsNothing) {
    ParticleConfig c = area(0, 10);
    // Setup still fills the swarm when the image cannot be loaded; only the drawing is left out.
    c.texture = "no/such/bubble.png";
    effect.setup(c);
    EXPECT_FALSE(effect.hasTexture());
    g.setCameraTransforms();
    effect.draw();
    EXPECT_TRUE(device.draws().empty());
    EXPECT_EQ(effect.particleCount(), 10u); // it still moves
}

} // namespace
