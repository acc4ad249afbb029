/*
 * Keeps one function and one context for each of three outgoing events and forwards the events to
 * them. Installing a hook replaces the earlier pair, and an event without a hook is dropped.
 */
#include "_Physics/phy_Hooks.h"

namespace phy {

namespace {
PlayEffectFn g_playEffect = nullptr;
void* g_playEffectContext = nullptr;
HeroContactFn g_heroContact = nullptr;
void* g_heroContactContext = nullptr;
ArmContactFn g_armContact = nullptr;
void* g_armContactContext = nullptr;
} // namespace

void setPlayEffectHook(PlayEffectFn fn, void* context) {
    g_playEffect = fn;
    g_playEffectContext = context;
}

void setHeroContactHook(HeroContactFn fn, void* context) {
    g_heroContact = fn;
    g_heroContactContext = context;
}

void setArmContactHook(ArmContactFn fn, void* context) {
    g_armContact = fn;
    g_armContactContext = context;
}

// Matching by context leaves a hook alone once another owner has replaced it. A null context
// matches hooks installed without one.
void clearHooksFor(const void* context) {
    if (g_playEffectContext == context) setPlayEffectHook(nullptr);
    if (g_heroContactContext == context) setHeroContactHook(nullptr);
    if (g_armContactContext == context) setArmContactHook(nullptr);
}

void playEffect(const char* effectKey) {
    if (g_playEffect) g_playEffect(g_playEffectContext, effectKey);
}

void signalHeroContact() {
    if (g_heroContact) g_heroContact(g_heroContactContext);
}

void reportArmContact(int armIndex, Line* line) {
    if (g_armContact) g_armContact(g_armContactContext, armIndex, line);
}

} // namespace phy
