#include "sim/sim_State.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_Tutorial.h"
#include "_GameObjects/obj_Door.h"
#include "_GameObjects/obj_GoalChest.h"
#include "_GameObjects/obj_GuideBubble.h"
#include "_GameObjects/obj_Key.h"
#include "_GameObjects/obj_Manatee.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_ParticleEffect.h"
#include "_Input/inp_Input.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_StarFish.h"
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"
#include "sim/sim_Json.h"

#include <string>
#include <vector>

namespace sim {

namespace {

// The front end: the player's settings and best times, the name entry and
// the background fish.
void frontEndBlock(Json& j) {
    j.beginObject("frontEnd").integer("unlockedLevels", g_menus->unlockedLevels());
    j.number("musicVolume", g_music ? g_music->volume() : 0.0);
    j.number("effectVolume", g_sfx ? g_sfx->volume() : 0.0);
    j.integer("chosenLevel", g_menus->chosenLevel()).boolean("paused", g_menus->isPaused());
    j.integer("pendingTime", g_menus->scores().pendingTime());
    j.string("playerName", g_menus->scores().playerName()).string("nameText", g_menus->nameText());
    j.integer("fish", static_cast<long long>(g_menus->fish().size()));
    j.beginArray("bestTimes");
    for (int level = 1; level <= 3; ++level) {
        j.beginArray();
        for (const BestTimeEntry& e : g_menus->scores().table(level))
            j.beginObject().string("name", e.name).integer("time", e.time).endObject();
        j.endArray();
    }
    j.endArray().endObject();
}

// The player's settings at the top level, where the state has always had them.
void settingsKeys(Json& j) {
    j.integer("unlockedLevels", g_menus->unlockedLevels());
    j.number("musicVolume", g_music ? g_music->volume() : 0.0);
    j.number("effectVolume", g_sfx ? g_sfx->volume() : 0.0);
}

// The music player: how many songs it found, the path of the one it plays
// ("" for none) and the caption showing now ("" for none).
void musicBlock(Json& j) {
    const int current = g_music->current();
    const bool playing = g_music->isPlaying() && current >= 0;
    const Caption& caption = g_music->caption();
    j.beginObject("music").integer("songCount", g_music->songCount());
    j.string("current", playing ? g_music->songs()[static_cast<size_t>(current)] : std::string());
    j.string("caption", caption.exists() && !caption.isDone() ? caption.text() : std::string());
    j.endObject();
}

// The effects sounding now.
long long effectsPlaying() {
    long long n = 0;
    for (const auto& source : g_sfx->playing())
        n += source->isPlaying() ? 1 : 0;
    return n;
}

void heroBlock(Json& j) {
    j.beginObject("hero").number("x", g_player->centreX()).number("y", g_player->centreY());
    j.integer("health", g_player->getHealth()).integer("selectedArm", g_player->getSelectedArm());
    j.beginArray("arms");
    for (int i = 0; i < StarFish::kArms; ++i) {
        const Arm& arm = g_player->body().arm(i);
        const Vector2D& tip = arm.tip().getPosition();
        j.beginObject().integer("state", arm.state()).number("tipX", tip.getX());
        j.number("tipY", tip.getY()).endObject();
    }
    j.endArray().endObject();
}

// Keys (who carries each), doors (opened, sliding, height), manatees (where
// each swims: a ride waits for nobody, and whoever boards one watches it)
// and whether a goal chest has opened, in the factory's live-list order.
void propsBlock(Json& j) {
    j.beginObject("props").beginArray("keys");
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == Key::kType)
            j.beginObject()
                .integer("carrier", static_cast<const Key*>(o)->getCarrier())
                .endObject();
    j.endArray().beginArray("doors");
    for (Object* o : g_objectFactory->liveObjects()) {
        if (o->getType() != Door::kType) continue;
        const auto* door = static_cast<const Door*>(o);
        j.beginObject().boolean("opened", door->isOpened()).boolean("moving", door->isMoving());
        j.number("y", door->getY()).endObject();
    }
    j.endArray().beginArray("manatees");
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == Manatee::kType)
            j.beginObject().number("x", o->getX()).number("y", o->getY()).endObject();
    j.endArray();
    bool chestOpened = false;
    for (Object* o : g_objectFactory->liveObjects())
        if (o->getType() == GoalChest::kType)
            chestOpened = chestOpened || static_cast<const GoalChest*>(o)->isOpened();
    j.boolean("chestOpened", chestOpened).endObject();
}

