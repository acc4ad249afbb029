// The instruction budget of a script: a runaway script ends with the script
// exception however it tries to keep running, and honest work within the
// budget is not cut short.
#include "_Graphics/gfx_LuaScript.h"

#include "tests/_Graphics/gfx_TestScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr long long kSmallBudget = 1'000'000;

// Runs the text in a state with the given budget and calls F; "" when F
// returned, else the failure of the script exception.
std::string callF(const std::string& text, long long budget = kSmallBudget) {
    LuaScript lua(budget);
    lua.runFile(writeScript("budget", text));
    try {
        lua.callBool("F");
    } catch (const ScriptError& e) {
        return std::string(e.what()) + "|" + e.detail();
    }
    return "";
}

struct Runaway {
    const char* name;
    const char* text;
};

class LuaScriptBudgetRunaway : public ::testing::TestWithParam<Runaway> {};

TEST_P(LuaScriptBudgetRunaway, EndsWithTheScriptException) {
    const std::string failure = callF(GetParam().text);
    ASSERT_FALSE(failure.empty()) << "the script returned";
    EXPECT_EQ(failure.substr(0, 2), "0|") << failure;
    EXPECT_NE(failure.find("ran too long"), std::string::npos) << failure;
}

// Each one would spin for ever without the budget; the later ones catch the
// budget's own error and try to carry on.
INSTANTIATE_TEST_SUITE_P(
    Scripts, LuaScriptBudgetRunaway,
    ::testing::Values(
        Runaway{"PlainLoop", "function F() while true do end end"},
        Runaway{"Recursion", "local function r(n) return r(n + 1) end function F() return r(0) end"},
        Runaway{"PcallInLoop",
                "function F() while true do pcall(function() while true do end end) end end"},
        Runaway{"TinyPcallInLoop", "local function f() end function F() while true do pcall(f) end end"},
        Runaway{"XpcallHandler",
                "function F() while true do xpcall(function() while true do end end, "
                "function() while true do end end) end end"},
        Runaway{"Coroutines",
                "function F() while true do coroutine.resume(coroutine.create("
                "function() while true do end end)) end end"},
        Runaway{"CloseVariable",
                "function F() while true do pcall(function() local x <close> = setmetatable({}, "
                "{__close = function() while true do end end}) while true do end end) end end"},
        Runaway{"CloseVariableInCoroutine",
                "function F() while true do local co = coroutine.create(function() local x <close> = "
                "setmetatable({}, {__close = function() while true do end end}) while true do end "
                "end) coroutine.resume(co) coroutine.close(co) end end"},
        Runaway{"WrappedCoroutineInPcall",
                "function F() while true do pcall(coroutine.wrap(function() while true do "
                "pcall(function() while true do end end) end end)) end end"}),
    [](const ::testing::TestParamInfo<Runaway>& info) { return std::string(info.param.name); });

// Code that Lua runs with its hooks off could loop past any budget: a
// finalizer, and a message handler called for the budget's own error.
TEST(LuaScriptBudget, FinalizersAndClosersAreRefused) {
    for (const char* field : {"__gc", "__close"}) {
        const std::string failure = callF(std::string("function F() setmetatable({}, {") + field +
                                          " = function() while true do end end}) end");
        EXPECT_NE(failure.find(field), std::string::npos) << failure;
    }
}

// The state has the libraries without effects outside it; nothing reaches
// files, the process or native code, and chunks load only from text.
TEST(LuaScriptBudget, OnlyTheSafeLibrariesAreOpen) {
    EXPECT_EQ(callF("function F() return io == nil and os == nil and package == nil and "
                    "debug == nil and require == nil and dofile == nil and loadfile == nil end"),
              "");
    EXPECT_EQ(callF("function F() return type(string.rep) == 'function' and "
                    "type(table.concat) == 'function' and type(math.floor) == 'function' and "
                    "type(utf8.char) == 'function' and type(coroutine.wrap) == 'function' end"),
              "");
    // A text chunk loads, with or without its own environment; a binary one
    // is refused whatever mode is asked for.
    EXPECT_EQ(callF("function F() assert(load('return 1 + 1')() == 2) "
                    "assert(load('return x', 'c', 't', {x = 3})() == 3) "
                    "local bin = string.dump(function() return 4 end) "
                    "local f, why = load(bin, 'b', 'b') "
                    "assert(f == nil and why:find('binary')) return true end"),
              "");
}

