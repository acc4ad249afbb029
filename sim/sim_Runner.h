#pragma once
#include "_GameEngine/game_Main.h"
#include "sim/sim_Options.h"
#include "sim/sim_Script.h"

#include <cstdio>
#include <vector>

namespace plt {
class ScriptedInput;
class RenderDevice;
} // namespace plt

namespace sim {

// Drives the game between passes: feeds each pass its scripted input, takes
// the pictures asked for, writes the state, and stops the run.
class Runner final : public FrameObserver {
  public:
    // With `more` (--drive), script lines are read from it as the run
    // reaches the end of what it has.
    Runner(const Options& options, std::vector<Command> script, plt::ScriptedInput& input,
           plt::RenderDevice& render, std::FILE* stateOut, std::FILE* more = nullptr);

    bool onFrameBoundary(long framesDone, int& exitCode) override;
    // False when a picture could not be written.
    bool succeeded() const { return !failed_; }
    bool reachedState() const { return reachedState_; }

  private:
    bool stop();
    void applyInput(long frame);
    bool readMore(long frame);
    bool wantsPicture(long frame) const;
    bool savePicture(const std::string& path);
    void writeState(long frame);

    const Options& options_;
    std::vector<Command> script_;
    size_t nextCommand_ = 0;
    plt::ScriptedInput& input_;
    plt::RenderDevice& render_;
    std::FILE* stateOut_;
    std::FILE* more_;
    long moreLine_ = 0;
    long framesDone_ = 0;
    long lastStateFrame_ = -1;
    bool lastFrameDrawn_ = false;
    bool reachedState_ = false;
    bool failed_ = false;
};

} // namespace sim
