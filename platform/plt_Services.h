#pragma once

namespace plt {

class Clock;
class MessageQueue;
class InputDevice;
class RenderDevice;
class AudioDevice;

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
};

Services& services();

} // namespace plt
