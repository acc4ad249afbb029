/*
 * Tests the bridge between C++ and Lua scripts: a C++ object is bound under a global name, a
 * script text is written to a file and run, and its functions are then called by name. Calls from
 * the script come back through a dispatcher into a recording object, which shows what arrived.
 * Loading does not throw; a failed load surfaces as a ScriptError when a function is called, so
 * the tests run the file first and expect the exception from the call.
 */
#include "_Graphics/gfx_LuaScript.h"

#include "tests/_Graphics/gfx_TestScripts.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A game object for the binding: remembers which object each call reached
// and what it was given.
struct Probe {
    // Storing this lets a test prove that the call landed on the bound object and not merely on
    // some object.
    void take(const std::string& text, float number) {
        calls.push_back({this, text, number});
    }
    struct Call {
        Probe* object;
        std::string text;
        float number;
    };
    std::vector<Call> calls;
};

// Turns a Lua call into a member call: the member pointer comes from the binding, the object from
// argument 1, the text and number from arguments 2 and 3. It returns 0 because nothing is handed
// back to the script.
int dispatchTake(lua_State* L) {
    using Member = void (Probe::*)(const std::string&, float);
    // The member pointer travels as raw bytes with a size, so this type must be the same as the
    // one used when binding in load().
    Member m = nullptr;
    LuaScript::member(L, &m, sizeof m);
    auto* probe = static_cast<Probe*>(LuaScript::object(L));
    const char* text = LuaScript::stringArg(L, 2);
    const float number = LuaScript::numberArg(L, 3);
    (probe->*m)(text, number);
    return 0;
}

class LuaScriptTest : public ::testing::Test {
protected:
    // Binds `probe` as "Obj" with the table "Tbl" holding "Take", runs the text.
    void load(LuaScript& lua, const std::string& text) {
        using Member = void (Probe::*)(const std::string&, float);
        const Member member = &Probe::take;
        // The binding comes before the run, so code at the top level of the script can already use
        // Obj and Tbl. The local member is gone once load() returns, so the binding must not
        // depend on its address afterwards.
        lua.bind("Tbl", "Obj", &probe, {{"Take", &dispatchTake, &member, sizeof member}});
        lua.runFile(writeScript("binding", text));
    }
    // The ScriptError raised by calling F, or a failure.
    ScriptError errorOf(const std::string& text) {
        LuaScript lua;
        // Loading stands outside the try block: an exception thrown here would escape instead of
        // being returned as the error of the call.
        load(lua, text);
        try {
            lua.callBool("F");
        } catch (const ScriptError& e) {
            return e;
        }
        ADD_FAILURE() << "no script exception for: " << text;
        // Reached only when F returned normally; the failure is already recorded, and the empty
        // error just lets the caller carry on.
        return ScriptError("", "");
    }
    Probe probe;
};

TEST_F(LuaScriptTest, TheUserdataAndTheObjectTableReachTheSameObject) {
    LuaScript lua;
    load(lua, "function F() Tbl.Take(Obj, 'plain', 1) Tbl.Take({ __object = Obj }, 'table', 2) "
              "return true end");
    EXPECT_TRUE(lua.callBool("F"));
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[0].object, &probe);
    EXPECT_EQ(probe.calls[1].object, &probe);
    EXPECT_EQ(probe.calls[0].text, "plain");
    EXPECT_EQ(probe.calls[1].text, "table");
}

TEST_F(LuaScriptTest, TheCallbackTableIsTheObjectsMetatableWithoutAnIndex) {
    LuaScript lua;
    // Obj:Take needs an index lookup on the userdata, which fails without __index, so the error
    // comes before Take is reached and the probe records nothing.
    load(lua, "function F() return getmetatable(Obj) == Tbl and type(Tbl.Take) == 'function' "
              "and not pcall(function() Obj:Take('x', 1) end) end");
    EXPECT_TRUE(lua.callBool("F"));
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(LuaScriptTest, NumbersArriveAsThirtyTwoBitFloats) {
    LuaScript lua;
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so it arrives as
    // 16777216.
    load(lua, "function F() Tbl.Take(Obj, 's', 0.1) Tbl.Take(Obj, 's', 16777217) return 1 end");
    EXPECT_TRUE(lua.callBool("F")) << "1 is true by Lua's rules";
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[0].number, 0.1f);
    EXPECT_EQ(probe.calls[1].number, 16777216.0f);
}

