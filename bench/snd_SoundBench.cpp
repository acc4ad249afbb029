/*
 * Times the sound code's per-frame arithmetic and bookkeeping with no real audio output. One
 * benchmark calls the positional mix directly; the other two drive an SFX bank over a stub device
 * that accepts each start and never reports a sound as finished. The device is declared before the
 * bank that holds it, so it outlives the bank.
 */
#include "_Sound/snd_Listener.h"
#include "_Sound/snd_SFX.h"

#include "platform/plt_Audio.h"

#include <benchmark/benchmark.h>

namespace {

// An in-memory device: every effect exists and plays until the end of the
// benchmark, so update() walks a full list each frame.
class EndlessDevice final : public plt::AudioDevice {
public:
    bool isSilent() const override { return false; }
    int channelCount() const override { return 10; }
    int loadEffect(const std::string&) override { return 0; }
    // Each start reports channel 0, but the serial is raised first, so handles run {0, 1}, {0, 2}
    // and so on and stay distinct.
    plt::ChannelHandle startEffect(int, bool, const plt::ChannelMix&) override {
        return {0, ++serial_};
    }
    bool isPlaying(plt::ChannelHandle) const override { return true; }
    void setMix(plt::ChannelHandle, const plt::ChannelMix& m) override { last_ = m; }
    void stop(plt::ChannelHandle) override {}
    bool openMusic(const std::string&) override { return false; }
    void closeMusic() override {}
    bool playMusic(float) override { return false; }
    bool musicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    float musicVolume() const override { return 0.0f; }
    double musicPositionMs() const override { return -1.0; }
    double musicLengthMs() const override { return -1.0; }
    std::string musicTag(plt::MusicTag) const override { return {}; }

private:
    uint32_t serial_ = 0;
    plt::ChannelMix last_;
};

void BM_PositionalMix(benchmark::State& state) {
    float dx = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Listener::positionalMix(dx, 300.0f, 0.8f));
        dx += 1.0f;
        // After 1000 the offset wraps to -1000, so long runs cover both signs in whole steps.
        if (dx > 1000.0f) dx = -1000.0f;
    }
}
BENCHMARK(BM_PositionalMix);

void BM_SFXUpdate(benchmark::State& state) {
    EndlessDevice device;
    SFX bank(device);
    // The keys repeat after eight: with 10 sounds, keys 0 and 1 are played twice.
    for (int i = 0; i < state.range(0); ++i) bank.play(nullptr, SFX::kEffectKeys[i % 8]);
    float x = 0.0f;
    // Captured by reference, so the bank reads the centre as moved by each pass.
    bank.setViewCentreFn([&x] { return SoundPoint{x, 384.0f}; });
    for (auto _ : state) {
        x += 1.0f;
        bank.update();
    }
    // Counts sounds, not updates: one pass with 100 sounds adds 100 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SFXUpdate)->Arg(10)->Arg(100);

// A bank made, ten sounds started in one frame, and the bank dropped.
void BM_SFXBankWithTenSounds(benchmark::State& state) {
    EndlessDevice device;
    for (auto _ : state) {
        SFX bank(device);
        for (int i = 0; i < 10; ++i) bank.play(nullptr, "_Assets/_sound/ding.wma");
        benchmark::DoNotOptimize(bank.playing().data());
    }
}
BENCHMARK(BM_SFXBankWithTenSounds);

} // namespace
