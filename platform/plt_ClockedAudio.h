#pragma once
#include "platform/plt_Audio.h"

#include <memory>
#include <string>

namespace plt {

class Clock;

// The sound card of the headless runner. The files are opened through the
// mixer (on SDL's dummy driver) only to learn their lengths and tags; nothing
// is mixed in real time. A sound plays from the clock reading at its start
// until its length has run on the same clock, so on the runner's manual clock
// an effect or a song ends on the same pass in every run: a song of length L
// ends on the first pass at least L after the pass that started it. A song
// whose length the decoder cannot tell cannot be timed, and does not open.
std::unique_ptr<AudioDevice> openClockedAudioDevice(int channels, Clock& clock, std::string& error);

} // namespace plt
