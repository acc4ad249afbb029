#include "_GameEngine/game_Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// The C library's rand() is the reference: the game's sequence must match it
// draw for draw, or every replay recorded against it would play differently.
std::vector<int> libraryDraws(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(std::rand());
    return draws;
}

std::vector<int> ourDraws(Random& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.next());
    return draws;
}

class RandomSeedTest : public ::testing::TestWithParam<unsigned> {};

// Enough draws that the feedback has gone round the 31 words many times.
TEST_P(RandomSeedTest, DrawsWhatTheLibraryDrawsForTheSameSeed) {
    const unsigned seed = GetParam();
    Random fresh(seed);
    EXPECT_EQ(ourDraws(fresh, 5000), libraryDraws(seed, 5000)) << "seed " << seed;
    // Reseeding in the middle of a sequence starts it over.
    Random reseeded(12345);
    ourDraws(reseeded, 77);
    reseeded.reseed(seed);
    EXPECT_EQ(ourDraws(reseeded, 400), libraryDraws(seed, 400)) << "seed " << seed;
}

// 0 is taken as 1; seeds of 2^31 and more, whose first word is negative as a
// signed number, are where a port of the seeding most easily goes wrong.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest,
                         ::testing::Values(0u, 1u, 2u, 7u, 127773u, 2147483646u, 2147483647u,
                                           2147483648u, 3000000000u, UINT_MAX));

TEST(RandomTest, TheGameSequenceIsSeededAndDrawnLikeTheLibrary) {
    SeedGameRand(42);
    std::vector<int> game;
    for (int i = 0; i < 100; ++i)
        game.push_back(GameRand());
    EXPECT_EQ(game, libraryDraws(42, 100));
    // A draw from the library does not disturb the game's sequence.
    SeedGameRand(42);
    const int first = GameRand();
    std::srand(9);
    std::rand();
    EXPECT_EQ(GameRand(), libraryDraws(42, 2)[1]);
    EXPECT_EQ(first, libraryDraws(42, 1)[0]);
}

} // namespace
