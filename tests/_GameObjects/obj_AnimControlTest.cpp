/*
 * Exercises AnimControl, which plays the animations a Lua script declares for a kind of object.
 * Loading fills the caller's list the first time, and later controllers of that kind reuse it,
 * while each keeps its own animation, frame and timing. A shared store points at the lists, so
 * FreeAnimationStore has to run before a list is destroyed. Time comes from a manual clock and
 * takes effect through update(); the texture coordinates of the current frame show which one is
 * playing.
 */
#include "_GameObjects/obj_AnimControl.h"
#include "_GameEngine/game_Random.h"

#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_ScriptError.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Services.h"
#include "tests/_Graphics/gfx_TestScripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A kind whose type id the controller may look at (6 is the manatee).
class Owner final : public Object {
  public:
    explicit Owner(int type) : Object(0, 0, 10, 10, 0), type_(type) {}
    int getType() const override { return type_; }

  private:
    int type_;
};

class AnimControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = plt::services().clock;
        plt::services().clock = &clock;
        // With the counter at 50, a controller that measured from zero instead of from its own
        // start would change its first frame at once.
        clock.advanceSeconds(50.0);
    }
    void TearDown() override {
        // The store points at these lists; free it while they still exist.
        FreeAnimationStore();
        plt::services().clock = saved_;
    }
    void load(AnimControl& c, int kind, AnimationList& list,
              const std::string& animations = kFixtureAnimations) {
        c.loadAnimations(kind, list, animations, kFixtureTextures);
    }
    // Runs the controller's per-frame update every 10 ms for `seconds`.
    void play(AnimControl& c, double seconds) {
        // The 1e-9 margin absorbs the rounding of repeated additions: ten times 0.01 falls just
        // short of 0.1, and without the margin play(c, 0.1) would run an eleventh update.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.01) {
            clock.advanceSeconds(0.01);
            c.update();
        }
    }

    plt::ManualClock clock;
    plt::Clock* saved_ = nullptr;
    // The lists belong to the fixture because the store keeps pointing at them after a test body
    // ends, until TearDown frees it.
    AnimationList sharks;
    AnimationList booms;
    AnimationList none;
    AnimationList empty;
};

TEST_F(AnimControlTest, ASecondObjectOfAKindDoesNotRunTheScriptAgain) {
    AnimControl first;
    load(first, 1, sharks);
    ASSERT_EQ(sharks.size(), 3u);
    // Moves the first controller off its starting animation, so that a choice shared through the
    // list would show up in the second one.
    first.setAnimation("Boom");
    AnimControl second;
    // A broken script path shows that nothing is run for a filled list.
    second.loadAnimations(1, sharks, "tests/no_such_script.lua", "tests/no_such_script.lua");
    EXPECT_EQ(sharks.size(), 3u);
    EXPECT_EQ(second.getAnimationName(), "SharkSwim");
    EXPECT_EQ(second.getTextureName(), "Shark");
    const FrameRect f = second.getFrame();
    EXPECT_EQ(f.u0, 0.0f);
    EXPECT_EQ(f.u1, 0.5f);
    EXPECT_EQ(f.v1, 0.5f);
    EXPECT_EQ(f.duration, 0.1f) << "numbers reach the game as 32-bit floats";
    EXPECT_EQ(first.getAnimationName(), "Boom") << "each controller plays on its own";
}

TEST_F(AnimControlTest, TheScriptOrderIsTheIndexOrder) {
    AnimControl c;
    load(c, 1, sharks);
    const char* names[] = {"SharkSwim", "Boom", "Still"};
    for (size_t i = 0; i < 3; ++i) {
        c.setAnimationIndex(i);
        EXPECT_EQ(c.getAnimationName(), names[i]);
        EXPECT_TRUE(c.hasFrame());
    }
}

TEST_F(AnimControlTest, FramesOfATenthOfASecondAdvanceOnTheClockAndWrap) {
    AnimControl c;
    load(c, 1, sharks);
    struct Step {
        double seconds; // played since the previous step
        float u0, v0;   // of the frame then showing
        bool finished;
    };
    // The totals played are 0.09, 0.15, 0.25 and 0.35 s. With frames of 0.1 s they show the first,
    // second and third frame and then the first again. The last three fall in the middle of a
    // frame, so rounding in the 10 ms steps cannot tip the result. isFinished() turns true on the
    // wrap although the animation goes on looping.
    const Step steps[] = {{0.09, 0.0f, 0.0f, false},
                          {0.06, 0.5f, 0.0f, false},
                          {0.10, 0.0f, 0.5f, false},
                          {0.10, 0.0f, 0.0f, true}};
    for (const Step& s : steps) {
        play(c, s.seconds);
        EXPECT_EQ(c.getFrame().u0, s.u0) << "after " << s.seconds;
        EXPECT_EQ(c.getFrame().v0, s.v0) << "after " << s.seconds;
        EXPECT_EQ(c.isFinished(), s.finished) << "after " << s.seconds;
    }
}

