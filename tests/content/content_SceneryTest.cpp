// The scenery of every level against its rock and its hazards: a plant or a
// shell left behind when rooms move ends up buried in rock, and one drawn in
// front of the hero over a spike block or a mine hides the hazard.
#include "_GameObjects/obj_TxtredQuad.h"
#include "tests/content/content_Level12Census.h"
#include "tests/content/content_Rock.h"

#include <ostream>
#include <string>

namespace {

constexpr int kBehind = 3;
constexpr int kInFront = 21;

struct LevelCase {
    int level;
    const char* dat;
};

constexpr LevelCase kLevels[] = {
    {1, "_Assets/_data/lvl1_Level1.dat"},
    {2, "_Assets/_data/lvl2_Level2.dat"},
    {3, "_Assets/_data/lvl3_Level3.dat"},
    {LevelSteps::kTutorial, "_Assets/_data/lvl_tutorial.dat"},
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

struct Box {
    float left, right, bottom, top;
    bool overlaps(const Box& o, float slack) const {
        return left + slack < o.right && o.left + slack < right && bottom + slack < o.top &&
               o.bottom + slack < top;
    }
};

std::string where(const TxtredQuad& q) {
    return q.getTexturePath() + " at " + std::to_string(q.getX()) + ", " + std::to_string(q.getY());
}

class SceneryTest : public LevelCensusTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        LevelCensusTest::SetUp();
        ASSERT_TRUE(BuildLevel(GetParam().level)) << "the level file must load from the repository root";
        ASSERT_TRUE(rock.read(GetParam().dat));
        c = census::take();
    }
    census::Census c;
    content::RockCells rock;
};

TEST_P(SceneryTest, NothingStandsWithItsMiddleInRock) {
    int checked = 0;
    for (const TxtredQuad* q : c.decorations) {
        if (q->getLayer() != kBehind && q->getLayer() != kInFront) continue;
        ++checked;
        EXPECT_FALSE(rock.solid(q->getX(), q->getY())) << where(*q) << " is buried in rock";
    }
    EXPECT_GT(checked, 0) << "the level has plants and rocks to check";
}

// Spike blocks and mines stay where they are placed: none of them may be
// drawn over by a picture in front of the hero. (Pictures have a few pixels of
// clear margin, hence the slack; a mine's sprite leaves room round the mine
// for its blast, so only its middle half counts.)
TEST_P(SceneryTest, NoPictureInFrontCoversASpikeBlockOrAMine) {
    constexpr float kSlack = 8.0f;
    for (const Object* o : g_objectFactory->liveObjects()) {
        if (o->getType() != ObjectType::Block && o->getType() != ObjectType::Mine) continue;
        // Placed by their top-left corner, kept by their centre.
        const float half = o->getType() == ObjectType::Mine ? 0.25f : 0.5f;
        const float hw = half * o->getWidth(), hh = half * o->getHeight();
        const Box hazard{o->getX() - hw, o->getX() + hw, o->getY() - hh, o->getY() + hh};
        for (const TxtredQuad* q : c.decorations) {
            if (q->getLayer() != kInFront) continue;
            const Box picture{q->getX() - q->getWidth() / 2, q->getX() + q->getWidth() / 2,
                              q->getY() - q->getHeight() / 2, q->getY() + q->getHeight() / 2};
            EXPECT_FALSE(picture.overlaps(hazard, kSlack))
                << where(*q) << " covers the hazard of type " << o->getType() << " at " << o->getX()
                << ", " << o->getY();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, SceneryTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return info.param.level == LevelSteps::kTutorial
                                        ? std::string("Tutorial")
                                        : "Level" + std::to_string(info.param.level);
                         });

} // namespace
