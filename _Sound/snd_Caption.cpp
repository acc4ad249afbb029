/*
 * Moves the song caption one pixel per drawn frame through rise, hold and sink, until done_ stops
 * it.
 */
#include "_Sound/snd_Caption.h"

#include <cmath>

void Caption::show(const std::string& text, float musicVolume) {
    text_ = text;
    ++serial_;
    if (!exists_) {
        exists_ = true;
        top_ = home_ = static_cast<float>(kHome);
        rising_ = false;
        waitCount_ = 0;
        done_ = musicVolume <= 0.05f;
        return;
    }
    // top_ is left alone, so a caption caught sinking turns upward from where it stands.
    if (musicVolume >= 0.05f) {
        rising_ = false;
        done_ = false;
        waitCount_ = 0;
        home_ = static_cast<float>(kHome);
    }
}

void Caption::step() {
    if (done_) return;
    // From 875 the top climbs to 735; the step that finds it there already counts as the first
    // held frame.
    if (top_ <= home_ - kRise) rising_ = true;
    if (rising_) {
        if (waitCount_ <= kHoldFrames - 1) {
            ++waitCount_;
        } else if (top_ < home_) {
            top_ += 1.0f;
        }
        if (waitCount_ > kHoldFrames - 1 && top_ >= home_) done_ = true;
    } else {
        top_ -= 1.0f;
    }
    top_ = std::trunc(top_);
}
