#pragma once
#include "_Graphics/gfx_ScriptError.h"

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <vector>

struct lua_State;
struct lua_Debug;

// One short-lived Lua state with the standard libraries, bound to one game
// object: the script sees the object as a global userdata whose metatable is
// a table of callbacks. Each callback is a C function with one upvalue, a
// userdata holding the member it dispatches to. The state is closed when the
// LuaScript goes, on every path out of a load.
class LuaScript final {
public:
    using Dispatcher = int (*)(lua_State*);
    struct Callback {
        const char* name;
        Dispatcher dispatch;
        const void* member; // bytes of a pointer to member, copied into the upvalue
        size_t memberSize;
    };

    // Instructions one run or call may execute before it fails with the script
    // exception: a script stuck in a loop ends instead of hanging the game.
    // The real scripts need a few thousand per call.
    static constexpr long long kDefaultStepBudget = 200'000'000;
    // The two scripts are 2 and 23 KiB.
    static constexpr unsigned long long kMaxScriptBytes = 1u << 20;

    explicit LuaScript(long long stepBudget = kDefaultStepBudget);
    ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // tableName: the global callback table; globalName: the bound object.
    void bind(const char* tableName, const char* globalName, void* object,
              const std::vector<Callback>& callbacks);
    // Script files compiled once and shared by the states of one load: a file
    // run in many fresh states is parsed only the first time.
    struct Chunks {
        std::map<std::string, std::string> bytecode; // by path
        std::map<std::string, std::string> failed;   // by path: why it did not compile
    };

    // Runs a file; a missing or failing file is not reported here: the lookup
    // of the function the caller wanted from it fails instead.
    void runFile(const std::string& path, Chunks* chunks = nullptr);

    // Calls of a global function with one result; they throw ScriptError.
    bool callBool(const char* function);
    void call(const char* function, int number);
    void call(const char* function, const std::string& text);
    std::string callString(const char* function, const std::string& text);

    // For dispatchers, which run inside the script: a failed check raises a
    // Lua error (a long jump), so they hold no C++ object with a destructor
    // while calling these.
    static void* object(lua_State* L);
    static const char* stringArg(lua_State* L, int index);
    static float numberArg(lua_State* L, int index);
    static void member(lua_State* L, void* out, size_t size);
    // A member that threw: the exception is kept and re-thrown from the call
    // that ran the script, once Lua has unwound.
    static void keepException(lua_State* L, std::exception_ptr e);
    // Returns `results`, or raises the Lua error for a kept exception.
    static int finish(lua_State* L, int results);

    lua_State* state() const { return L_; }

private:
    static LuaScript* self(lua_State* L);
    static void countHook(lua_State* L, lua_Debug* ar);
    int pushFunction(const char* function);
    void protectedCall(int args, int top);
    [[noreturn]] void fail(const std::string& failure, const std::string& detail, int top);
    std::string scripts() const;
    bool load(const std::string& path, Chunks* chunks);
    bool loadText(const std::string& path);

    lua_State* L_;
    void* boundUserdata_ = nullptr;
    std::vector<std::string> files_;
    std::string lastFileError_;
    std::exception_ptr pending_;
    void restartBudget();

    long long steps_ = 0;
    long long stepBudget_;
};