TEST_F(AnimControlTest, WithoutLoopTheLastFrameStays) {
    AnimControl c;
    load(c, 1, sharks);
    c.setLoop(false);
    // One second is far more than the three frames of 0.1 s need, so the animation has long
    // reached its end.
    play(c, 1.0);
    EXPECT_TRUE(c.isFinished());
    EXPECT_EQ(c.getFrame().v0, 0.5f) << "the third frame";
}

TEST_F(AnimControlTest, AZeroDurationFrameIsHeldButNextFrameMovesOn) {
    AnimControl c;
    load(c, 1, sharks);
    c.setAnimation("Still");
    play(c, 2.0);
    EXPECT_EQ(c.getFrame().u0, 0.0f);
    EXPECT_FALSE(c.isFinished());
    c.nextFrame();
    EXPECT_EQ(c.getFrame().u0, 0.5f);
    // This step runs past the last frame, which brings back the first one and marks the animation
    // finished, just as a wrap by time does.
    c.nextFrame();
    EXPECT_EQ(c.getFrame().u0, 0.0f);
    EXPECT_TRUE(c.isFinished());
}

TEST_F(AnimControlTest, SettingTheCurrentAnimationDoesNotRestartIt) {
    AnimControl c;
    load(c, 1, sharks);
    play(c, 0.15);
    ASSERT_EQ(c.getFrame().u0, 0.5f);
    // A restart in any round would leave u0 at 0, because the 0.01 s played after it is too short
    // to reach the second frame.
    for (int i = 0; i < 5; ++i) {
        c.setAnimation("SharkSwim");
        play(c, 0.01);
    }
    EXPECT_EQ(c.getFrame().u0, 0.5f);
    // An unknown name is ignored and the current frame stays, unlike an index out of range, which
    // leaves the controller with nothing to show.
    c.setAnimation("NoSuchAnimation");
    EXPECT_EQ(c.getAnimationName(), "SharkSwim");
    EXPECT_EQ(c.getFrame().u0, 0.5f);
    c.setAnimation("Boom");
    EXPECT_EQ(c.getAnimationName(), "Boom");
    EXPECT_EQ(c.getFrame().u1, 1.0f);
    EXPECT_FALSE(c.isFinished());
}

TEST_F(AnimControlTest, TwoKindsDeclaringBoomPlayTheSameTextureAndFrames) {
    AnimControl shark;
    AnimControl boom;
    load(shark, 1, sharks);
    load(boom, 2, booms);
    ASSERT_EQ(booms.size(), 1u);
    shark.setAnimation("Boom");
    const Animation a = shark.getAnimation();
    // No animation is chosen for this controller: loading selects the first of the list, and Boom
    // is the single entry of kind 2.
    const Animation b = boom.getAnimation();
    EXPECT_EQ(a.textureName, "Boom");
    EXPECT_EQ(a.textureName, b.textureName);
    ASSERT_EQ(a.frames.size(), 2u);
    ASSERT_EQ(b.frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(a.frames[i].u1, b.frames[i].u1);
        EXPECT_EQ(a.frames[i].duration, b.frames[i].duration);
    }
}

TEST_F(AnimControlTest, NothingToShowIsSafeAndDrawsNothing) {
    struct Case {
        const char* what;
        int kind;
        AnimationList* list;
        long index; // -1: keep what loading gave
    };
    // The sharks list has entries 0 to 2, so index 3 is the first one past the end.
    const Case cases[] = {{"kind without animations", 3, &none, -1},
                          {"animation without frames", 4, &empty, -1},
                          {"index beyond the list", 1, &sharks, 3},
                          {"index far beyond the list", 1, &sharks, 1000}};
    for (const Case& c : cases) {
        Owner o(5);
        AnimControl& a = o.getAnim();
        load(a, c.kind, *c.list);
        if (c.index >= 0) a.setAnimationIndex(static_cast<size_t>(c.index));
        // Both ways of advancing, by time and by hand, must cope with there being no frame to move
        // from.
        play(a, 0.5);
        a.nextFrame();
        EXPECT_FALSE(a.hasFrame()) << c.what;
        EXPECT_FALSE(o.isDrawn()) << c.what;
        EXPECT_EQ(a.getFrame().duration, 0.0f) << c.what;
        EXPECT_EQ(o.frameRect().u1, 0.0f) << c.what;
    }
    // Picking a real animation afterwards shows it again.
    AnimControl a;
    load(a, 1, sharks);
    // An index out of range blanks the controller but leaves it attached to its list, which is why
    // the valid index after it works.
    a.setAnimationIndex(7);
    a.setAnimationIndex(2);
    EXPECT_EQ(a.getAnimationName(), "Still");
    EXPECT_TRUE(a.hasFrame());
}

