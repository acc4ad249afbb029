#include "_GameEngine/game_Random.h"

#include <cstdint>

namespace {
// The game's sequence: like the C library's, one per process, made before any
// draw and never destroyed.
Random g_sequence;
} // namespace

void Random::seed_(unsigned seed) {
    if (seed == 0) seed = 1;
    // x[k] = 16807 x[k - 1] mod (2^31 - 1) by Schrage's method, which never
    // leaves 32 bits: with m = 16807 q + r (q = 127773, r = 2836),
    // 16807 x mod m = 16807 (x mod q) - r (x / q), plus m when negative. The
    // seed is read as a signed 32-bit number, as the C library reads it, so a
    // seed of 2^31 or more starts the recurrence from a negative word.
    int64_t word = static_cast<int32_t>(seed);
    words_[0] = seed;
    for (int k = 1; k < kWords; ++k) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        words_[k] = static_cast<uint32_t>(word);
    }
    front_ = 3;
    rear_ = 0;
    for (int k = 0; k < 10 * kWords; ++k)
        next();
}

int GameRand() {
    return g_sequence.next();
}

Random& GameRandomSequence() {
    return g_sequence;
}

void SeedGameRand(unsigned seed) {
    g_sequence.reseed(seed);
}
