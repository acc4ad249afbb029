#include "tests/support/support_Wav.h"

namespace support {

std::string monoWav(uint32_t rate, uint32_t frames, int16_t amplitude, uint32_t halfPeriod) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // RIFF header, a 16-byte "fmt " chunk (PCM, 1 channel, rate, bytes a
    // second, block align 2, 16 bits), then the samples.
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    const uint16_t high = static_cast<uint16_t>(amplitude);
    const uint16_t low = static_cast<uint16_t>(-amplitude);
    for (uint32_t i = 0; i < frames; ++i)
        u16((i / halfPeriod) % 2 == 0 ? high : low);
    return out;
}

} // namespace support
