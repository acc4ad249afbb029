#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/_Physics/phy_Scenes.h"

namespace {

constexpr int kSteps = 2000;
// The state after kSteps of the scene, the same in every build type: the build
// turns off fused multiply-add contraction, and x86-64 floats carry no excess
// precision. A change here means the physics changed (or the scene did).
constexpr uint64_t kExpectedHash = 0x9d088d7c3c6800b0ull;
// The real hero: settles on the floor, grips the ceiling, reels in, lets go,
// jumps and shoots again, among 200 level lines.
constexpr uint64_t kExpectedHeroHash = 0xef7eb7884ea3b85eull;

uint64_t run(scenes::Scene& scene) {
    for (int i = 0; i < kSteps; ++i)
        scene.world.step();
    return scene.hash();
}

TEST(DeterminismTest, FixedSceneGivesTheStoredHash) {
    auto first = scenes::makeDeterminismScene();
    auto second = scenes::makeDeterminismScene();
    const uint64_t h1 = run(*first);
    const uint64_t h2 = run(*second);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(h1, kExpectedHash) << std::hex << "got 0x" << h1;
}

// Drives the hero through its arm states; the same calls in every run.
uint64_t runHero(scenes::Scene& scene) {
    StarFish& star = *scene.star;
    star.installContactHooks(); // the contact signals go to the hero being run
    for (int i = 0; i < kSteps; ++i) {
        if (i < 100) star.arm(2).reelIn();
        if (i == 400) star.retractArm(2);
        if (i == 700) star.jump(Vector2D(20.0f, 30.0f));
        if (i == 900) star.shootArm(1);
        if (i == 1300) star.pushAll(0.02f, 0.0f);
        scene.world.step();
    }
    return scene.hash();
}

TEST(DeterminismTest, HeroSceneGivesTheStoredHash) {
    auto first = scenes::makeHeroScene(true);
    ASSERT_EQ(first->star->arm(2).state(), Arm::kAttached);
    auto second = scenes::makeHeroScene(true);
    const uint64_t h1 = runHero(*first);
    const uint64_t h2 = runHero(*second);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(h1, kExpectedHeroHash) << std::hex << "got 0x" << h1;
    for (int k = 0; k < StarFish::kArms; ++k) {
        const Vector2D p = first->star->bodyPoint(k).getPosition();
        ASSERT_TRUE(std::isfinite(p.getX()) && std::isfinite(p.getY()));
        // Still between the floor and the ceiling.
        EXPECT_GT(p.getY(), -1.0f);
        EXPECT_LT(p.getY(), 221.0f);
    }
}

TEST(DeterminismTest, SceneStaysFiniteAndSettlesInTheValley) {
    auto scene = scenes::makeDeterminismScene();
    run(*scene);
    float lowest = 1e9f;
    for (const ControlPoint& p : scene->body.points()) {
        ASSERT_TRUE(std::isfinite(p.getPosition().getX()));
        ASSERT_TRUE(std::isfinite(p.getPosition().getY()));
        ASSERT_TRUE(std::isfinite(p.getVelocity().getX()));
        lowest = std::min(lowest, p.getPosition().getY());
        // The valley floor is y = |x| * 0.4; nothing lies more than a few pixels below it.
        EXPECT_GT(p.getPosition().getY(), std::fabs(p.getPosition().getX()) * 0.4f - 3.0f);
    }
    EXPECT_LT(lowest, 60.0f); // it fell from 200
    EXPECT_GT(scene->outlines[0]->hits() + scene->body.hits(), 0);
}

} // namespace
