// The Lua binding fed any script text: a fresh state each run with a small
// instruction budget, so an endless loop ends with the script exception. The
// bound object's callbacks check their arguments; a callback's own exception
// comes back out of the call that ran the script.
#include "_Graphics/gfx_LuaScript.h"
#include "tests/fuzz/fuzz_Check.h"

#include <lua.hpp>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Enough for any real script call; a runaway fails within milliseconds.
constexpr long long kFuzzStepBudget = 200'000;

struct ProbeFailure final : std::runtime_error {
    ProbeFailure() : std::runtime_error("probe refused") {}
};

struct Probe {
    void take(const std::string& text, float number) {
        FUZZ_CHECK(std::isfinite(number));
        if (text == "throw") throw ProbeFailure();
        taken += text.size();
    }
    size_t taken = 0;
};

int dispatchTake(lua_State* L) {
    using Member = void (Probe::*)(const std::string&, float);
    Member m = nullptr;
    LuaScript::member(L, &m, sizeof m);
    auto* probe = static_cast<Probe*>(LuaScript::object(L));
    const char* text = LuaScript::stringArg(L, 2);
    const float number = LuaScript::numberArg(L, 3);
    try {
        (probe->*m)(text, number);
    } catch (...) {
        LuaScript::keepException(L, std::current_exception());
    }
    return LuaScript::finish(L, 0);
}

// The fuzzer must not reach outside the process: no files, no commands, no
// exit, no loading of libraries, and no unhooking of the budget.
void removeTheOutsideWorld(lua_State* L) {
    for (const char* name : {"io", "os", "package", "require", "dofile", "loadfile", "debug"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

// String matching runs in Lua's C library, out of the budget's sight, and
// backtracks: a pattern of k repetitions can take n^(k+1) steps on n bytes.
// The game's scripts are its own data and use a few short patterns, so nothing
// bounds that cost in the game; the fuzzer, which would spend its time finding
// slow patterns in the library rather than faults in the binding, goes without.
void removeTheMatching(lua_State* L) {
    lua_getglobal(L, "string");
    for (const char* name : {"find", "match", "gmatch", "gsub"}) {
        lua_pushnil(L);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

const std::string& scriptPath() {
    static const std::string path = "/tmp/gloamby-fuzz-lua-" + std::to_string(getpid()) + ".lua";
    return path;
}

template <class F> void expectScriptFailureOnly(F&& call) {
    try {
        call();
    } catch (const ScriptError& e) {
        FUZZ_CHECK(e.what()[0] != '\0');
    } catch (const ProbeFailure&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(scriptPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Probe probe;
    using Member = void (Probe::*)(const std::string&, float);
    const Member member = &Probe::take;
    LuaScript lua(kFuzzStepBudget);
    removeTheOutsideWorld(lua.state());
    removeTheMatching(lua.state());
    lua.bind("Tbl", "Obj", &probe, {{"Take", &dispatchTake, &member, sizeof member}});
    lua.runFile(scriptPath());
    const int top = lua_gettop(lua.state());
    expectScriptFailureOnly([&] { lua.callBool("F"); });
    expectScriptFailureOnly([&] { lua.call("G", 7); });
    expectScriptFailureOnly([&] { lua.call("H", std::string("text\0with a zero", 16)); });
    expectScriptFailureOnly([&] { (void)lua.callString("S", "name"); });
    // Every call leaves the stack as it found it, failed or not.
    FUZZ_CHECK(lua_gettop(lua.state()) == top);
    return 0;
}