// Matching runs in C, out of the hook's sight; the scripts are the game's own
// data, and ordinary patterns on ordinary strings are theirs to use.
TEST(LuaScriptBudget, OrdinaryPatternsWork) {
    EXPECT_EQ(
        callF("function F() local a, b, c, d, e = ('Shark_Swim_Left_01_big'):match("
              "'^(%a+)_(%a+)_(%a+)_(%d+)_(%a+)$') "
              "assert(a == 'Shark' and b == 'Swim' and c == 'Left' and d == '01' and e == 'big') "
              "local s = '   ' .. string.rep('kelp ', 23) .. '  ' "
              "assert(#s == 120) "
              "assert(s:match('^%s*(.-)%s*$') == string.rep('kelp ', 22) .. 'kelp') "
              "assert(('fish_01.png'):match('^(.-)_(%d+)%.png$') == 'fish') "
              "assert(select(2, ('a.b.c'):gsub('%.', '/')) == 2) "
              "assert(string.rep('a-', 1000):find('a-a-', 1, true) == 1) return true end"),
        "");
}

TEST(LuaScriptBudget, MessageHandlersStillWork) {
    // The handler runs after the failing function has unwound, with its error.
    EXPECT_EQ(callF("function F() local ok, m = xpcall(function(a) error({a}) end, "
                    "function(e) return e[1] * 2 end, 21) "
                    "assert(not ok and m == 42) "
                    "local ok2, x, y = xpcall(function(a, b) return a, b end, print, 1, nil) "
                    "assert(ok2 and x == 1 and y == nil) return true end"),
              "");
    EXPECT_EQ(callF("function F() local t = setmetatable({}, {__index = function() return 5 end}) "
                    "assert(t.anything == 5) return true end"),
              "");
}

TEST(LuaScriptBudget, WorkWithinTheBudgetFinishes) {
    // About 4 instructions a turn: 100000 turns fit in a budget of a million.
    EXPECT_EQ(callF("function F() local s = 0 for i = 1, 100000 do s = s + i end "
                    "return s == 5000050000 end"),
              "");
}

TEST(LuaScriptBudget, EachCallHasAFreshBudget) {
    // Every call uses most of the budget; together they use far more.
    LuaScript lua(kSmallBudget);
    lua.runFile(writeScript("fresh", "function F() for i = 1, 200000 do end return true end"));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(lua.callBool("F")) << "call " << i;
}

TEST(LuaScriptBudget, TopLevelOfTheFileIsBoundedToo) {
    // A file that never finishes loading: the run gives up, and the function
    // it never defined is then reported missing, not hung on.
    LuaScript lua(kSmallBudget);
    lua.runFile(writeScript("toplevel", "while true do end function F() return true end"));
    try {
        lua.callBool("F");
        ADD_FAILURE() << "F was defined after an endless loop";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "m_functionObj.IsFunction()");
        EXPECT_NE(e.detail().find("ran too long"), std::string::npos) << e.detail();
    }
}

TEST(LuaScriptBudget, StateStaysUsableAfterARunawayCall) {
    LuaScript lua(kSmallBudget);
    lua.runFile(writeScript("after", "function Spin() while true do end end "
                                     "function F() return true end"));
    EXPECT_THROW(lua.callBool("Spin"), ScriptError);
    EXPECT_TRUE(lua.callBool("F"));
}

} // namespace