TEST_F(LuaScriptTest, WrongArgumentsRaiseTheBindingsMessagesInsideTheScript) {
    struct Case {
        const char* call;
        const char* message;
    };
    // Arguments are not converted: the number 7 is refused as a string, the string '1' as a
    // number, and 0/0 because it is not a number.
    const Case cases[] = {
        {"Tbl.Take(42, 's', 1)",
         "bad argument #1 to 'Take' (must be userdata or a table with a userdata member called "
         "__object)"},
        {"Tbl.Take(nil, 's', 1)",
         "must be userdata or a table with a userdata member called __object"},
        {"Tbl.Take({}, 's', 1)", "The table does not have a userdata member called __object."},
        {"Tbl.Take({ __object = 5 }, 's', 1)",
         "The table does not have a userdata member called __object."},
        {"Tbl.Take(Obj, 7, 1)", "bad argument #2 to 'Take' (bad argument)"},
        {"Tbl.Take(Obj, 's', '1')", "bad argument #3 to 'Take' (bad argument)"},
        {"Tbl.Take(Obj, 's')", "bad argument #3 to 'Take' (bad argument)"},
        {"Tbl.Take(Obj, 's', 0/0)", "bad argument #3 to 'Take' (bad argument)"},
        {"Tbl.Take(Other, 's', 1)", "is not the bound game object"},
    };
    for (const Case& c : cases) {
        LuaScript lua;
        // The pcall keeps the error inside the script, so F returns true when the bad call failed,
        // and Msg hands out the text that was caught.
        load(lua, std::string("function F() local ok, err = pcall(function() ") + c.call +
                      " end) Message = tostring(err) return not ok end "
                      "function Msg() return Message end");
        // A userdata that is not the game object, as a library would make one.
        lua_newuserdatauv(lua.state(), sizeof(void*), 0);
        // F looks up Other only when it runs, so setting the global after loading is early enough.
        lua_setglobal(lua.state(), "Other");
        EXPECT_TRUE(lua.callBool("F")) << c.call;
        const std::string message = lua.callString("Msg", "");
        EXPECT_NE(message.find(c.message), std::string::npos) << c.call << " said: " << message;
        EXPECT_TRUE(probe.calls.empty()) << c.call;
    }
}

TEST_F(LuaScriptTest, AnUncaughtCallbackErrorFailsTheCallWithZero) {
    // Without a pcall in the script the error reaches callBool, which reports "0" and keeps Lua's
    // own message in the detail.
    const ScriptError e = errorOf("function F() Tbl.Take(Obj, 's', 'x') return true end");
    EXPECT_STREQ(e.what(), "0");
    EXPECT_NE(e.detail().find("bad argument #3"), std::string::npos) << e.detail();
}

TEST_F(LuaScriptTest, MissingOrBrokenScriptsRaiseTheScriptException) {
    struct Case {
        const char* text;
        const char* failure;
    };
    // In the first four cases F is no function by the time it is looked up, for instance because
    // error('at load') stops the file before the definition. In the last three F exists and fails
    // while running; the endless loop is ended by the default budget.
    const Case cases[] = {
        {"", "m_functionObj.IsFunction()"},
        {"F = 5", "m_functionObj.IsFunction()"},
        {"function F( return true end", "m_functionObj.IsFunction()"},
        {"error('at load') function F() return true end", "m_functionObj.IsFunction()"},
        {"function F() error('inside') end", "0"},
        {"function F() return nil + 1 end", "0"},
        {"function F() while true do end end", "0"},
    };
    for (const Case& c : cases) {
        const ScriptError e = errorOf(c.text);
        EXPECT_STREQ(e.what(), c.failure) << c.text;
        EXPECT_NE(e.script().find("gloamby_binding.lua"), std::string::npos) << e.script();
    }
}

