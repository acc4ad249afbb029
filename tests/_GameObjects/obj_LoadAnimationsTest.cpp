// The two generated game scripts, run through the Lua C API the way the game's
// binding runs them: a bound userdata global, a callback table, plain files.
#include "tools/levelc/levelc_TileTable.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Both paths are relative, so the tests have to run from the directory that holds these two
// folders.
const char* const kTextureScript = "_Graphics/gfx_LoadTextures.lua";
const char* const kAnimationScript = "_GameObjects/obj_LoadAnimations.lua";

// One LoadFrame call: two corners in texture coordinates and the time the frame stays, where 0
// means it is held.
struct Frame {
    float u0, v0, u1, v1, seconds;
};

// What the scripts told the callbacks.
struct Recorder {
    std::vector<std::pair<std::string, std::string>> textures;
    int failTextureAt = -1; // LoadTexture answers false for this call (0-based)
    std::vector<std::string> animations;
    std::vector<Frame> frames;
};

// The recorder arrives by two routes: as the closure's upvalue and inside the userdata the script
// passes as its first argument. Comparing them catches a script that hands over anything but the
// bound global. luaL_argerror does not return, so the last line is reached when the two agree.
Recorder* recorderOf(lua_State* L) {
    auto* rec = static_cast<Recorder*>(lua_touserdata(L, lua_upvalueindex(1)));
    void** bound = static_cast<void**>(lua_touserdata(L, 1));
    if (bound == nullptr || *bound != rec) {
        luaL_argerror(L, 1, "not the bound object");
    }
    return rec;
}

int loadTexture(lua_State* L) {
    Recorder* rec = recorderOf(L);
    std::string name = luaL_checkstring(L, 2);
    std::string file = luaL_checkstring(L, 3);
    // Before the entry is added, the size equals the 0-based number of this call, so the
    // comparison has to come ahead of emplace_back.
    bool ok = static_cast<int>(rec->textures.size()) != rec->failTextureAt;
    rec->textures.emplace_back(name, file);
    lua_pushboolean(L, ok);
    return 1;
}

int loadAnimation(lua_State* L) {
    // Argument 1 is the bound object, so the name is argument 2.
    recorderOf(L)->animations.push_back(luaL_checkstring(L, 2));
    return 0;
}

int loadFrame(lua_State* L) {
    Recorder* rec = recorderOf(L);
    Frame f{};
    // The pointers stand in argument order, so the loop stores Lua arguments 2 to 6 in u0, v0, u1,
    // v1 and seconds.
    float* out[5] = {&f.u0, &f.v0, &f.u1, &f.v1, &f.seconds};
    for (int i = 0; i < 5; ++i) {
        *out[i] = static_cast<float>(luaL_checknumber(L, 2 + i));
    }
    rec->frames.push_back(f);
    return 0;
}

