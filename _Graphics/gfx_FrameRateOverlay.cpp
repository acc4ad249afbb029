#include "_Graphics/gfx_FrameRateOverlay.h"

#include "_Graphics/gfx_Text.h"
#include "_Graphics/gfx_TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The text engine may be gone (shutdown) or have dropped the text.
bool stillThere(const Text* t) {
    if (!t || !g_textEngine) return false;
    for (const auto& owned : g_textEngine->texts())
        if (owned.get() == t) return true;
    return false;
}

} // namespace

FrameRateOverlay::~FrameRateOverlay() {
    hide();
}

void FrameRateOverlay::passDone() {
    ++passes_;
}

void FrameRateOverlay::frameDrawn(double now) {
    if (!std::isfinite(now)) return;
    if (secondStart_ < 0.0) {
        secondStart_ = lastFrame_ = now;
        passes_ = 0;
        return;
    }
    worst_ = std::max(worst_, now - lastFrame_);
    lastFrame_ = now;
    const double elapsed = now - secondStart_;
    // A hair under a second counts: sums of frame times are not exact.
    if (elapsed >= 1.0 - 1e-9) {
        publish(elapsed);
        secondStart_ = now;
    }
}

// Passes are counted over `elapsed` (a little over a second) and given per
// second, rounded.
void FrameRateOverlay::publish(double elapsed) {
    passesPerSecond_ = static_cast<int>(std::lround(passes_ / elapsed));
    worstFrameMs_ = worst_ * 1000.0;
    passes_ = 0;
    worst_ = 0.0;
    if (stillThere(text_)) text_->setText(caption());
}

std::string FrameRateOverlay::caption() const {
    char line[64];
    std::snprintf(line, sizeof line, "%d passes/s  worst frame %.1f ms", passesPerSecond_,
                  worstFrameMs_);
    return line;
}

void FrameRateOverlay::toggle() {
    if (text_) {
        hide();
        return;
    }
    if (!g_textEngine) return;
    TextParams p;
    p.text = caption();
    p.x = 8;
    p.y = 6;
    p.width = 400;
    p.height = 24;
    p.align = Text::kAlignLeft;
    p.fontHeight = -16;
    p.colour = 0xFFFFFF60;
    text_ = g_textEngine->addText(p);
}

void FrameRateOverlay::hide() {
    if (stillThere(text_)) g_textEngine->removeText(text_);
    text_ = nullptr;
}
