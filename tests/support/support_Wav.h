#pragma once
#include <cstdint>
#include <string>

namespace support {

// The bytes of a mono 16-bit PCM WAV of `frames` frames at `rate`: a square
// wave of `amplitude`, high for `halfPeriod` frames, then low as long.
std::string monoWav(uint32_t rate, uint32_t frames, int16_t amplitude, uint32_t halfPeriod);

} // namespace support
