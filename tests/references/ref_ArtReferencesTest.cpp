// Every image path, animation kind, animation name and tile number the game's
// code uses, found by reading the sources now, resolved through the game's own
// loaders: the texture registry on an off-screen device and the animation store.
#include "tests/references/ref_SourceScan.h"

#include "_GameObjects/obj_AnimControl.h"
#include "_GameObjects/obj_Tile.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ScriptError.h"
#include "platform/plt_RenderDevice.h"
#include "tools/levelc/levelc_TileTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace {

const std::vector<std::string> kCodeDirs = {"_GameObjects", "_Graphics", "_GameEngine", "_LevelSpecific"};

// One device, registry and animation store for the whole program: loading is
// what is tested, and every test reads the same game data.
class ArtReferences : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        device_ = plt::createOffscreenRenderDevice(error).release();
        ASSERT_NE(device_, nullptr) << error;
        graphics_ = new Graphics(device_);
        registryLoaded_ = graphics_->loadTextures();
        scan_ = new SourceScan(SourceScan::readTree(kCodeDirs));
    }
    static void TearDownTestSuite() {
        delete scan_;
        delete graphics_;
        delete device_;
        scan_ = nullptr;
        graphics_ = nullptr;
        device_ = nullptr;
    }

    // The kind's animations, loaded once through an animation controller.
    static const AnimationList& kind(int k) {
        static std::map<int, AnimationList> lists;
        AnimationList& list = lists[k];
        if (list.empty()) {
            AnimControl control;
            control.loadAnimations(k, list);
        }
        return list;
    }

    static const AnimationEntry* find(const AnimationList& list, const std::string& name) {
        for (const AnimationEntry& e : list)
            if (e.name == name) return &e;
        return nullptr;
    }

    // Frames exist, the texture is registered, every rectangle lies inside
    // the image and covers at least one pixel each way.
    static void expectDrawable(const AnimationEntry& e, const std::string& context) {
        SCOPED_TRACE(context + ": animation \"" + e.name + "\"");
        ASSERT_FALSE(e.animation.frames.empty()) << "no frames";
        const plt::Texture* t = graphics_->findTexture(e.animation.textureName);
        ASSERT_NE(t, nullptr) << "texture \"" << e.animation.textureName << "\" is not registered";
        const float w = static_cast<float>(t->width());
        const float h = static_cast<float>(t->height());
        for (size_t i = 0; i < e.animation.frames.size(); ++i) {
            const FrameRect& f = e.animation.frames[i];
            for (float c : {f.u0, f.v0, f.u1, f.v1})
                EXPECT_TRUE(c >= 0.0f && c <= 1.0f) << "frame " << i << " leaves its image: " << c;
            EXPECT_GE(std::abs(f.u1 - f.u0) * w, 1.0f) << "frame " << i << " is less than a pixel wide";
            EXPECT_GE(std::abs(f.v1 - f.v0) * h, 1.0f) << "frame " << i << " is less than a pixel tall";
            EXPECT_GE(f.duration, 0.0f) << "frame " << i;
        }
        EXPECT_LT(e.animation.start, e.animation.frames.size());
    }

    static plt::RenderDevice* device_;
    static Graphics* graphics_;
    static bool registryLoaded_;
    static SourceScan* scan_;
};

plt::RenderDevice* ArtReferences::device_ = nullptr;
Graphics* ArtReferences::graphics_ = nullptr;
bool ArtReferences::registryLoaded_ = false;
SourceScan* ArtReferences::scan_ = nullptr;

