#pragma once
#include "_GameEngine/game_Timer.h"
#include "_Graphics/gfx_LuaScript.h"

#include <cstddef>
#include <string>
#include <vector>

class Object;
struct lua_State;

// One frame: a rectangle of the animation's texture and how long it shows
// (seconds; 0 holds the frame until the animation is changed).
struct FrameRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float duration = 0.0f;
};

struct Animation {
    std::string textureName;
    std::vector<FrameRect> frames; // in play order
    size_t start = 0;              // the first frame
};

struct AnimationEntry {
    std::string name;
    Animation animation;
};

// The animations of one kind of entity, in the order its script declared
// them; a static of the kind's class, shared by all its objects.
using AnimationList = std::vector<AnimationEntry>;

// Plays named animations of a kind's list, frame by frame on its own timer.
// A controller without a current animation shows nothing.
class AnimControl final {
public:
    static constexpr const char* kAnimationScript = "_GameObjects/obj_LoadAnimations.lua";
    static constexpr const char* kTextureScript = "_Graphics/gfx_LoadTextures.lua";
    // The owner kind whose frames change only on one pass in four (on average).
    static constexpr int kTypeManatee = 6;

    AnimControl();

    // Attaches to `list`, filling it from the scripts when it is still empty.
    // Throws ScriptError when a script is missing or fails.
    void loadAnimations(int kind, AnimationList& list,
                        const std::string& animationScript = kAnimationScript,
                        const std::string& textureScript = kTextureScript);
    // The two script callbacks, used only while loading.
    void loadAnimation(const std::string& name);
    void loadFrame(float u0, float v0, float u1, float v1, float duration);

    // Does not restart the animation that is already playing.
    void setAnimation(const std::string& name);
    void setAnimationIndex(size_t n);
    void update();
    void nextFrame();

    bool hasFrame() const;
    FrameRect getFrame() const;
    const std::string& getTextureName() const;
    std::string getAnimationName() const;
    Animation getAnimation() const;
    bool isFinished() const { return finished_; }

    bool isLooping() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    void setOwner(Object* owner) { owner_ = owner; }
    Object* getOwner() const { return owner_; }
    Timer& getTimer() { return timer_; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    const AnimationEntry* currentEntry() const;
    Animation* loadingAnimation();

    bool loop_ = true;
    Object* owner_ = nullptr;
    size_t current_ = kNone; // index into list_
    AnimationList* list_ = nullptr;
    Timer timer_;
    bool finished_ = false;
    size_t frame_ = 0;
    // Set while loadAnimations runs the scripts.
    const std::string* animationScript_ = nullptr;
    const std::string* textureScript_ = nullptr;
    LuaScript::Chunks* chunks_ = nullptr;
};

// Frees every animation of every list loaded so far (at shutdown).
void FreeAnimationStore();
