#pragma once

class Line;

// The physics library's only ways out: the game fills these in. Each hook
// carries a context pointer that is handed back on every call. The effect bank
// installs the effect hook; StarFish::installContactHooks routes the contact
// signal and the arm reports to the hero (and its destructor removes them).
namespace phy {

using PlayEffectFn = void (*)(void* context, const char* effectKey);
using HeroContactFn = void (*)(void* context);
using ArmContactFn = void (*)(void* context, int armIndex, Line* line);

void setPlayEffectHook(PlayEffectFn fn, void* context = nullptr);
void setHeroContactHook(HeroContactFn fn, void* context = nullptr);
void setArmContactHook(ArmContactFn fn, void* context = nullptr);

// Removes every hook whose context is context (an owner going away).
void clearHooksFor(const void* context);

// Plays a sound effect by its key, when a hook is installed.
void playEffect(const char* effectKey);
// The hero's body touched something solid this step.
void signalHeroContact();
// A point of the hero's arm armIndex rests against line: that arm hears it as a hit.
void reportArmContact(int armIndex, Line* line);

} // namespace phy