// The scan must see what is certainly there, or every test below could pass
// on nothing.
TEST_F(ArtReferences, ScanSeesTheKnownUses) {
    std::set<std::string> paths;
    for (const auto& u : scan_->texturePaths()) paths.insert(u.name);
    EXPECT_TRUE(paths.count("_Assets/_art/art_airTank.png"));
    EXPECT_TRUE(paths.count(Graphics::kGreenFile));

    std::map<std::string, std::set<int>> kinds;
    std::map<std::string, std::set<std::string>> names;
    for (const auto& fa : scan_->animations()) {
        for (const auto& k : fa.kinds) kinds[fa.path].insert(k.kind);
        for (const auto& n : fa.names) names[fa.path].insert(n.name);
    }
    EXPECT_EQ(kinds["_GameObjects/obj_Manatee.cpp"], std::set<int>{6});
    EXPECT_TRUE(names["_GameObjects/obj_Manatee.cpp"].count("Man_Turn"));
    // The hero's skin and face kinds come through CreatePlayer's callers.
    EXPECT_EQ(kinds["_GameEngine/game_Player.cpp"], (std::set<int>{10, 11, 12, 18}));
    // Names handed through a helper and through a ternary.
    EXPECT_TRUE(names["_GameObjects/obj_Shark.cpp"].count("SharkAttackRight"));
    EXPECT_TRUE(names["_GameObjects/obj_Vent.cpp"].count("VentHorizontal"));
    EXPECT_TRUE(names["_GameObjects/obj_MenuButton.cpp"].count("ButtonInvisible"));
}

// An argument the patterns cannot follow is a name nobody checks. The one
// exception is the menu buttons' look table, checked whole with the layout.
TEST_F(ArtReferences, EveryKindAndNameArgumentIsFollowed) {
    for (const auto& fa : scan_->animations()) {
        for (const auto& u : fa.unresolved) {
            const bool lookTable = u.name.rfind("lookName(", 0) == 0 || u.name.rfind("kLooks[", 0) == 0;
            if (fa.path == "_GameObjects/obj_MenuButton.cpp" && lookTable) continue;
            ADD_FAILURE() << u.where << ": cannot tell what \"" << u.name << "\" names";
        }
    }
}

