/*
 * Follows one level at a time, for recording as well as for playback. levelStarted() resets the
 * counters, the hash and the track; from then on beforePass() and afterPass() must bracket each
 * update pass, so that the hero's points are hashed and sampled and the end of the level is
 * noticed. When recording, a finished level becomes a run file and older runs are pruned, while a
 * ghost of the best kept run races the hero. beginReplay() instead restores the conditions a
 * recorded run started from, and the same hash is built up for comparison.
 */
#include "_GameEngine/game_RunKeeper.h"

#include "_GameEngine/game_Main.h"
#include "_GameEngine/game_ObjectFactory.h"
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Player.h"
#include "_GameObjects/obj_Object.h"
#include "_Graphics/gfx_HUD.h"
#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "_LevelSpecific/lvl_Level.h"
#include "_LevelSpecific/lvl_LevelBuilder.h"
#include "_Physics/phy_Arm.h"
#include "_Physics/phy_StarFish.h"
#include "platform/plt_Clock.h"
#include "platform/plt_FileSearch.h"
#include "platform/plt_Files.h"
#include "platform/plt_Paths.h"
#include "platform/plt_RunRecorder.h"
#include "platform/plt_Services.h"
#include "platform/plt_Version.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

// Owned by RunKeeper::create() and destroy(); null while there is no keeper.
RunKeeper* g_runKeeper = nullptr;

namespace {

// A level file is a few hundred KB; the cap only keeps a hostile one out.
constexpr uint64_t kMaxLevelBytes = 64ull << 20;
// Run files are read whole when the folder is tidied.
constexpr uint64_t kMaxRunBytes = plt::RunReader::kMaxFileBytes;

// The hero's outline: centre, the body's five corners, the five arm tips.
void heroPoints(float out[RunKeeper::kTrackPoints * 2]) {
    // Callers check g_player first. The 1 + 5 + 5 points fill 22 floats, and their order is part
    // of both the track and the hash: reordering them would make the hashes in existing run files
    // differ.
    StarFish& body = g_player->body();
    size_t n = 0;
    auto put = [&](const Vector2D& p) {
        out[n++] = p.getX();
        out[n++] = p.getY();
    };
    put(body.centrePoint()->getPosition());
    for (int i = 0; i < StarFish::kArms; ++i)
        put(body.bodyPoint(i).getPosition());
    for (int i = 0; i < StarFish::kArms; ++i)
        put(body.arm(i).tip().getPosition());
}

// Both states count as a finished level, but only 11 makes save() offer the run to the best-time
// table.
bool finishedState(int state) {
    return state == 11 || state == 14;
}

} // namespace

void RunKeeper::create(Mode mode, unsigned seed) {
    destroy();
    g_runKeeper = new RunKeeper(mode, seed);
}

// The recorder is stopped before the keeper goes. A level still under way is dropped here, not
// saved.
void RunKeeper::destroy() {
    if (!g_runKeeper) return;
    if (plt::RunRecorder* r = plt::services().recorder) r->stop();
    delete g_runKeeper;
    g_runKeeper = nullptr;
}

void RunKeeper::setOutput(const std::string& dirOrFile, bool isFile) {
    output_ = dirOrFile;
    outputIsFile_ = isFile;
}

// Levels count from 1, the file table from 0. A level out of range gives 0 without touching
// `error`, which is filled only when reading fails.
uint64_t RunKeeper::levelChecksum(int level, std::string* error) {
    if (level < 1 || level > Level::kLevelCount) return 0;
    std::string bytes;
    std::string why;
    if (!plt::readFile(Level::kLevelFiles[level - 1], kMaxLevelBytes, bytes, why)) {
        if (error) *error = why;
        return 0;
    }
    return plt::checksum64(bytes.data(), bytes.size());
}

std::string RunKeeper::mismatch(const plt::RunHeader& h) {
    // The version is compared first, so a run from another version is turned down without reading
    // the level file.
    if (h.gameVersion != plt::version())
        return "it was recorded by Gloamby " + h.gameVersion + ", this is " + plt::version();
    std::string error;
    const uint64_t sum = levelChecksum(h.level, &error);
    if (sum == 0)
        return "the file of level " + std::to_string(h.level) + " cannot be read: " + error;
    if (sum != h.levelChecksum)
        return "the file of level " + std::to_string(h.level) +
               " is not the one it was recorded on (level checksum differs)";
    return {};
}

