/*
 * Checks that a tutorial prop picks its animation by frame index, that choosing the current index
 * again changes nothing, and that the object factory can build one from a type and a centre.
 */
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameObjects/obj_TutorialProp.h"
#include "tests/_LevelSpecific/lvl_LevelFixture.h"

namespace {

using TutorialPropTest = WorldFixture;

TEST_F(TutorialPropTest, SetFrameChoosesTheAnimationByIndex) {
    TutorialProp prop(300.0f, 200.0f, 125.0f, 120.0f);
    EXPECT_EQ(prop.getType(), TutorialProp::kType);
    EXPECT_EQ(prop.getFrame(), 0);
    const std::string first = prop.getAnim().getAnimationName();
    prop.setFrame(1);
    EXPECT_EQ(prop.getFrame(), 1);
    // Names are compared with each other, not with fixed text, so renaming an animation does not
    // break the test.
    EXPECT_NE(prop.getAnim().getAnimationName(), first);
    prop.setFrame(0);
    EXPECT_EQ(prop.getAnim().getAnimationName(), first);
}

TEST_F(TutorialPropTest, TheSameFrameAgainDoesNotRestartTheAnimation) {
    TutorialProp prop(0.0f, 0.0f, 125.0f, 120.0f);
    prop.setFrame(1);
    // One step is enough to finish this animation; a restart would clear the finished state, which
    // makes it visible below.
    prop.getAnim().nextFrame(); // past the last frame: finished
    ASSERT_TRUE(prop.getAnim().isFinished());
    prop.setFrame(1);
    EXPECT_TRUE(prop.getAnim().isFinished()) << "choosing it again would have restarted it";
    prop.setFrame(0);
    EXPECT_FALSE(prop.getAnim().isFinished());
}

TEST_F(TutorialPropTest, TheFactoryMakesItAtItsCentre) {
    Object* o = g_objectFactory->create(TutorialProp::kType, 40.0f, 50.0f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getType(), TutorialProp::kType);
    EXPECT_EQ(o->getX(), 40.0f);
    EXPECT_EQ(o->getWidth(), 125.0f);
    EXPECT_EQ(o->getHeight(), 120.0f);
}

} // namespace
