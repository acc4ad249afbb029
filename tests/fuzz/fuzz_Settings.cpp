// The settings file: any bytes give values inside their ranges, and what the
// game writes back reads in to the same values. (A hand-written volume off
// the tenths, 55 say, is kept for the run and saved as the nearest tenth.)
#include "_Graphics/gfx_Settings.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No directories: nothing may be read from or written to disk here.
    Settings settings("", "");
    const int fields = settings.parse(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(fields >= 0 && fields <= 3);
    FUZZ_CHECK(settings.unlockedLevels() >= 1 && settings.unlockedLevels() <= 3);
    for (float v : {settings.musicVolume(), settings.effectVolume()}) {
        FUZZ_CHECK(std::isfinite(v) && v >= 0.0f && v <= 1.0f);
        const int percent = Settings::volumeToPercent(v);
        FUZZ_CHECK(percent % 10 == 0 && percent >= 0 && percent <= 100);
    }

    const std::string saved = settings.format();
    Settings again("", "");
    FUZZ_CHECK(again.parse(saved) == 3);
    FUZZ_CHECK(again.format() == saved);
    FUZZ_CHECK(again.unlockedLevels() == settings.unlockedLevels());
    FUZZ_CHECK(std::fabs(again.musicVolume() - settings.musicVolume()) <= 0.051f);
    FUZZ_CHECK(std::fabs(again.effectVolume() - settings.effectVolume()) <= 0.051f);
    // Once saved, the values are a fixed point: saving again changes nothing.
    Settings third("", "");
    third.parse(again.format());
    FUZZ_CHECK(third.musicVolume() == again.musicVolume());
    FUZZ_CHECK(third.effectVolume() == again.effectVolume());
    return 0;
}