void RunKeeper::levelStarted(int level) {
    level_ = level;
    active_ = true;
    over_ = false;
    // Remembered for the run file: a playback starts the level outside a pass and has to run the
    // rest of that pass itself, see beginReplay().
    startedInPass_ = inPass_;
    // The rest of the pass that built the level is not one of its passes.
    skipPass_ = inPass_;
    heroPlaced_ = LevelSteps::heroStartOverridden(heroX_, heroY_);
    // The checksum of no bytes starts the chain; afterPass() feeds each result into the next, so
    // the final value depends on each hashed pass and on their order.
    hash_ = plt::checksum64(nullptr, 0);
    passes_ = 0;
    playPasses_ = 0;
    endState_ = 0;
    finishTime_ = 0.0f;
    track_ = plt::RunTrack{};
    track_.every = kTrackEvery;
    track_.points = kTrackPoints;
    // The first sample is the starting pose, so sample k belongs to play pass k * kTrackEvery:
    // sample 3 is taken at play pass 6.
    sampleHero();
    if (mode_ != Mode::Record) return;
    startState_ = g_input ? g_input->saveState() : std::string();
    if (plt::RunRecorder* r = plt::services().recorder) r->start();
    startGhost();
}

void RunKeeper::beforePass() {
    inPass_ = true;
    // Read before the pass, since the pass itself may change the state.
    stepped_ = CurrentGameState() == Menus::kPlayState;
}

bool RunKeeper::beginReplay(std::string& error) {
    if (!g_menus) {
        error = "the game did not start";
        return false;
    }
    g_menus->setChosenLevel(replay_.level);
    // The override holds only while setState() builds the level, and is lifted before any early
    // return, so later levels start from their own place.
    if (replay_.heroPlaced) LevelSteps::overrideHeroStart(true, replay_.heroX, replay_.heroY);
    g_menus->setState(Menus::kPlayState);
    if (replay_.heroPlaced) LevelSteps::overrideHeroStart(false);
    // active_ is set by levelStarted(), so it tells whether the level was really built.
    if (!g_level || !active_) {
        error = "level " + std::to_string(replay_.level) + " could not be started";
        return false;
    }
    if (g_input && !g_input->restoreState(replay_.startState)) {
        error = "the input state it starts from is damaged";
        return false;
    }
    // The rest of the pass in which the menus built the level.
    if (replay_.startedInPass) UpdateLevelTail();
    return true;
}

// One sample each `every` passes; without a hero (it died) the last one again.
void RunKeeper::sampleHero() {
    float p[kTrackPoints * 2];
    if (g_player) {
        heroPoints(p);
    } else if (track_.xy.size() >= kTrackPoints * 2) {
        std::copy(track_.xy.end() - kTrackPoints * 2, track_.xy.end(), p);
    } else {
        std::fill(std::begin(p), std::end(p), 0.0f);
    }
    track_.xy.insert(track_.xy.end(), std::begin(p), std::end(p));
}

void RunKeeper::afterPass() {
    inPass_ = false;
    if (!active_) return;
    // The level was built midway through this pass, so it is neither counted, hashed nor sampled.
    if (skipPass_) {
        skipPass_ = false;
        return;
    }
    ++passes_;
    if (g_player) {
        float p[kTrackPoints * 2];
        heroPoints(p);
        // The raw bytes of the floats are hashed, so even the smallest difference in a position
        // changes the result.
        hash_ = plt::checksum64(p, sizeof p, hash_);
    }
    // The track follows the world's time: passes spent paused add nothing.
    if (stepped_) {
        ++playPasses_;
        if (playPasses_ % track_.every == 0) sampleHero();
        raceGhost();
    }
    const int state = CurrentGameState();
    // State 12 does not end the level: its passes still count in passes_ and the hash, but not in
    // playPasses_ or the track.
    if (state != Menus::kPlayState && state != 12) levelEnded();
}

void RunKeeper::levelFinished(float levelTime) {
    if (active_) finishTime_ = levelTime;
}

void RunKeeper::nameEntered(const std::string& name) {
    plt::RunRecorder* r = plt::services().recorder;
    // A run can be rewritten only after it was saved and while no level is active, because the
    // next level starts the recorder again.
    if (mode_ != Mode::Record || !r || lastSaved_.empty() || active_) return;
    lastHeader_.name = name;
    std::string error;
    if (!plt::writeFileAtomically(lastSaved_, r->writer().finish(lastHeader_, track_), error))
        std::fprintf(stderr, "gloamby: the run keeps its old name: %s\n", error.c_str());
}