TEST_F(AnimControlTest, AManateesFramesChangeOnlyWhenOneRollInFourComesUp) {
    Owner manatee(AnimControl::kTypeManatee);
    AnimControl& a = manatee.getAnim();
    load(a, 1, sharks);
    a.setOwner(&manatee);
    // The rolls the controller will make, worked out beforehand.
    SeedGameRand(1234);
    // Counts the rolls up to the first multiple of four. If that is the third roll, tries is 3:
    // two updates below keep the frame and the third changes it. This works while update() draws
    // one number for each frame that is due and nothing else draws from GameRand in between.
    int tries = 1;
    while (GameRand() % 4 != 0)
        ++tries;
    // Seeding again replays the same sequence for the controller.
    SeedGameRand(1234);
    // Makes the 0.1 s frame overdue, so the updates that follow have a change to roll for.
    clock.advanceSeconds(0.2);
    // Without more time passing, every failed roll is retried on the next update.
    for (int i = 1; i < tries; ++i) {
        a.update();
        EXPECT_EQ(a.getFrame().u0, 0.0f) << "roll " << i;
    }
    a.update();
    EXPECT_EQ(a.getFrame().u0, 0.5f);
    a.update(); // the timer was marked: the next frame waits its 0.1 s
    EXPECT_EQ(a.getFrame().u0, 0.5f);

    // Same list and same 0.2 s, but type 5: the owner's type alone makes the difference.
    Owner shark(5);
    AnimControl& s = shark.getAnim();
    load(s, 1, sharks);
    s.setOwner(&shark);
    clock.advanceSeconds(0.2);
    s.update();
    EXPECT_EQ(s.getFrame().u0, 0.5f) << "other kinds change on time";
}

TEST_F(AnimControlTest, ScriptFailuresInsideTheFrameLoadReachTheCaller) {
    struct Case {
        const char* what;
        const char* script;
        const char* failure;
        const char* detail;
    };
    // Each row gives a script, the text expected from what() and a part of detail(). In the first,
    // `this` is argument 1, so the third number is argument 4. The last shows that LoadFrame
    // cannot be called from LoadAnimations, while the list is still being filled.
    const Case cases[] = {
        {"a string for the third number",
         "function LoadAnimations(k) EntTable.LoadAnimation(this, 'A') end "
         "function GetAnimTxtreName(n) return 'T' end "
         "function LoadFrames(n) EntTable.LoadFrame(this, 0, 0, 'x', 1, 0) end",
         "0", "bad argument #4"},
        {"no GetAnimTxtreName",
         "function LoadAnimations(k) EntTable.LoadAnimation(this, 'A') end "
         "function LoadFrames(n) end",
         "m_functionObj.IsFunction()", "GetAnimTxtreName"},
        {"no LoadAnimations", "function LoadFrames(n) end", "m_functionObj.IsFunction()",
         "LoadAnimations"},
        {"LoadFrame is not there while the list loads",
         "function LoadAnimations(k) EntTable.LoadFrame(this, 0, 0, 1, 1, 0) end", "0",
         "LoadFrame"},
    };
    for (const Case& c : cases) {
        // Every row needs an empty list, because a filled one would keep the script from being
        // run.
        AnimationList list;
        AnimControl a;
        try {
            load(a, 1, list, writeScript("broken_animations", c.script));
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.failure) << c.what;
            EXPECT_NE(e.detail().find(c.detail), std::string::npos) << c.what << ": " << e.detail();
        }
        FreeAnimationStore(); // before `list` goes
    }
}

TEST_F(AnimControlTest, FreeingTheStoreEmptiesTheListsAndAttachedControllersShowNothing) {
    AnimControl a;
    load(a, 1, sharks);
    // The second load moves the same controller on to the list of kind 2, so it is attached to
    // booms when the store is freed.
    load(a, 2, booms);
    FreeAnimationStore();
    EXPECT_TRUE(sharks.empty());
    EXPECT_TRUE(booms.empty());
    EXPECT_FALSE(a.hasFrame());
    a.update();
    a.nextFrame();
    a.setAnimation("Boom");
    EXPECT_EQ(a.getAnimationName(), "");
    AnimControl again;
    // The freed list is empty again, so this load runs the script anew and refills it.
    load(again, 1, sharks);
    EXPECT_EQ(sharks.size(), 3u);
}

} // namespace
