// The scanner on small made-up sources: what it follows and what it reports.
#include "tests/references/ref_SourceScan.h"

#include <gtest/gtest.h>

namespace {

// The position of each source line matters here, since the tests expect exact places such as
// "a/obj_Fish.cpp:6": a line added above one of those moves the expected number.
SourceScan makeScan() {
    return SourceScan({
        {"a/obj_Fish.h", "class Fish { static constexpr int kAnimationSet = 7; };\n"},
        {"a/obj_Fish.cpp",
         "const char* const kIdle = \"FishIdle\";\n"
         "void Fish::play(const char* name, bool loop) { anim.setAnimation(name); }\n"
         "Fish::Fish() { anim.loadAnimations(kAnimationSet, list_);\n"
         "  play(\"FishSwim\", true);\n"
         "  anim.setAnimation(up ? \"FishUp\" : kIdle);\n"
         "  anim.setAnimation(pick(n));\n"
         "  const char* look = up ? \"FishLook\" : lookFor(n); anim.setAnimation(look); }\n"},
        {"a/obj_Quad.h", "struct Quad { static constexpr int kType = 14; };\n"},
        {"a/obj_Quad.cpp",
         "constexpr int kPrivate = Quad::kType;\n"
         "void Quad::make() { frames_.push_back(x); anim.loadAnimations(kPrivate, frames_); }\n"},
        {"a/game_Hero.cpp",
         "Hero::Hero(float x, int animClass) { skin.loadAnimations(animClass + 1, l); }\n"
         "void CreateHero(float x, int animClass) { g = new Hero(x, animClass); }\n"
         "void place() { CreateHero(1.0f, kHeroClass); }\n"
         "void menu() { CreateHero(2.0f, 40); }\n"
         "constexpr int kHeroClass = 11;\n"
         "void art() { load(\"_Assets/_art/hero.png\"); }\n"
         "std::string pic(int i) { return std::string(\"_Assets/_art/n\") + std::to_string(i) + \".png\"; }\n"},
    });
}

// Gives null when the path has no entry, so callers assert before using it. The pointer reaches
// into the given vector, which must outlive it.
const SourceScan::FileAnimations* fileOf(const std::vector<SourceScan::FileAnimations>& all, const std::string& p) {
    for (const auto& fa : all)
        if (fa.path == p) return &fa;
    return nullptr;
}

TEST(SourceScan, FollowsKindsThroughConstantsScopesAndCallers) {
    const SourceScan scan = makeScan();
    const auto all = scan.animations();
    struct Case {
        const char* path;
        std::set<int> kinds;
        bool filled;
    };
    // Fish takes 7 from its header. Quad goes from kPrivate to Quad::kType, 14, and its push_back
    // before the load makes it filled. Hero adds 1 to a parameter followed through CreateHero to
    // both callers: kHeroClass 11 gives 12, and 40 gives 41.
    const Case cases[] = {
        {"a/obj_Fish.cpp", {7}, false},
        {"a/obj_Quad.cpp", {14}, true},
        {"a/game_Hero.cpp", {12, 41}, false},
    };
    for (const Case& c : cases) {
        const auto* fa = fileOf(all, c.path);
        ASSERT_NE(fa, nullptr) << c.path;
        std::set<int> kinds;
        for (const auto& k : fa->kinds) {
            kinds.insert(k.kind);
            EXPECT_EQ(k.filledInCode, c.filled) << c.path;
        }
        EXPECT_EQ(kinds, c.kinds) << c.path;
    }
}

TEST(SourceScan, CollectsNamesAndReportsWhatItCannotFollow) {
    const SourceScan scan = makeScan();
    const auto all = scan.animations();
    const auto* fa = fileOf(all, "a/obj_Fish.cpp");
    ASSERT_NE(fa, nullptr);
    std::set<std::string> names;
    for (const auto& n : fa->names) names.insert(n.name);
    // FishSwim arrives through the name parameter of play, FishUp and FishIdle from the two arms
    // of one conditional, the second by way of kIdle. FishLook comes from a local variable whose
    // other arm cannot be followed.
    EXPECT_EQ(names, (std::set<std::string>{"FishSwim", "FishUp", "FishIdle", "FishLook"}));
    // Only the two calls, pick(n) and lookFor(n), are left over: setAnimation(name) inside play
    // counts as resolved by its caller. The assert also guards the indexing below.
    ASSERT_EQ(fa->unresolved.size(), 2u);
    EXPECT_EQ(fa->unresolved[0].name, "pick(n)");
    EXPECT_EQ(fa->unresolved[0].where, "a/obj_Fish.cpp:6");
    EXPECT_EQ(fa->unresolved[1].name, "lookFor(n)");
}

TEST(SourceScan, FindsQuotedImagePathsWithTheirLines) {
    const auto paths = makeScan().texturePaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].name, "_Assets/_art/hero.png");
    EXPECT_EQ(paths[0].where, "a/game_Hero.cpp:6");
    // The number between the two literals becomes a star, and the bare ".png" makes no entry of
    // its own, which keeps the count at two.
    EXPECT_EQ(paths[1].name, "_Assets/_art/n*.png") << "a built path stands for its pattern";
}

} // namespace