void RunKeeper::levelEnded() {
    active_ = false;
    // The ghost goes in either mode; only a recording has a recorder to stop and a run to save.
    ghost_.reset();
    over_ = true;
    endState_ = CurrentGameState();
    if (mode_ != Mode::Record) return;
    plt::RunRecorder* r = plt::services().recorder;
    if (!r) return;
    r->stop();
    if (finishedState(endState_)) save();
}

// Called from levelEnded(), which has checked that there is a recorder and has stopped it.
void RunKeeper::save() {
    plt::RunRecorder& r = *plt::services().recorder;
    plt::RunHeader h;
    h.gameVersion = plt::version();
    h.level = level_;
    h.seed = seed_;
    h.levelChecksum = levelChecksum(level_);
    h.clockFrequency = plt::services().clock->frequency();
    h.startClock = r.startClock();
    h.endState = endState_;
    h.finishTime = finishTime_;
    h.name = g_menus ? g_menus->scores().playerName() : std::string();
    h.heroHash = hash_;
    h.startState = startState_;
    h.startedInPass = startedInPass_;
    h.heroPlaced = heroPlaced_;
    h.heroX = heroX_;
    h.heroY = heroY_;
    const std::string bytes = r.writer().finish(h, track_);
    // Kept so that nameEntered() can write the same run again with only the name changed.
    lastHeader_ = h;
    const std::string path = outputIsFile_ ? output_ : chooseFileName();
    saveError_.clear();
    // Cleared before anything can fail: after a failed save lastSaved_ stays empty, and
    // nameEntered() then does nothing.
    lastSaved_.clear();
    if (path.empty()) {
        saveError_ = "there is no directory to keep runs in";
        return;
    }
    if (!plt::writeFileAtomically(path, bytes, saveError_)) {
        std::fprintf(stderr, "gloamby: the run was not kept: %s\n", saveError_.c_str());
        return;
    }
    lastSaved_ = path;
    // A fixed output file has no folder of runs to tidy and no table entry to tie the run to.
    if (outputIsFile_) return;
    const std::string name = path.substr(path.rfind('/') + 1);
    // A time good enough for the table keeps its run with its entry.
    if (endState_ == 11 && g_menus) g_menus->setPendingRun(name);
    // Runs named by a best-time entry must outlive the pruning, or the entry would point to a
    // missing file.
    std::vector<std::string> named;
    if (g_menus)
        for (int level = 1; level <= BestTimes::kLevels; ++level)
            for (const BestTimeEntry& e : g_menus->scores().table(level))
                if (!e.run.empty()) named.push_back(e.run);
    pruneRuns(path.substr(0, path.rfind('/') + 1), named);
}

// "<date>-<time>-level<L>.run", so that the names sort as the runs were made;
// a second run in the same second gets "-2", "-3"...
std::string RunKeeper::chooseFileName() const {
    std::string dir = output_;
    if (dir.empty()) {
        const std::string data = plt::userDataDir();
        // An empty name tells save() that there is nowhere to write.
        if (data.empty()) return {};
        dir = data + kRunsDir;
    }
    if (dir.back() != '/') dir += '/';
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = dir + stamp + "-level" + std::to_string(level_);
    std::string name = base + kExtension;
    for (int n = 2; plt::fileExists(name) && n < 1000; ++n)
        name = base + "-" + std::to_string(n) + kExtension;
    return name;
}

