#pragma once

// The physics library's only ways out: the game fills these in at start-up.
namespace phy {

using PlayEffectFn = void (*)(const char* effectKey);
using HeroContactFn = void (*)();

void setPlayEffectHook(PlayEffectFn fn);
void setHeroContactHook(HeroContactFn fn);

// Plays a sound effect by its key, when a hook is installed.
void playEffect(const char* effectKey);
// The hero's body touched something solid this step.
void signalHeroContact();

} // namespace phy
