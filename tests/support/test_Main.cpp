// The entry of every test program: SDL's dummy drivers, so no test needs a
// display or a sound card, and a per-user data directory of its own, so no test
// ever reads or writes the player's real settings and best times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char dataHome[] = "/tmp/gloamby-test-XXXXXX";
    if (mkdtemp(dataHome)) setenv("XDG_DATA_HOME", dataHome, 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dataHome, ec);
    return failed;
}
