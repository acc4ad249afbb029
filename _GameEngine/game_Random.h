#pragma once

#include <cstdint>

// The game's random numbers: an additive lagged Fibonacci generator,
// x[i] = x[i - 31] + x[i - 3] (mod 2^32), giving x[i] >> 1. Seeded as the C
// library's rand() is seeded (the first 31 words from x[k] = 16807 x[k - 1]
// mod (2^31 - 1), the first 310 outputs thrown away), it gives the very same
// sequence for the same seed, so replays recorded against rand() still play
// the same; it takes no lock and is inlined where it is drawn.
class Random final {
  public:
    static constexpr int kMax = 2147483647; // 2^31 - 1, the largest value drawn

    explicit Random(unsigned seed = 1) { seed_(seed); }
    // Seed 0 gives the sequence of seed 1.
    void reseed(unsigned seed) { seed_(seed); }
    // A value in [0, kMax].
    int next() {
        words_[front_] += words_[rear_];
        const int value = static_cast<int>(words_[front_] >> 1);
        front_ = front_ + 1 == kWords ? 0 : front_ + 1;
        rear_ = rear_ + 1 == kWords ? 0 : rear_ + 1;
        return value;
    }

  private:
    static constexpr int kWords = 31;
    void seed_(unsigned seed);

    uint32_t words_[kWords] = {};
    int front_ = 3; // x[i - 31], overwritten by x[i]
    int rear_ = 0;  // x[i - 3]
};

// The one sequence every random choice of play draws from, in the order the
// game draws them; seeded with the run's seed at start-up and by the menus.
int GameRand();
void SeedGameRand(unsigned seed);
// The same sequence itself, for code that draws thousands of values a pass
// (the particle effects): drawing through it inlines the draw, and the
// values come in the same one order as GameRand's.
Random& GameRandomSequence();