// Owns one Lua state for its lifetime and closes it at the end; a copy would close the same state
// twice, so copying is ruled out. Recorders are borrowed, so one has to stay alive while scripts
// can still call back into it.
class Script {
public:
    Script() : L_(luaL_newstate()) { luaL_openlibs(L_); }
    ~Script() { lua_close(L_); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Sets up the two globals a script needs: a table holding the callback, and a userdata whose
    // block holds the recorder's address and whose metatable is that same table. No __index is
    // set, so a script has to write EntTable.LoadFrame(this, ...) and cannot use
    // this:LoadFrame(...).
    void bind(const char* table, const char* global, Recorder* rec, const char* callback, lua_CFunction fn) {
        lua_newtable(L_);
        lua_pushlightuserdata(L_, rec);
        lua_pushcclosure(L_, fn, 1);
        lua_setfield(L_, -2, callback);
        // lua_setglobal pops its value, so a second reference is pushed to keep the table at hand
        // as the metatable.
        lua_pushvalue(L_, -1);
        lua_setglobal(L_, table);
        auto** holder = static_cast<void**>(lua_newuserdatauv(L_, sizeof(void*), 0));
        *holder = rec;
        // The stack holds the table below the userdata. Swapping them puts the table on top, where
        // lua_setmetatable takes it; the userdata is then left for lua_setglobal, and the stack
        // ends as it began.
        lua_insert(L_, -2);
        lua_setmetatable(L_, -2);
        lua_setglobal(L_, global);
    }

    // Runs a whole file; "" on success, the error text otherwise.
    std::string run(const char* file) {
        if (luaL_dofile(L_, file) != LUA_OK) {
            return pop();
        }
        return "";
    }

    // Calls a global with one optional argument; the first result stays on top.
    std::string call(const char* fn, const char* text = nullptr, const double* number = nullptr) {
        lua_getglobal(L_, fn);
        if (!lua_isfunction(L_, -1)) {
            // Takes the non-function off again, so a failed lookup leaves the stack as it was.
            lua_pop(L_, 1);
            return std::string(fn) + " is not a function";
        }
        int args = 0;
        if (text != nullptr) {
            lua_pushstring(L_, text);
            args = 1;
        } else if (number != nullptr) {
            lua_pushnumber(L_, *number); // the game passes kinds as plain numbers
            args = 1;
        }
        // Exactly one result is asked for, so a function that returns nothing leaves nil on top,
        // which lua_toboolean reads as false. Callers read it at index -1 before they make another
        // call.
        if (lua_pcall(L_, args, 1, 0) != LUA_OK) {
            return pop();
        }
        return "";
    }

    lua_State* L() { return L_; }

private:
    std::string pop() {
        // An error value need not be a string, in which case lua_tostring gives null and "?"
        // stands in. The text is copied before the pop, after which Lua may free it.
        std::string s = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "?";
        lua_pop(L_, 1);
        return s;
    }
    lua_State* L_;
};

// Uses a new Lua state for each kind, so nothing carries over from one to the next. The names come
// back in the order the script declares them, which is also their index order.
std::vector<std::string> animationsOfKind(int kind) {
    Recorder rec;
    Script s;
    s.bind("EntTable", "this", &rec, "LoadAnimation", loadAnimation);
    EXPECT_EQ(s.run(kAnimationScript), "");
    double k = kind;
    EXPECT_EQ(s.call("LoadAnimations", nullptr, &k), "") << "kind " << kind;
    return rec.animations;
}

std::map<std::string, std::string> registeredTextures() {
    Recorder rec;
    Script s;
    s.bind("GameTable", "GFX", &rec, "LoadTexture", loadTexture);
    EXPECT_EQ(s.run(kTextureScript), "");
    EXPECT_EQ(s.call("LoadTextures"), "");
    // A map keeps one entry per name, so a name registered twice makes it smaller than the list it
    // was built from.
    std::map<std::string, std::string> out(rec.textures.begin(), rec.textures.end());
    EXPECT_EQ(out.size(), rec.textures.size()) << "a texture name is registered twice";
    return out;
}

} // namespace

TEST(TextureScript, RegistersEveryTextureFromAnExistingImage) {
    Recorder rec;
    Script s;
    s.bind("GameTable", "GFX", &rec, "LoadTexture", loadTexture);
    ASSERT_EQ(s.run(kTextureScript), "");
    EXPECT_TRUE(rec.textures.empty()) << "running the file must only define things";
    ASSERT_EQ(s.call("LoadTextures"), "");
    EXPECT_TRUE(lua_toboolean(s.L(), -1));
    ASSERT_FALSE(rec.textures.empty());
    for (const auto& [name, file] : rec.textures) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name << " -> " << file;
    }
}

