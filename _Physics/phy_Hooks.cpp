#include "_Physics/phy_Hooks.h"

namespace phy {

namespace {
PlayEffectFn g_playEffect = nullptr;
HeroContactFn g_heroContact = nullptr;
} // namespace

void setPlayEffectHook(PlayEffectFn fn) { g_playEffect = fn; }
void setHeroContactHook(HeroContactFn fn) { g_heroContact = fn; }

void playEffect(const char* effectKey) {
    if (g_playEffect) g_playEffect(effectKey);
}

void signalHeroContact() {
    if (g_heroContact) g_heroContact();
}

} // namespace phy
