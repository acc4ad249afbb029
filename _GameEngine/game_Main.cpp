#include "_GameEngine/game_Main.h"

#include "_GameEngine/game_FramePacer.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_Player.h"
#include "_GameEngine/game_PlayerProc.h"
#include "_GameEngine/game_Random.h"
#include "_GameEngine/game_RunKeeper.h"
#include "_GameEngine/game_Tutorial.h"
#include "_GameEngine/game_Window.h"
#include "_GameObjects/obj_AnimControl.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_FrameRateOverlay.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Graphics/gfx_TextEngine.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_Physics/phy_Physics.h"
#include "_Sound/snd_Music.h"
#include "_Sound/snd_SFX.h"
#include "_Sound/snd_Sound.h"
#include "platform/plt_Clock.h"
#include "platform/plt_Dialog.h"
#include "platform/plt_Files.h"
#include "platform/plt_Messages.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_Services.h"

#include <cstdlib>

int g_currentLevel = 0;

namespace {

plt::Clock& PacingClock() {
    plt::Services& s = plt::services();
    return s.pacing ? *s.pacing : *s.clock;
}

// What the input needs to know of the world this pass.
InputView CurrentInputView() {
    InputView view;
    view.playing = CurrentGameState() == 8;
    if (g_graphics && g_graphics->getCamera()) {
        view.cameraX = g_graphics->getCamera()->getX();
        view.cameraY = g_graphics->getCamera()->getY();
    }
    if (g_player) {
        view.heroExists = true;
        view.heroCentre = g_player->centre();
    }
    return view;
}

// Takes every pending message; true with the exit code on the quit message.
bool DrainMessages(Window& window, int& exitCode) {
    plt::MessageQueue& messages = *plt::services().messages;
    plt::Message m;
    while (messages.peek(m)) {
        if (m.type == plt::MessageType::Quit) {
            exitCode = static_cast<int>(m.wParam);
            return true;
        }
        window.handleMessage(m);
    }
    return false;
}

// One whole pass of the game, told to the clock (which may read itself once
// a pass) and to the keeper of recorded runs.
void RunPass(FrameRateOverlay& overlay, FrameObserver* observer) {
    plt::services().clock->passBegins();
    if (g_runKeeper) g_runKeeper->beforePass();
    UpdateFrame();
    if (g_runKeeper) g_runKeeper->afterPass();
    overlay.passDone();
    if (observer) observer->onUpdate();
}

// Drains every pending message first; then runs the update passes that are
// due (100 a second of real time, see FramePacer) and draws one frame. When
// drawing keeps up, that is one update and one frame every 10 ms; when a
// frame takes longer, the next one catches up on the updates that fell due,
// so the game keeps its speed and its clock real seconds. Between passes the
// loop sleeps until shortly before the next update is due. Every update is a
// whole pass of the game (input read, update, level-end test) and the
// messages that came before it are handled first; the input is read once
// per update, so a click is seen by the first update after it. The loop
// keeps time by the pacing clock, which is the game's clock unless a run is
// recorded or played.
int MainLoop(Window& window, FramePacer& pacer, FrameRateOverlay& overlay,
             FrameObserver* observer) {
    plt::Clock& clock = PacingClock();
    long frames = 0;
    int exitCode = 0;
    if (observer && !observer->onFrameBoundary(frames, exitCode)) return exitCode;
    for (;;) {
        if (DrainMessages(window, exitCode)) return exitCode;
        const int64_t now = clock.counter();
        const int due = pacer.takeDue(now);
        if (due == 0) {
            clock.sleepFor(static_cast<double>(pacer.ticksUntilDue(now)) /
                           static_cast<double>(clock.frequency()));
            continue;
        }
        for (int i = 0; i < due; ++i) {
            if (i > 0 && DrainMessages(window, exitCode)) return exitCode;
            RunPass(overlay, observer);
        }
        RenderFrameOrClear();
        overlay.frameDrawn(static_cast<double>(clock.counter()) /
                           static_cast<double>(clock.frequency()));
        ++frames;
        if (observer && !observer->onFrameBoundary(frames, exitCode)) return exitCode;
    }
}

} // namespace

namespace {

void addFailure(std::string& failures, const std::string& line) {
    if (!failures.empty()) failures += '\n';
    failures += line;
}

} // namespace

// The start-up order, top to bottom. Every singleton of the game is made here.
std::string InitGame() {
    std::string failures;
    // Without a device the game goes on undrawn; without the textures its
    // script names it would run blind, which is a failure.
    std::string textures;
    if (!CreateGraphics(Graphics::kTextureScript, &textures) && !textures.empty())
        addFailure(failures, textures);
    CreateObjectFactory();
    CreateInput();
    if (g_graphics) {
        g_graphics->getCamera()->setX(512.0f);
        g_graphics->getCamera()->setY(384.0f);
    }
    // A save killed between writing its temporary file and renaming it
    // leaves "Settings.txt.tmp-XXXXXX" behind; nothing will ever read it.
    plt::removeLeftoverTemporaries(plt::userDataDir());
    Menus::create();
    if (!g_menus->layoutError().empty())
        addFailure(failures, "the button layout cannot be used: " + g_menus->layoutError());
    Sound::create();
    Music::create();
    SFX::create();
    for (const std::string& f : g_sfx->loadFailures())
        addFailure(failures, f);
    g_menus->setState(0);
    g_menus->loadSettings();
    InstallPlayerHooks();
    return failures;
}

