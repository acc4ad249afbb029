/*
 * Plays named frame animations out of lists that Lua scripts fill. The first controller to attach
 * to an empty list runs the scripts: loadAnimations calls into Lua, Lua calls back loadAnimation
 * for an entry, and that opens a second script state whose callbacks append the frames. Later
 * controllers find the list filled and just point at it, so frames are shared while current_,
 * frame_ and finished_ belong to one controller. From then on setAnimation picks an entry and
 * update steps through it by the timer.
 */
#include "_GameObjects/obj_AnimControl.h"

#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_LuaScript.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

// Every list that has been filled, for freeing at shutdown.
std::vector<AnimationList*>& animationStore() {
    static std::vector<AnimationList*> store;
    return store;
}

// Gives getTextureName, which returns a reference, something that outlives the call when there is
// no current animation.
const std::string& emptyName() {
    static const std::string empty;
    return empty;
}

int dispatchLoadAnimation(lua_State* L) {
    using Member = void (AnimControl::*)(const std::string&);
    Member m = nullptr;
    // A pointer to member cannot be passed as a void*, so its bytes are copied out into m; the
    // type here must match the one given to bind.
    LuaScript::member(L, &m, sizeof m);
    auto* control = static_cast<AnimControl*>(LuaScript::object(L));
    const char* name = LuaScript::stringArg(L, 2);
    try {
        (control->*m)(name);
    } catch (...) {
        // Loading an animation runs scripts of its own, which may fail.
        LuaScript::keepException(L, std::current_exception());
    }
    return LuaScript::finish(L, 0);
}

int dispatchLoadFrame(lua_State* L) {
    using Member = void (AnimControl::*)(float, float, float, float, float);
    Member m = nullptr;
    LuaScript::member(L, &m, sizeof m);
    auto* control = static_cast<AnimControl*>(LuaScript::object(L));
    float n[5];
    // Script arguments 2 to 6 are u0, v0, u1, v1 and the duration, in loadFrame's order.
    for (int i = 0; i < 5; ++i)
        n[i] = LuaScript::numberArg(L, i + 2);
    (control->*m)(n[0], n[1], n[2], n[3], n[4]);
    return 0;
}

} // namespace

AnimControl::AnimControl() = default;

void AnimControl::loadAnimations(int kind, AnimationList& list, const std::string& animationScript,
                                 const std::string& textureScript) {
    // Attached before the scripts run, because loadAnimation appends through list_.
    list_ = &list;
    if (list.empty()) {
        auto& store = animationStore();
        // A list whose script declared nothing is still empty at the next load and comes through
        // here again; the search keeps it from being stored twice.
        if (std::find(store.begin(), store.end(), &list) == store.end()) store.push_back(&list);
        // Every animation of the kind runs both files in a fresh state; each
        // file is compiled once for the whole load.
        LuaScript::Chunks chunks;
        animationScript_ = &animationScript;
        textureScript_ = &textureScript;
        chunks_ = &chunks;
        // The paths are only borrowed for the load, also when it throws.
        struct Forget {
            AnimControl* c;
            ~Forget() {
                c->animationScript_ = c->textureScript_ = nullptr;
                c->chunks_ = nullptr;
            }
        } forget{this};
        using Member = void (AnimControl::*)(const std::string&);
        const Member member = &AnimControl::loadAnimation;
        LuaScript lua;
        lua.bind("EntTable", "this", this,
                 {{"LoadAnimation", &dispatchLoadAnimation, &member, sizeof member}});
        lua.runFile(animationScript, &chunks);
        lua.call("LoadAnimations", kind);
    }
    finished_ = false;
    // Loading left current_ on the last entry, so playback is put back to the first one, or to
    // none for an empty list.
    current_ = list.empty() ? kNone : 0;
    frame_ = list.empty() ? 0 : list.front().animation.start;
}

