#pragma once
#include "_GameEngine/game_Main.h"

#include <cstdint>
#include <string>

namespace plt {
class RunReader;
class RunPlayer;
} // namespace plt

namespace sim {

// Plays a run file back (--run): starts the run's level from its seed and
// input state at the first boundary, hands every boundary to the runner
// after it, and stops once the level is over, the run is used up, or the
// game asked for something the run does not have.
class RunCheck final : public FrameObserver {
  public:
    RunCheck(const std::string& path, plt::RunReader& run, plt::RunPlayer& player,
             FrameObserver& inner);
    bool onFrameBoundary(long framesDone, int& exitCode) override;

    // One JSON line: what the file says and what the replay did.
    std::string report() const;
    bool reproduced() const;
    // Set when the level could not be started from the run.
    const std::string& error() const { return error_; }

  private:
    std::string path_;
    plt::RunReader& run_;
    plt::RunPlayer& player_;
    FrameObserver& inner_;
    std::string error_;
};

} // namespace sim