// The tutorial's script: its stage, the steps of it that wait on the hero
// (the marked ceiling gripped, the guide reached, the guide carrying him),
// the guide and its bubble (the speech, the words showing as their place on
// the speech texture, and the bubble's box).
void tutorialBlock(Json& j) {
    const TutorialController& t = *g_tutorial;
    j.beginObject("tutorial").integer("stage", t.getStage());
    j.boolean("spotGripped", t.spotGripped()).boolean("guideReached", t.guideReached());
    j.boolean("guideCarries", t.guideCarries());
    if (const Manatee* m = t.getGuide())
        j.beginObject("guide").number("x", m->getX()).number("y", m->getY()).endObject();
    if (const GuideBubble* b = t.getBubble()) {
        const FrameRect words = b->frameRect();
        j.beginObject("bubble")
            .boolean("visible", b->isVisible())
            .integer("speech", b->getMessage());
        j.number("wordsU", words.u0).number("wordsV", words.v0);
        j.number("x", b->getX()).number("y", b->getY()).number("width", b->getWidth());
        j.number("height", b->getHeight()).endObject();
    }
    j.endObject();
}

// Live objects counted by type id, and the particles of each effect list.
void objectsBlock(Json& j) {
    j.beginObject("objects");
    for (const auto& [type, count] : g_objectFactory->liveCountsByType())
        j.integer(std::to_string(type).c_str(), count);
    j.endObject();
    auto particles = [](const std::vector<ParticleEffect*>& list) {
        long long n = 0;
        for (const ParticleEffect* e : list)
            n += static_cast<long long>(e->particleCount());
        return n;
    };
    j.beginObject("particles").integer("front", particles(g_objectFactory->frontEffects()));
    j.integer("back", particles(g_objectFactory->backEffects())).endObject();
}

// The best run's ghost racing the hero: its centre, and the gap the HUD
// shows ("" when none).
void ghostBlock(Json& j) {
    const float* outline = g_runKeeper->ghost()->outline();
    j.beginObject("ghost").number("x", outline[0]).number("y", outline[1]);
    j.string("gap", g_hud ? g_hud->gapString() : std::string()).endObject();
}

} // namespace

std::string stateJson(long frame) {
    Json j;
    j.beginObject();
    j.integer("frame", frame);
    j.integer("gameState", CurrentGameState());
    j.integer("level", g_currentLevel);
    if (g_hud) j.number("levelTime", g_hud->levelTime());
    if (g_input) {
        j.beginObject("cursor").number("x", g_input->cursor().getX());
        j.number("y", g_input->cursor().getY()).endObject();
    }
    if (g_menus) settingsKeys(j);
    if (g_music) musicBlock(j);
    if (g_sfx) j.integer("effects", effectsPlaying());
    if (g_menus) frontEndBlock(j);
    if (g_player) heroBlock(j);
    if (g_graphics && g_graphics->getCamera()) {
        const Camera& camera = *g_graphics->getCamera();
        j.beginObject("camera").number("x", camera.getX()).number("y", camera.getY()).endObject();
    }
    if (g_objectFactory) objectsBlock(j);
    if (g_objectFactory) propsBlock(j);
    // The tutorial's controller outlives its speech bubble and guide: once the
    // level ends (the won screen, or quitting from the pause) the screen change
    // deletes every live object, while the controller goes only when the level
    // is unloaded. Its pointers are read only while the level is played.
    const int state = CurrentGameState();
    if (g_tutorial && (state == Menus::kPlayState || state == Menus::kPauseState)) tutorialBlock(j);
    if (g_runKeeper && g_runKeeper->ghost()) ghostBlock(j);
    j.endObject();
    return j.str();
}

} // namespace sim