void AnimControl::loadAnimation(const std::string& name) {
    if (!list_) return;
    list_->push_back(AnimationEntry{name, Animation{}});
    // While loading, current_ marks the entry being filled: loadFrame appends to whatever it
    // names, so it must be set before LoadFrames is called.
    current_ = list_->size() - 1;

    using Member = void (AnimControl::*)(float, float, float, float, float);
    const Member member = &AnimControl::loadFrame;
    LuaScript lua;
    lua.bind("EntTable", "this", this, {{"LoadFrame", &dispatchLoadFrame, &member, sizeof member}});
    lua.runFile(animationScript_ ? *animationScript_ : std::string(kAnimationScript), chunks_);
    lua.runFile(textureScript_ ? *textureScript_ : std::string(kTextureScript), chunks_);
    (*list_)[current_].animation.textureName = lua.callString("GetAnimTxtreName", name);
    lua.call("LoadFrames", name);
    (*list_)[current_].animation.start = 0;
}

Animation* AnimControl::loadingAnimation() {
    if (!list_ || current_ >= list_->size()) return nullptr;
    return &(*list_)[current_].animation;
}

void AnimControl::loadFrame(float u0, float v0, float u1, float v1, float duration) {
    if (Animation* a = loadingAnimation()) a->frames.push_back(FrameRect{u0, v0, u1, v1, duration});
}

// kNone is the largest size_t, so the one comparison covers both no animation and a list that
// FreeAnimationStore has emptied.
const AnimationEntry* AnimControl::currentEntry() const {
    if (!list_ || current_ >= list_->size()) return nullptr;
    return &(*list_)[current_];
}

// An unknown name clears finished_ but leaves the current animation and frame as they were. If two
// entries share a name, the first is taken.
void AnimControl::setAnimation(const std::string& name) {
    const AnimationEntry* e = currentEntry();
    if (e && e->name == name) return; // already playing: not restarted
    finished_ = false;
    if (!list_) return;
    for (size_t i = 0; i < list_->size(); ++i) {
        if ((*list_)[i].name == name) {
            current_ = i;
            frame_ = (*list_)[i].animation.start;
            return;
        }
    }
}

void AnimControl::setAnimationIndex(size_t n) {
    finished_ = false;
    if (!list_ || n >= list_->size()) {
        current_ = kNone; // nothing to show rather than a frame from nowhere
        return;
    }
    current_ = n;
    frame_ = (*list_)[n].animation.start;
}

// Moves on by at most one frame a call, however much time has passed. The timer is marked only
// after a real step.
void AnimControl::update() {
    if (!hasFrame()) return;
    const float duration = currentEntry()->animation.frames[frame_].duration;
    if (duration == 0.0f) return; // held until the animation changes
    if (timer_.sinceFrame() < duration) return;
    // The manatee's frames change on one try in four; the timer keeps running
    // meanwhile, so the next pass tries again.
    if (owner_ && owner_->getType() == kTypeManatee && GameRand() % 4 != 0) return;
    nextFrame();
    timer_.markFrame();
}

void AnimControl::nextFrame() {
    const AnimationEntry* e = currentEntry();
    if (!e || e->animation.frames.empty()) return;
    const Animation& a = e->animation;
    ++frame_;
    // With four frames and start 0, stepping on from frame 3 gives 4, which becomes 0 when looping
    // and 3 when not. Either way finished_ is set, and it stays set until another animation is
    // chosen.
    if (frame_ >= a.frames.size()) {
        frame_ = loop_ ? a.start : a.frames.size() - 1;
        finished_ = true;
    }
}

bool AnimControl::hasFrame() const {
    const AnimationEntry* e = currentEntry();
    return e && frame_ < e->animation.frames.size();
}

FrameRect AnimControl::getFrame() const {
    return hasFrame() ? currentEntry()->animation.frames[frame_] : FrameRect{};
}

const std::string& AnimControl::getTextureName() const {
    const AnimationEntry* e = currentEntry();
    return e ? e->animation.textureName : emptyName();
}

std::string AnimControl::getAnimationName() const {
    const AnimationEntry* e = currentEntry();
    return e ? e->name : std::string();
}

Animation AnimControl::getAnimation() const {
    const AnimationEntry* e = currentEntry();
    return e ? e->animation : Animation{};
}

// The lists themselves are statics and stay in place, so a controller still attached finds its
// list empty and shows nothing. Clearing the store lets a later load register them again.
void FreeAnimationStore() {
    for (AnimationList* list : animationStore()) {
        list->clear();
        list->shrink_to_fit();
    }
    animationStore().clear();
}
