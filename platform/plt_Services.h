#pragma once

namespace plt {

class Clock;
class MessageQueue;
class InputDevice;
class RenderDevice;
class AudioDevice;
class RunRecorder;

// The operating system as the game sees it. The program's entry (the real
// game or the headless runner) installs the implementations before the game
// starts; game code reaches them only through here.
struct Services {
    Clock* clock = nullptr;
    MessageQueue* messages = nullptr;
    InputDevice* input = nullptr;
    RenderDevice* render = nullptr;
    AudioDevice* audio = nullptr;
    bool headless = false; // no window: errors go to standard error only
    // What the main loop paces its passes by; none: `clock`. A run being
    // recorded or played gives the game a clock read once a pass, while the
    // loop keeps time by the real one.
    Clock* pacing = nullptr;
    // Where the passes of a level are recorded; none: nothing is.
    RunRecorder* recorder = nullptr;
};

Services& services();

} // namespace plt
