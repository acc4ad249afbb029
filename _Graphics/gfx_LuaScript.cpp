#include "_Graphics/gfx_LuaScript.h"

#include "platform/plt_InputFile.h"

#include <lua.hpp>

#include <cassert>
#include <cmath>
#include <cstring>

namespace {

// The count hook runs every kHookEvery instructions while under budget.
constexpr int kHookEvery = 10'000;

// Lua runs some code with its hooks off: a message handler called for an
// error raised in a hook, finalizers, and the closing of a dead coroutine's
// variables. There the budget could not stop a loop, so message handlers run
// after the stack has unwound and __gc and __close are refused; the debug
// library, which could unhook the budget, is never opened. Chunks load from
// text only: a crafted binary chunk could break the interpreter itself.
const char* const kGuards = R"lua(
local pcall, rawget, select, setmt, type, error = pcall, rawget, select, setmetatable, type, error
local pack, unpack, rawload = table.pack, table.unpack, load
xpcall = function(f, handler, ...)
  local r = pack(pcall(f, ...))
  if r[1] then return unpack(r, 1, r.n) end
  return false, select(2, pcall(handler, r[2]))
end
setmetatable = function(t, mt)
  if type(mt) == "table" and (rawget(mt, "__gc") ~= nil or rawget(mt, "__close") ~= nil) then
    error("__gc and __close are not available to the game's scripts", 2)
  end
  return setmt(t, mt)
end
load = function(chunk, name, _, ...) return rawload(chunk, name, "t", ...) end
dofile, loadfile = nil, nil
)lua";

// The libraries without side effects outside the state: no io, os, package
// or debug.
void openSafeLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}};
    for (const luaL_Reg& lib : libraries) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
}

const char* const kFunctionMissing = "m_functionObj.IsFunction()";
const char* const kCallFailed = "0";

} // namespace

LuaScript::LuaScript(long long stepBudget) : L_(luaL_newstate()), stepBudget_(stepBudget) {
    assert(L_ && "Lua could not allocate a state");
    assert(stepBudget > 0 && "a script needs at least one instruction");
    openSafeLibraries(L_);
    const int guarded = luaL_dostring(L_, kGuards);
    assert(guarded == LUA_OK && "the script guards did not load");
    (void)guarded;
    *static_cast<LuaScript**>(lua_getextraspace(L_)) = this;
    restartBudget();
}

void LuaScript::restartBudget() {
    steps_ = 0;
    lua_sethook(L_, &LuaScript::countHook, LUA_MASKCOUNT, kHookEvery);
}

LuaScript::~LuaScript() { lua_close(L_); }

LuaScript* LuaScript::self(lua_State* L) { return *static_cast<LuaScript**>(lua_getextraspace(L)); }

void LuaScript::countHook(lua_State* L, lua_Debug*) {
    LuaScript* s = self(L);
    s->steps_ += lua_gethookcount(L); // a coroutine may still count at another rate
    if (s->steps_ <= s->stepBudget_) return;
    // From here on every instruction of this thread fails, so a script cannot
    // swallow the error with pcall and loop on: each level it returns to fails
    // in turn. Other threads fail at their own next hook.
    lua_sethook(L, &LuaScript::countHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "the script ran too long");
}

void LuaScript::bind(const char* tableName, const char* globalName, void* object,
                     const std::vector<Callback>& callbacks) {
    lua_newtable(L_);
    for (const Callback& c : callbacks) {
        void* up = lua_newuserdatauv(L_, c.memberSize, 0);
        std::memcpy(up, c.member, c.memberSize);
        lua_pushcclosure(L_, c.dispatch, 1);
        lua_setfield(L_, -2, c.name);
    }
    auto* holder = static_cast<void**>(lua_newuserdatauv(L_, sizeof(void*), 0));
    *holder = object;
    boundUserdata_ = holder;
    lua_pushvalue(L_, -2);
    lua_setmetatable(L_, -2);
    lua_setglobal(L_, globalName);
    lua_setglobal(L_, tableName);
}

namespace {

int appendChunk(lua_State*, const void* p, size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(p), size);
    return 0;
}

} // namespace

// Pushes the compiled text of the file, or an error message naming it.
// The file is read whole through the one reader (a regular file of at most
// kMaxScriptBytes); the chunk is named "@path" as Lua names a file's, so
// its messages read "path:line: ...".
bool LuaScript::loadText(const std::string& path) {
    std::string bytes, error;
    if (!plt::readFileCapped(path, kMaxScriptBytes, bytes, error)) {
        lua_pushstring(L_, error.c_str());
        return false;
    }
    const std::string name = "@" + path;
    return luaL_loadbufferx(L_, bytes.data(), bytes.size(), name.c_str(), "t") == LUA_OK;
}