TEST(TextureScript, FailsWhenAnyImageFailsButStillTriesTheRest) {
    // A first run without failures tells how many textures there are and so which call is the
    // last.
    Recorder all;
    {
        Script s;
        s.bind("GameTable", "GFX", &all, "LoadTexture", loadTexture);
        ASSERT_EQ(s.run(kTextureScript), "");
        ASSERT_EQ(s.call("LoadTextures"), "");
    }
    ASSERT_GE(all.textures.size(), 2u);
    // Failing the first texture catches a script that reports just its last result or gives up
    // early; failing the last catches one that stops looking after the first.
    for (int failAt : {0, static_cast<int>(all.textures.size()) - 1}) {
        Recorder rec;
        rec.failTextureAt = failAt;
        Script s;
        s.bind("GameTable", "GFX", &rec, "LoadTexture", loadTexture);
        ASSERT_EQ(s.run(kTextureScript), "");
        ASSERT_EQ(s.call("LoadTextures"), "");
        EXPECT_FALSE(lua_toboolean(s.L(), -1)) << "failure of texture " << failAt;
        EXPECT_EQ(rec.textures.size(), all.textures.size());
    }
}

TEST(AnimationScript, BothFilesOnlyDefineThingsAtTopLevel) {
    Script s; // nothing bound: any call at top level would fail
    EXPECT_EQ(s.run(kAnimationScript), "");
    EXPECT_EQ(s.run(kTextureScript), "");
}

TEST(AnimationScript, KindsListTheNamesTheCodeSelects) {
    // These names have to be present, but a kind may declare more, and their order is not checked
    // here.
    const std::map<int, std::vector<std::string>> wanted = {
        {0, {"BlowfishIdle", "BlowfishExpand", "BlowfishShrink"}},
        {2, {"DoorClosed"}},
        {4, {"JellyTurnUp", "JellyTurnDown", "JellyUp", "JellyDown"}},
        {6, {"Man_Turn", "Man_Swim"}},
        {7, {"Boom"}},
        {8, {"SharkAttackLeft", "SharkTurnRight", "SharkAttackRight", "SharkTurnLeft", "SharkSwimRight",
             "SharkSwimLeft"}},
        {10, {"PlayerIdle", "PlayerHurt"}},
        {11, {"GloambyBody", "InvincibleGloamby"}},
        {12, {"GloambyHappyFace", "GloambyHurtFace"}},
        {17, {"VentVertical", "VentHorizontal"}},
        {19, {"BobberDet", "BobberAt"}},
        {23, {"ChestOpen"}},
        {30, {"ButtonNewGame", "ButtonNewGameOver", "ButtonLevel1No"}},
        {31, {"CursorCrosshair", "CursorMenu"}},
    };
    for (const auto& [kind, names] : wanted) {
        std::vector<std::string> got = animationsOfKind(kind);
        // The set drops repeats, so its size differs from the list's when a kind declares a name
        // twice.
        std::set<std::string> have(got.begin(), got.end());
        EXPECT_EQ(have.size(), got.size()) << "kind " << kind << " repeats a name";
        for (const std::string& n : names) {
            EXPECT_TRUE(have.count(n)) << "kind " << kind << " lacks " << n;
        }
    }
}