TEST_F(ArtReferences, EveryImagePathInTheCodeLoadsThroughTheRenderDevice) {
    std::set<std::string> done;
    for (auto use : scan_->texturePaths()) {
        // A bare file name is a sign's bubble, which the sign finds in the art folder.
        if (use.name.find('/') == std::string::npos) use.name = "_Assets/_art/" + use.name;
        if (!done.insert(use.name).second) continue;
        SCOPED_TRACE(use.where);
        const size_t star = use.name.find('*');
        if (star != std::string::npos) {
            // A built path: every file it can name, and at least one.
            const std::string prefix = use.name.substr(0, star);
            const std::string suffix = use.name.substr(star + 1);
            int matches = 0;
            const auto dir = std::filesystem::path(prefix).parent_path();
            for (const auto& e : std::filesystem::directory_iterator(dir)) {
                const std::string p = e.path().generic_string();
                if (p.size() < prefix.size() + suffix.size() || p.rfind(prefix, 0) != 0 ||
                    p.compare(p.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                ++matches;
                std::string error;
                EXPECT_NE(device_->loadImage(p, error), nullptr) << p << ": " << error;
            }
            EXPECT_GT(matches, 0) << "no file matches " << use.name;
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(use.name)) << use.name << " is missing";
        std::string error;
        std::unique_ptr<plt::Texture> t = device_->loadImage(use.name, error);
        ASSERT_NE(t, nullptr) << use.name << ": " << error;
        EXPECT_GT(t->width(), 0);
        EXPECT_GT(t->height(), 0);
    }
    EXPECT_GT(done.size(), 20u);
}

// The options screen builds its volume pictures' paths from the volume.
TEST_F(ArtReferences, EveryVolumeStepHasAPicture) {
    for (int step = 0; step <= 10; ++step) {
        const std::string path =
            "_Assets/_art/art_volume" + std::to_string(Menus::volumeImageIndex(static_cast<float>(step) * 0.1f)) + ".png";
        std::string error;
        EXPECT_NE(device_->loadImage(path, error), nullptr) << "volume step " << step << ": " << error;
    }
}

TEST_F(ArtReferences, TextureScriptRegistersEveryImage) {
    EXPECT_TRUE(registryLoaded_) << "the texture script did not report success";
    EXPECT_NE(graphics_->findTexture("green"), nullptr);
}

TEST_F(ArtReferences, EveryKindTheCodeLoadsHasDrawableAnimations) {
    std::set<int> checked;
    for (const auto& fa : scan_->animations()) {
        for (const auto& k : fa.kinds) {
            if (k.filledInCode || !checked.insert(k.kind).second) continue;
            SCOPED_TRACE(k.where + ": kind " + std::to_string(k.kind));
            const AnimationList* list = nullptr;
            ASSERT_NO_THROW(list = &kind(k.kind));
            EXPECT_FALSE(list->empty()) << "the script has no animations for this kind";
            for (const AnimationEntry& e : *list) expectDrawable(e, k.where);
        }
    }
    EXPECT_GT(checked.size(), 15u);
}

TEST_F(ArtReferences, EveryAnimationNameExistsInAKindItsFileLoads) {
    size_t names = 0;
    for (const auto& fa : scan_->animations()) {
        for (const auto& use : fa.names) {
            ++names;
            const AnimationEntry* found = nullptr;
            for (const auto& k : fa.kinds)
                if (!found) found = find(kind(k.kind), use.name);
            if (!found) {
                ADD_FAILURE() << use.where << ": no animation \"" << use.name << "\" in the kinds "
                              << fa.path << " loads";
                continue;
            }
            expectDrawable(*found, use.where);
        }
    }
    EXPECT_GT(names, 20u);
}

// Tile numbers come from the compiler's table; each is an animation index of
// the tile kind.
TEST_F(ArtReferences, EveryTileNumberHasAPicture) {
    std::ifstream in("tools/levelc/levelc_TileTable.h");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex entry(R"(\b(kTile\w+)\s*=\s*(\d+)\s*,)");
    std::set<int> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
        numbers.insert(std::stoi((*it)[2].str()));
    EXPECT_EQ(numbers.size(), static_cast<size_t>(levelc::kTileCount)) << "the table scan missed entries";
    for (int n = 0; n < levelc::kTileCount; ++n) numbers.insert(n);

    const AnimationList& tiles = kind(Tile::kAnimationSet);
    for (int n : numbers) {
        ASSERT_LT(static_cast<size_t>(n), tiles.size()) << "tile " << n << " has no animation";
        expectDrawable(tiles[static_cast<size_t>(n)], "tile " + std::to_string(n));
    }
}

// Each load runs its scripts in a new Lua state: a global a script sets while
// one kind or one animation loads is gone for the next.
TEST(AnimationScriptState, EveryLoadStartsFromFreshGlobals) {
    const auto dir = std::filesystem::temp_directory_path() / "gloamby-ref-fresh";
    std::filesystem::create_directories(dir);
    const std::string animations = (dir / "anims.lua").string();
    const std::string textures = (dir / "textures.lua").string();
    std::ofstream(animations) << R"lua(
function LoadAnimations(kind)
  FirstKind = FirstKind or kind
  EntTable.LoadAnimation(this, "Kind" .. kind .. "After" .. FirstKind .. "a")
  EntTable.LoadAnimation(this, "Kind" .. kind .. "After" .. FirstKind .. "b")
end
function LoadFrames(name)
  Loaded = (Loaded or 0) + 1
  EntTable.LoadFrame(this, 0, 0, 1, 1, Loaded)
end
)lua";
    std::ofstream(textures) << "function GetAnimTxtreName(name) return 'T' end\n";

    AnimationList first;
    AnimationList second;
    AnimControl a;
    AnimControl b;
    a.loadAnimations(1, first, animations, textures);
    b.loadAnimations(2, second, animations, textures);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].name, "Kind1After1a");
    EXPECT_EQ(second[0].name, "Kind2After2a") << "the first kind's global reached the second load";
    for (const AnimationList* list : {&first, &second}) {
        for (const AnimationEntry& e : *list) {
            ASSERT_EQ(e.animation.frames.size(), 1u) << e.name;
            EXPECT_EQ(e.animation.frames[0].duration, 1.0f) << e.name << ": a state was shared between animations";
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