// Pushes the compiled file, or an error message; false on failure.
bool LuaScript::load(const std::string& path, Chunks* chunks) {
    if (chunks) {
        if (auto it = chunks->bytecode.find(path); it != chunks->bytecode.end())
            return luaL_loadbufferx(L_, it->second.data(), it->second.size(), path.c_str(), "b") ==
                   LUA_OK;
        if (auto it = chunks->failed.find(path); it != chunks->failed.end()) {
            lua_pushlstring(L_, it->second.data(), it->second.size());
            return false;
        }
    }
    if (!loadText(path)) {
        if (chunks) {
            const char* msg = lua_tostring(L_, -1);
            chunks->failed[path] = msg ? msg : path;
        }
        return false;
    }
    if (chunks) {
        std::string& code = chunks->bytecode[path];
        lua_dump(L_, &appendChunk, &code, 0);
    }
    return true;
}

void LuaScript::runFile(const std::string& path, Chunks* chunks) {
    files_.push_back(path);
    restartBudget();
    const int top = lua_gettop(L_);
    if (!load(path, chunks) || lua_pcall(L_, 0, 0, 0) != LUA_OK) {
        const char* msg = lua_tostring(L_, -1);
        lastFileError_ = msg ? msg : path;
    }
    lua_settop(L_, top);
}

std::string LuaScript::scripts() const {
    std::string s;
    for (const std::string& f : files_) s += (s.empty() ? "" : ", ") + f;
    return s;
}

void LuaScript::fail(const std::string& failure, const std::string& detail, int top) {
    lua_settop(L_, top);
    throw ScriptError(scripts(), failure, detail);
}

int LuaScript::pushFunction(const char* function) {
    const int top = lua_gettop(L_);
    if (lua_getglobal(L_, function) != LUA_TFUNCTION) {
        std::string detail = std::string("no function ") + function;
        if (!lastFileError_.empty()) detail += " (" + lastFileError_ + ")";
        fail(kFunctionMissing, detail, top);
    }
    return top;
}

void LuaScript::protectedCall(int args, int top) {
    restartBudget();
    if (lua_pcall(L_, args, 1, 0) == LUA_OK) return;
    const char* msg = lua_tostring(L_, -1);
    std::string detail = msg ? msg : "";
    lua_settop(L_, top);
    if (pending_) {
        std::exception_ptr e = pending_;
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
    throw ScriptError(scripts(), kCallFailed, detail);
}

bool LuaScript::callBool(const char* function) {
    const int top = pushFunction(function);
    protectedCall(0, top);
    const bool result = lua_toboolean(L_, -1) != 0;
    lua_settop(L_, top);
    return result;
}

void LuaScript::call(const char* function, int number) {
    const int top = pushFunction(function);
    lua_pushinteger(L_, number);
    protectedCall(1, top);
    lua_settop(L_, top);
}

void LuaScript::call(const char* function, const std::string& text) {
    const int top = pushFunction(function);
    lua_pushlstring(L_, text.data(), text.size());
    protectedCall(1, top);
    lua_settop(L_, top);
}

std::string LuaScript::callString(const char* function, const std::string& text) {
    const int top = pushFunction(function);
    lua_pushlstring(L_, text.data(), text.size());
    protectedCall(1, top);
    // Copied here: the string lives in the state, which the caller closes.
    size_t len = 0;
    const char* s = lua_type(L_, -1) == LUA_TSTRING ? lua_tolstring(L_, -1, &len) : nullptr;
    std::string result = s ? std::string(s, len) : std::string();
    lua_settop(L_, top);
    return result;
}

void* LuaScript::object(lua_State* L) {
    void* ud = nullptr;
    switch (lua_type(L, 1)) {
    case LUA_TUSERDATA:
        ud = lua_touserdata(L, 1);
        break;
    case LUA_TTABLE:
        if (lua_getfield(L, 1, "__object") != LUA_TUSERDATA)
            luaL_error(L, "The table does not have a userdata member called __object.");
        ud = lua_touserdata(L, -1);
        lua_pop(L, 1);
        break;
    default:
        luaL_argerror(L, 1, "must be userdata or a table with a userdata member called __object");
    }
    // Any other userdata (a file handle, say) holds no game object.
    if (ud != self(L)->boundUserdata_) luaL_argerror(L, 1, "is not the bound game object");
    return *static_cast<void**>(ud);
}

const char* LuaScript::stringArg(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING) luaL_argerror(L, index, "bad argument");
    return lua_tostring(L, index);
}

float LuaScript::numberArg(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) luaL_argerror(L, index, "bad argument");
    const float f = static_cast<float>(lua_tonumber(L, index));
    // 0/0 and 1/0 are numbers to Lua but no use as a coordinate or a time.
    if (!std::isfinite(f)) luaL_argerror(L, index, "bad argument");
    return f;
}

void LuaScript::member(lua_State* L, void* out, size_t size) {
    std::memcpy(out, lua_touserdata(L, lua_upvalueindex(1)), size);
}

void LuaScript::keepException(lua_State* L, std::exception_ptr e) {
    LuaScript* s = self(L);
    if (!s->pending_) s->pending_ = std::move(e);
}

int LuaScript::finish(lua_State* L, int results) {
    if (self(L)->pending_) {
        lua_pushliteral(L, "a callback failed");
        return lua_error(L);
    }
    return results;
}