void RunKeeper::pruneRuns(const std::string& dir, const std::vector<std::string>& named) {
    std::vector<std::string> names = plt::filesWithExtension(dir, kExtension);
    std::sort(names.begin(), names.end());
    struct Best {
        std::string name;
        float time = 0.0f;
    };
    // Indexed by level number, so slot 0 stands for no level; an empty name means that no finished
    // run was found yet.
    Best best[Level::kLevelCount + 1];
    std::vector<std::string> runs;
    for (const std::string& n : names) {
        std::string bytes;
        std::string error;
        plt::RunReader reader;
        // Files that do not parse never enter `runs`, so they neither use up a place among the
        // kept ones nor get removed.
        if (!plt::readFile(dir + n, kMaxRunBytes, bytes, error) || !reader.parse(bytes, error))
            continue;
        runs.push_back(n);
        const plt::RunHeader& h = reader.header();
        Best& b = best[h.level];
        // A run from a placed hero did not play the whole level.
        if (!h.heroPlaced && finishedState(h.endState) && (b.name.empty() || h.finishTime < b.time))
            b = {n, h.finishTime};
    }
    // The names are sorted, so the first ones are the candidates for removal: with 23 runs,
    // indices 0 to 2 are looked at and the last 20 stay.
    const size_t keepFrom = runs.size() > kRunsKept ? runs.size() - kRunsKept : 0;
    for (size_t i = 0; i < keepFrom; ++i) {
        const bool isBest = std::any_of(std::begin(best), std::end(best),
                                        [&](const Best& b) { return b.name == runs[i]; });
        const bool inTable = std::find(named.begin(), named.end(), runs[i]) != named.end();
        if (!isBest && !inTable) std::remove((dir + runs[i]).c_str());
    }
}

// Leaves ghost_ empty when ghosts are switched off, when no run qualifies or when its track does
// not load; the level then plays without one.
void RunKeeper::startGhost() {
    ghost_.reset();
    if (!ghostWanted()) return;
    const std::string data = plt::userDataDir();
    plt::RunReader best;
    if (data.empty() || !bestRun(data + kRunsDir, level_, best)) return;
    auto ghost = std::make_unique<Ghost>();
    if (!ghost->load(best.track())) return;
    std::vector<Vector2D> checkpoints;
    // Doors and keys are noted where they stand as the level starts; these are the places where
    // the gap is told.
    if (g_objectFactory)
        for (Object* o : g_objectFactory->liveObjects())
            if (o->getType() == ObjectType::Door || o->getType() == ObjectType::Key)
                checkpoints.emplace_back(o->getX(), o->getY());
    ghost->setCheckpoints(checkpoints);
    ghost_ = std::move(ghost);
}

// The ghost moves on; coming by a door or key it came by tells the gap.
void RunKeeper::raceGhost() {
    if (!ghost_) return;
    const Vector2D hero = g_player ? g_player->centre() : Vector2D();
    double gap = 0.0;
    // update() comes first in the condition so that the ghost moves on even without a HUD.
    if (ghost_->update(playPasses_, g_player ? &hero : nullptr, gap) && g_hud) g_hud->showGap(gap);
}

void RunKeeper::drawGhost() const {
    if (ghost_ && active_) ghost_->draw();
}

bool RunKeeper::ghostWanted() {
    const std::string data = plt::userDataDir();
    std::string bytes;
    std::string error;
    // Only a file that begins with "off" switches the ghost off; a missing or unreadable one
    // leaves it on.
    if (data.empty() || !plt::readFile(data + kGhostFile, 64, bytes, error)) return true;
    return bytes.rfind("off", 0) != 0;
}

bool RunKeeper::setGhostWanted(bool on) {
    const std::string data = plt::userDataDir();
    std::string error;
    // False when there is no data directory or the write fails; the choice is then not kept.
    return !data.empty() &&
           plt::writeFileAtomically(data + kGhostFile, on ? "on\n" : "off\n", error);
}

// `dir` must end in a slash, since file names are appended directly. `out` and `name` are written
// only when a run qualifies.
bool RunKeeper::bestRun(const std::string& dir, int level, plt::RunReader& out, std::string* name) {
    const uint64_t sum = levelChecksum(level);
    bool found = false;
    float bestTime = 0.0f;
    for (const std::string& n : plt::filesWithExtension(dir, kExtension)) {
        std::string bytes;
        std::string error;
        plt::RunReader r;
        if (!plt::readFile(dir + n, kMaxRunBytes, bytes, error) ||
            !r.parse(std::move(bytes), error))
            continue;
        const plt::RunHeader& h = r.header();
        // The checksum test leaves out runs made on a different level file, whose times and tracks
        // would not compare.
        if (h.level != level || h.heroPlaced || !finishedState(h.endState) ||
            h.levelChecksum != sum)
            continue;
        // Only a strictly shorter time replaces the best: of 62.0, 58.5 and 58.5 the second is
        // kept.
        if (found && !(h.finishTime < bestTime)) continue;
        found = true;
        bestTime = h.finishTime;
        out = std::move(r);
        if (name) *name = n;
    }
    return found;
}
