#include "sim/sim_Runner.h"

#include "_Graphics/gfx_Menus.h"
#include "_Input/inp_Input.h"
#include "platform/plt_Keys.h"
#include "platform/plt_Messages.h"
#include "platform/plt_RenderDevice.h"
#include "platform/plt_ScriptedInput.h"
#include "platform/plt_System.h"
#include "sim/sim_State.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace sim {

Runner::Runner(const Options& options, std::vector<Command> script, plt::ScriptedInput& input,
               plt::RenderDevice& render, std::FILE* stateOut, std::FILE* more)
    : options_(options), script_(std::move(script)), input_(input), render_(render),
      stateOut_(stateOut), more_(more) {}

// Reads lines until one is for a pass after `frame` or the input ends; false
// with the reason on standard error for a malformed line or one for a pass
// already gone (it would be applied late).
bool Runner::readMore(long frame) {
    char buf[512];
    while (more_ && (nextCommand_ >= script_.size() || script_.back().frame <= frame)) {
        if (!std::fgets(buf, sizeof buf, more_)) {
            more_ = nullptr;
            break;
        }
        ++moreLine_;
        std::vector<Command> got;
        std::string error;
        if (!parseScript(buf, "stdin", got, error)) {
            std::fprintf(stderr, "gloamby-sim: %s (line %ld)\n", error.c_str(), moreLine_);
            return false;
        }
        if (!got.empty() && got.front().frame < frame) {
            std::fprintf(stderr, "gloamby-sim: stdin line %ld: pass %ld is gone (now %ld)\n",
                         moreLine_, got.front().frame, frame);
            return false;
        }
        script_.insert(script_.end(), got.begin(), got.end());
    }
    return true;
}

bool Runner::onFrameBoundary(long framesDone, int& exitCode) {
    framesDone_ = framesDone;
    if (const int sig = plt::stopSignal()) {
        // Asked to stop: the state so far is still written, and the status
        // says which signal, as a shell reports one.
        exitCode = 128 + sig;
        return stop();
    }
    if (framesDone > 0) {
        if (lastFrameDrawn_) {
            const auto& at = options_.screenshotAt;
            if (std::find(at.begin(), at.end(), framesDone) != at.end()) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame_%06ld.png", framesDone);
                if (!savePicture(options_.outDir + name)) failed_ = true;
            }
        }
        if (options_.stateEvery > 0 && framesDone % options_.stateEvery == 0) writeState(framesDone);
    }
    const auto& until = options_.untilStates;
    if (!until.empty() &&
        std::find(until.begin(), until.end(), CurrentGameState()) != until.end()) {
        reachedState_ = true;
        exitCode = 0;
        return stop();
    }
    if (framesDone >= options_.frames || failed_) {
        exitCode = until.empty() ? 0 : 1;
        return stop();
    }
    // Set up the next pass: its input, and whether it is drawn at all.
    const long next = framesDone + 1;
    lastFrameDrawn_ = wantsPicture(next);
    render_.setDrawingEnabled(lastFrameDrawn_);
    if (!readMore(framesDone)) {
        failed_ = true;
        exitCode = 2;
        return stop();
    }
    applyInput(framesDone);
    return true;
}

// The picture of the final pass is decided only once the run ends, so only the
// passes listed in --screenshot-at (and the last frame, when it is known in
// advance) are rasterized during the run.
bool Runner::wantsPicture(long frame) const {
    const auto& at = options_.screenshotAt;
    if (std::find(at.begin(), at.end(), frame) != at.end()) return true;
    return !options_.screenshot.empty() && options_.untilStates.empty() && frame == options_.frames;
}

// Commands for pass F are applied before the messages of pass F are drained.
void Runner::applyInput(long frame) {
    using K = Command::Kind;
    for (; nextCommand_ < script_.size() && script_[nextCommand_].frame <= frame; ++nextCommand_) {
        const Command& c = script_[nextCommand_];
        switch (c.kind) {
        case K::Mouse:
            input_.moveMouse(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
            break;
        case K::Cursor:
            // Honest input: the mouse moves by what it takes to reach the point.
            if (g_input) {
                const float dx = c.x - g_input->cursor().getX();
                const float dy = -(c.y - g_input->cursor().getY());
                input_.moveMouse(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
            }
            break;
        case K::Button: input_.setButton(c.code, c.down); break;
        case K::Wheel: input_.turnWheel(c.code); break;
        case K::Key: input_.setKey(c.code, c.down); break;
        case K::Char:
            input_.post({plt::MessageType::Char, static_cast<uint32_t>(c.code), 0});
            break;
        case K::KeyDown:
        case K::KeyUp:
            input_.post({c.kind == K::KeyDown ? plt::MessageType::KeyDown : plt::MessageType::KeyUp,
                         static_cast<uint32_t>(c.code),
                         plt::keyLParam(plt::virtualKeyToScanCode(c.code))});
            break;
        case K::Quit: input_.postQuit(0); break;
        case K::State:
            // At once, whatever --state-every says: a driving program waits for it.
            if (stateOut_) {
                lastStateFrame_ = -1;
                writeState(frame);
                std::fflush(stateOut_);
            }
            break;
        }
    }
}

bool Runner::savePicture(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (render_.saveScreenshot(path, error)) return true;
    std::fprintf(stderr, "gloamby-sim: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

void Runner::writeState(long frame) {
    if (!stateOut_ || frame == lastStateFrame_) return;
    lastStateFrame_ = frame;
    std::fprintf(stateOut_, "%s\n", stateJson(frame).c_str());
}

// The final state and picture are taken while the game still stands, before
// it is torn down.
bool Runner::stop() {
    writeState(framesDone_);
    if (!options_.screenshot.empty()) {
        if (!lastFrameDrawn_) {
            // Draw the final state once more; drawing changes nothing in the game.
            render_.setDrawingEnabled(true);
            RenderFrameOrClear();
        }
        if (!savePicture(options_.screenshot)) failed_ = true;
    }
    return false;
}

} // namespace sim
