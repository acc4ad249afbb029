#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

// Writes a throw-away script and gives its path. The process id keeps test
// programs that run side by side (ctest -j) from writing each other's scripts.
inline std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path =
        ::testing::TempDir() + std::to_string(getpid()) + "_gloamby_" + name + ".lua";
    std::ofstream(path) << text;
    return path;
}

inline const char* const kFixtureTextures = "tests/_Graphics/fixtures/textures.lua";
inline const char* const kFixtureRules = "tests/_Graphics/fixtures/registry_rules.lua";
inline const char* const kFixtureAnimations = "tests/_GameObjects/fixtures/animations.lua";
inline const char* const kQuadrantsPng = "tests/_Graphics/fixtures/quadrants.png";
inline const char* const kHalvesPng = "tests/_Graphics/fixtures/halves.png";
inline const char* const kSolidPng = "tests/_Graphics/fixtures/solid.png";
