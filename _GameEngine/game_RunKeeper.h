#pragma once
#include "_GameEngine/game_Ghost.h"
#include "platform/plt_RunFile.h"

#include <memory>

#include <cstdint>
#include <string>
#include <vector>

// The game's side of recorded runs. Recording (the window, and the runner's
// --record): from the moment a level is built to the pass that ends it, the
// platform's recorder writes down what the game consumes while this keeps
// the hero's track and a hash of its positions; a finished level (the
// name-entry or too-slow screen) becomes a run file. Playing back (the
// runner's --run, the window's --watch): the same level is started from the
// run's seed and input state, and this keeps the same hash and notes where
// and how the level ended, to be compared with what the file says.
class RunKeeper final {
  public:
    enum class Mode { Record, Replay };
    // Points a sample of the hero's outline holds: its centre, the five
    // corners of its body and the five arm tips.
    static constexpr uint32_t kTrackPoints = 11;
    static constexpr uint32_t kTrackEvery = 2;
    static constexpr int kRunsKept = 20;
    static constexpr const char* kRunsDir = "runs/";
    static constexpr const char* kExtension = ".run";

    static void create(Mode mode, unsigned seed);
    static void destroy();

    Mode mode() const { return mode_; }

    // Recording: where finished runs are written; empty: plt::userDataDir()
    // + "runs/". With a file name (the runner's --record), every finished run
    // goes to that one file.
    void setOutput(const std::string& dirOrFile, bool isFile);
    const std::string& lastSaved() const { return lastSaved_; }
    const std::string& saveError() const { return saveError_; }

    // Playing back: the run to start. beginReplay() starts its level as the
    // level button would; false with a reason when it cannot.
    void setReplay(const plt::RunHeader& header) { replay_ = header; }
    bool beginReplay(std::string& error);
    // The recorded hero hash and finishing pass, for comparing.
    uint64_t heroHash() const { return hash_; }
    uint64_t passesInLevel() const { return passes_; }
    bool levelOver() const { return over_; }
    int endState() const { return endState_; }
    float finishTime() const { return finishTime_; }
    // True while a level is being recorded or played back.
    bool inLevel() const { return active_; }

    // The main loop brackets every update pass with these.
    void beforePass();
    void afterPass();
    // The menus, once a level is built; the level-end test, with the level's time.
    void levelStarted(int level);
    void levelFinished(float levelTime);
    // The name typed for the best time of the run just kept: the run file is
    // written again with it.
    void nameEntered(const std::string& name);

    // The best run's ghost, at the hero hook; none while none races.
    void drawGhost() const;
    const Ghost* ghost() const { return ghost_.get(); }
    // Whether a level with a best run shows its ghost: the player's choice,
    // kept in its own file of the data directory ("on" or "off"); on when
    // there is none.
    static constexpr const char* kGhostFile = "ghost.txt";
    static bool ghostWanted();
    static bool setGhostWanted(bool on);
    // The fastest finished run of a level kept in `dir`, from the level's
    // own start and on this level file; false when there is none.
    static bool bestRun(const std::string& dir, int level, plt::RunReader& out,
                        std::string* name = nullptr);

    // The checksum of a level's file (levels 1..4); 0 when it cannot be read.
    static uint64_t levelChecksum(int level, std::string* error = nullptr);
    // The header fields that must match for a run to be played on this
    // game; empty when they do, else what does not.
    static std::string mismatch(const plt::RunHeader& header);
    // Keeps the last kRunsKept runs in `dir`, for each level the fastest
    // finished one from the level's own start, and those `named` (by a
    // best-time entry); removes the rest. Files that are not readable runs
    // are left alone.
    static void pruneRuns(const std::string& dir, const std::vector<std::string>& named = {});

  private:
    explicit RunKeeper(Mode mode, unsigned seed) : mode_(mode), seed_(seed) {}
    void sampleHero();
    void startGhost();
    void raceGhost();
    void levelEnded();
    void save();
    std::string chooseFileName() const;

    Mode mode_;
    unsigned seed_;
    std::string output_;
    bool outputIsFile_ = false;
    std::string lastSaved_;
    plt::RunHeader lastHeader_; // of the run last kept
    std::string saveError_;
    plt::RunHeader replay_;

    bool inPass_ = false;
    bool active_ = false;
    bool over_ = false;
    int level_ = 0;
    bool startedInPass_ = false;
    bool skipPass_ = false;
    bool heroPlaced_ = false;
    float heroX_ = 0.0f;
    float heroY_ = 0.0f;
    std::string startState_;
    uint64_t hash_ = 0;
    uint64_t passes_ = 0;
    int endState_ = 0;
    float finishTime_ = 0.0f;
    plt::RunTrack track_;
    bool stepped_ = false;    // the pass under way moves the world
    uint64_t playPasses_ = 0; // passes that moved the world since the start
    std::unique_ptr<Ghost> ghost_;
};

extern RunKeeper* g_runKeeper;
