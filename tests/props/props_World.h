#pragma once
#include "_Physics/phy_Vector2D.h"
#include "_Sound/snd_SFX.h"
#include "platform/plt_Audio.h"
#include "platform/plt_Clock.h"
#include "platform/plt_RecordingRenderDevice.h"
#include "platform/plt_Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A level in play without level geometry: graphics on a recording device, the
// sound bank on a silent device, the object factory and a hero at (heroX,
// heroY). Frames are run the way the main loop runs them, minus the physics.
class PropsWorld : public ::testing::Test {
  protected:
    static constexpr float kHeroX = 2000.0f;
    static constexpr float kHeroY = 2000.0f;

    void SetUp() override;
    void TearDown() override;

    // One pass: the player, then every object of the factory.
    void frame();
    void frames(int n);
    // How many sounds with this key were started and are still held by the bank.
    int soundsPlayed(const std::string& key) const;
    // Puts every tip of the hero's arms far away, then tip i at (x, y).
    void placeTip(int i, float x, float y);
    void tipsAway();
    // Puts the tips back where the new hero had them.
    void tipsHome();

    plt::ManualClock clock;
    plt::RecordingRenderDevice device;
    // What the graphics draw on; a subclass may point it elsewhere before SetUp.
    plt::RenderDevice* renderDevice = &device;

  private:
    plt::Services saved_;
    std::unique_ptr<plt::AudioDevice> audio_;
    std::unique_ptr<SFX> sfx_;
    std::vector<Vector2D> homeTips_;
};