TEST_F(LuaScriptTest, AMissingFileIsOnlyNoticedWhenItsFunctionIsLookedUp) {
    LuaScript lua;
    lua.runFile("tests/_Graphics/fixtures/there_is_no_such_file.lua");
    try {
        lua.call("LoadFrames", std::string("Boom"));
        FAIL() << "no exception";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "m_functionObj.IsFunction()");
        EXPECT_NE(e.detail().find("there_is_no_such_file"), std::string::npos) << e.detail();
    }
}

// What is not a script file (a FIFO, a device, one over the cap) is never
// read, and the failure says so in plain words naming the file.
TEST_F(LuaScriptTest, WhatIsNotAScriptFileFailsInPlainWordsNamingIt) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::string dir = ::testing::TempDir() + "gloamby_lua_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/fifo.lua";
    // Nobody ever writes to this FIFO, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = dir + "/big.lua";
    std::ofstream(big).put(' ');
    // One byte over the cap is the smallest size that must be refused. The file has to exist
    // before it can be resized, which is why a single character is written first.
    std::filesystem::resize_file(big, LuaScript::kMaxScriptBytes + 1);
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {{fifo, "FIFO"}, {"/dev/zero", "device"}, {big, "more than the 1 MiB"}};
    for (const Case& c : cases) {
        LuaScript lua;
        lua.runFile(c.path);
        try {
            lua.call("LoadFrames", std::string("Boom"));
            ADD_FAILURE() << "no exception for " << c.path;
        } catch (const ScriptError& e) {
            const std::string m = e.message();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the path.
            EXPECT_EQ(m.rfind(c.path + ": ", 0), 0u) << m;
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
            EXPECT_EQ(m.find("m_functionObj"), std::string::npos) << m;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(LuaScriptTest, TheStackIsBackToItsHeightAfterEveryCall) {
    LuaScript lua;
    load(lua, "function B() return false end function N(n) Got = n end "
              "function S(s) return s .. '!' end function E() error('x') end");
    // The height is taken after loading and compared after results of different kinds, an error
    // inside a function and a missing function, since a value left behind by any of these paths
    // would pile up over many calls.
    const int top = lua_gettop(lua.state());
    EXPECT_FALSE(lua.callBool("B"));
    lua.call("N", 6);
    EXPECT_EQ(lua.callString("S", "a"), "a!");
    EXPECT_THROW(lua.callBool("E"), ScriptError);
    EXPECT_THROW(lua.callBool("Nope"), ScriptError);
    EXPECT_EQ(lua_gettop(lua.state()), top);
}

TEST_F(LuaScriptTest, AStringResultOutlivesTheState) {
    std::string result;
    {
        LuaScript lua;
        load(lua, "function S(s) return string.rep(s, 40) end");
        // The state is closed at the end of this block and frees its strings, so the result has to
        // be a copy and not a pointer into Lua's memory.
        result = lua.callString("S", "texture");
    }
    EXPECT_EQ(result.size(), 7u * 40u);
    EXPECT_EQ(result.substr(0, 14), "texturetexture");
}

TEST_F(LuaScriptTest, AnIntegerArgumentIsAWholeLuaNumber) {
    LuaScript lua;
    load(lua, "function N(n) Seen = n end function Get() return tostring(Seen) .. ' ' .. "
              "tostring(Seen == 6) end");
    lua.call("N", 6);
    // A float would print as "6.0" although 6.0 == 6 is true in Lua, so it is the printed form
    // that proves an integer arrived.
    EXPECT_EQ(lua.callString("Get", ""), "6 true");
}

} // namespace