// The shutdown order, top to bottom.
void ShutdownGame() {
    DestroyPlayer();
    DestroyObjectFactory();
    FreeAnimationStore();
    DestroyGraphics();
    // The level with its geometry body, after graphics and before input.
    UnloadLevel();
    DestroyInput();
    Menus::destroy();
    HUD::destroy();
    // The audio device belongs to the program's entry and goes after this.
    SFX::destroy();
    Music::destroy();
    Sound::destroy();
}

namespace {

// The hero touching the goal chest ends the level: a level's time goes to
// the name entry when it beats the tenth best time (compared as floats), else
// to the too-slow screen, and finishing level 1 or 2 unlocks the next one.
void EndLevelAtGoal() {
    if (!g_player || !g_level || !g_level->getGoal()) return;
    const int level = g_currentLevel;
    // The tutorial ends once its controller says it is finished, which it
    // says only to clicks made after the hero reached the chest: he need not
    // touch it still, for one who has since bounced up onto its lid can
    // neither walk nor let go to come down again.
    if (level == 4) {
        if (!g_tutorial || !g_tutorial->isFinished()) return;
        DestroyPlayer();
        g_menus->setState(9);
        if (g_input) g_input->setMousePosition(512.0f, 384.0f);
        return;
    }
    if (level < 1 || level > 3 || !g_level->getGoal()->touchesHero()) return;
    DestroyPlayer();
    const float t = g_hud ? g_hud->levelTime() : 0.0f;
    if (g_runKeeper) g_runKeeper->levelFinished(t);
    if (g_menus->scores().qualifies(level, t)) {
        g_menus->recordTime();
        g_menus->setState(11);
    } else {
        g_menus->setState(14);
    }
    if (g_input) g_input->setMousePosition(512.0f, 384.0f);
    // A run watched again unlocks nothing: it was unlocked when it was played.
    const bool replay = g_runKeeper && g_runKeeper->mode() == RunKeeper::Mode::Replay;
    if (!replay && level < 3 && g_menus->unlockedLevels() < static_cast<unsigned>(level + 1))
        g_menus->setUnlockedLevels(static_cast<unsigned>(level + 1));
}

// A hero whose last health point went in the previous pass (a creature's hit
// lands during the objects' update) ends the level here, before anything moves
// again and before the objects' update, which then builds the lose screen's
// first picture: the hero goes, then the screen, as at the goal.
void EndLevelOnDeath() {
    if (!g_player || !g_player->hasDied() || !g_menus) return;
    DestroyPlayer();
    g_menus->setState(10);
    if (g_input) g_input->setMousePosition(512.0f, 384.0f);
}

} // namespace

void UpdateFrame() {
    if (CurrentGameState() != 12) {
        EndLevelOnDeath();
        if (CurrentGameState() == 8 && g_physics) g_physics->step();
        if (g_player) g_player->update();
        EndLevelAtGoal();
    }
    if (g_input) g_input->update(CurrentInputView());
    if (g_objectFactory) g_objectFactory->update();
    if (g_sfx) g_sfx->update();
    if (g_music) g_music->update();
    if (g_textEngine) g_textEngine->update(); // a new song's caption
    if (g_menus) g_menus->update();
    UpdateLevelTail();
}

void UpdateLevelTail() {
    const int state = CurrentGameState();
    if (state == 8 || state == 12) {
        if (g_hud) g_hud->update();
        if (g_level) g_level->update();
    }
}

void RenderFrameOrClear() {
    if (g_graphics) {
        RenderFrame();
        return;
    }
    plt::RenderDevice* device = plt::services().render;
    if (!device) return;
    device->clear(0x29, 0x57, 0xF9);
    device->present();
}

int RunGame(const GameOptions& options) {
    SeedGameRand(options.seed);
    Menus::setLevelSeed(options.seed);
    // The one physics world, made once and left to the end of the process.
    static Physics world;
    if (!g_physics) g_physics = &world;
    std::string failures = InitGame();
    // The music shuffles with a generator of its own, from the same seed.
    if (g_music) g_music->seed(options.seed);
    // Made after the graphics, whose text hook it becomes; gone after shutdown.
    TextEngine texts;
    for (const std::string& f : texts.fontFailures())
        addFailure(failures, f);
    if (!failures.empty()) {
        plt::reportFatal(options.title, failures);
        ShutdownGame();
        return 1;
    }
    Window window;
    FrameRateOverlay overlay;
    window.setFrameRateOverlay(&overlay);
    plt::Clock& clock = PacingClock();
    FramePacer pacer(clock.frequency(), clock.counter());
    const int exitCode = MainLoop(window, pacer, overlay, options.observer);
    ShutdownGame();
    return exitCode;
}