TEST(AnimationScript, IndexedKindsHaveTheirFramesInPlace) {
    struct Case {
        int kind;
        size_t atLeast;
        const char* first; // name at index 0, or null
    };
    // Tiles by tile number, overlays by arm + 1, the meter by 5 - health,
    // the tutorial prop by frame, the guide by message number.
    const Case cases[] = {
        {9, static_cast<size_t>(levelc::kTileCount), nullptr},
        {10, 6, "PlayerIdle"},
        {18, 6, nullptr},
        {20, 6, nullptr},
        {21, 7, nullptr},
        {22, 2, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got = animationsOfKind(c.kind);
        EXPECT_GE(got.size(), c.atLeast) << "kind " << c.kind;
        // EXPECT_GE does not end the test, so the emptiness check keeps got[0] from reading an
        // empty list.
        if (c.first != nullptr && !got.empty()) {
            EXPECT_EQ(got[0], c.first) << "kind " << c.kind;
        }
    }
    EXPECT_EQ(animationsOfKind(20).size(), 6u) << "one meter frame per health value 5..0";
}

TEST(AnimationScript, AKindWithoutArtDeclaresNothing) {
    EXPECT_TRUE(animationsOfKind(999).empty());
}

TEST(AnimationScript, EveryAnimationHasARegisteredTextureAndSaneFrames) {
    const std::map<std::string, std::string> textures = registeredTextures();
    std::set<std::string> names;
    // Names go into a set, so one that several kinds declare is checked once. Kinds without art
    // add nothing.
    for (int kind = 0; kind < 64; ++kind) {
        for (const std::string& n : animationsOfKind(kind)) {
            names.insert(n);
        }
    }
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        Recorder rec;
        Script s;
        // LoadFrame is the one callback bound, which is enough: running the files calls nothing,
        // and neither LoadAnimations nor LoadTextures is called here.
        s.bind("EntTable", "this", &rec, "LoadFrame", loadFrame);
        ASSERT_EQ(s.run(kAnimationScript), "");
        ASSERT_EQ(s.run(kTextureScript), "");
        ASSERT_EQ(s.call("GetAnimTxtreName", name.c_str()), "") << name;
        ASSERT_TRUE(lua_isstring(s.L(), -1)) << name;
        // Copied now, because the LoadFrames call below puts its own result on top of the stack.
        std::string texture = lua_tostring(s.L(), -1);
        EXPECT_TRUE(textures.count(texture)) << name << " uses unregistered " << texture;
        ASSERT_EQ(s.call("LoadFrames", name.c_str()), "") << name;
        ASSERT_FALSE(rec.frames.empty()) << name;
        for (const Frame& f : rec.frames) {
            // The strict comparison between the corners rules out empty frames and mirrored ones,
            // whose u0 would be above u1.
            EXPECT_TRUE(0.0f <= f.u0 && f.u0 < f.u1 && f.u1 <= 1.0f) << name;
            EXPECT_TRUE(0.0f <= f.v0 && f.v0 < f.v1 && f.v1 <= 1.0f) << name;
            EXPECT_TRUE(std::isfinite(f.seconds) && f.seconds >= 0.0f) << name;
        }
    }
}

TEST(AnimationScript, AnUnknownNameIsAScriptError) {
    Recorder rec;
    Script s;
    s.bind("EntTable", "this", &rec, "LoadFrame", loadFrame);
    ASSERT_EQ(s.run(kAnimationScript), "");
    // A non-empty text means lua_pcall caught an error, and no frame may have been recorded before
    // it was raised.
    EXPECT_NE(s.call("LoadFrames", "NoSuchAnimation"), "");
    EXPECT_TRUE(rec.frames.empty());
}

TEST(AnimationScript, OneShotAnimationsEndOnAHeldFrame) {
    // The chest's controller loops, so its opening must stop by itself; the
    // mine's explosion stays on screen after it ends.
    struct Case {
        const char* name;
        size_t minFrames;
    };
    for (const Case& c : {Case{"ChestOpen", 2}, Case{"Boom", 6}}) {
        Recorder rec;
        Script s;
        s.bind("EntTable", "this", &rec, "LoadFrame", loadFrame);
        ASSERT_EQ(s.run(kAnimationScript), "");
        ASSERT_EQ(s.call("LoadFrames", c.name), "") << c.name;
        ASSERT_GE(rec.frames.size(), c.minFrames) << c.name;
        // A duration of 0 holds a frame for good, so it belongs on the last frame and, as the loop
        // below checks, on no earlier one.
        EXPECT_EQ(rec.frames.back().seconds, 0.0f) << c.name;
        // Written as i + 1 < size to leave out the last frame without subtracting from an unsigned
        // size.
        for (size_t i = 0; i + 1 < rec.frames.size(); ++i) {
            EXPECT_GT(rec.frames[i].seconds, 0.0f) << c.name << " frame " << i << " would stop it early";
        }
    }
}
