/*
 * Draws one line of text as a textured quad cut to a rectangle, and in title mode first moves that
 * rectangle by one animation step. The animation writes the rectangle's vertical edges, which draw
 * then reads, so its speed follows the number of render calls. The text is turned into a texture
 * when it is first drawn and again after it changes.
 */
#include "_Graphics/gfx_Text.h"

#include "_Graphics/gfx_Graphics.h"
#include "platform/plt_Font.h"
#include "platform/plt_RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

// A music volume at or below kQuietVolume starts the animation as already finished, so a title
// stays at its given place. The animated edges are 50 apart whatever the height, and replace the
// rectangle's own on the first step.
Text::Text(const TextParams& p, const std::string& fontFile, float musicVolume)
    : left_(p.x), rectTop_(p.y), right_(p.x + p.width), rectBottom_(p.y + p.height), text_(p.text),
      mode_(p.mode), align_(p.align), face_(p.face), fontHeight_(p.fontHeight), home_(p.y),
      top_(static_cast<float>(p.y)), bottom_(static_cast<float>(p.y) + 50.0f),
      x_(static_cast<float>(p.x)), done_(musicVolume <= kQuietVolume), width_(p.width),
      height_(p.height), colour_(p.colour) {
    std::string error;
    font_ = plt::Font::open(fontFile, fontHeight_, true, error);
}

Text::~Text() = default; // the font and the picture go with it

void Text::setText(const std::string& text) {
    text_ = text;
}

// Leaves home_, top_ and bottom_ alone, so a title still in motion gets its vertical edges back
// from animate on the next render.
void Text::setPosition(int x, int y) {
    left_ = x;
    rectTop_ = y;
    right_ = x + width_;
    rectBottom_ = y + height_;
}

// Leaves top_ where it is, so the new run starts from the current position rather than jumping to
// home.
void Text::restart(float home, float musicVolume) {
    if (musicVolume < kQuietVolume) return;
    rising_ = false;
    done_ = false;
    waitCount_ = 0;
    home_ = static_cast<int>(home);
}

// Moves up one pixel a call until kRise above home, holds, then comes back down a pixel a call.
// Despite its name, rising_ marks the hold and the way down, where top_ grows.
void Text::animate() {
    if (done_) return;
    const float home = static_cast<float>(home_);
    if (top_ <= home - static_cast<float>(kRise)) rising_ = true;
    if (rising_) {
        // Counting from 0 through kHoldCount makes the hold kHoldCount + 1 calls long.
        if (waitCount_ <= kHoldCount) {
            ++waitCount_;
        } else {
            if (top_ < home) {
                top_ += 1.0f;
                bottom_ += 1.0f;
            }
            if (top_ >= home) done_ = true;
        }
    } else {
        top_ -= 1.0f;
        bottom_ -= 1.0f;
    }
    top_ = std::trunc(top_);
    bottom_ = std::trunc(bottom_);
    rectTop_ = static_cast<int>(top_);
    rectBottom_ = static_cast<int>(bottom_);
}

bool Text::refreshPicture() {
    if (picture_ && pictureText_ == text_) return true;
    if (pictureFailed_ && pictureText_ == text_) return false;
    picture_.reset();
    pictureText_ = text_;
    // Marked as failed before the attempt, so either early return below leaves it set and the same
    // text is not rendered again every frame.
    pictureFailed_ = true;
    std::vector<uint8_t> rgba;
    std::string error;
    int w = 0;
    int h = 0;
    // Relies on draw having checked font_ and g_graphics.
    if (!font_->render(text_, rgba, w, h, error)) return false;
    picture_ = g_graphics->createTexture(w, h, rgba.data());
    if (!picture_) return false;
    pictureFailed_ = false;
    pictureWidth_ = w;
    pictureHeight_ = h;
    return true;
}

void Text::render() {
    if (mode_ == kModeTitle) animate();
    draw();
}

void Text::draw() {
    if (align_ < kAlignLeft || align_ > kAlignCentre) return;
    if (!font_ || !g_graphics || !g_graphics->getDevice() || text_.empty()) return;
    if (!refreshPicture()) return;
    // The line sits at the top of the rectangle, placed across it by the
    // alignment, and is cut to the rectangle.
    const int boxWidth = right_ - left_;
    int x = left_;
    if (align_ == kAlignRight)
        x = right_ - pictureWidth_;
    else if (align_ == kAlignCentre)
        x = left_ + (boxWidth - pictureWidth_) / 2;
    // In a box 200 wide at 0, a centred picture 260 wide gets x = -30; x0 = 0 and x1 = 200, so the
    // quad shows texture columns 30 to 230 of 260.
    const int y = rectTop_;
    const int x0 = std::max(x, left_);
    const int x1 = std::min(x + pictureWidth_, right_);
    const int y0 = std::max(y, rectTop_);
    const int y1 = std::min(y + pictureHeight_, rectBottom_);
    // Also catches a picture of zero width or height, before the divisions below.
    if (x1 <= x0 || y1 <= y0) return;
    const float pw = static_cast<float>(pictureWidth_);
    const float ph = static_cast<float>(pictureHeight_);
    g_graphics->drawScreenQuad(picture_.get(), static_cast<float>(x0), static_cast<float>(y0),
                               static_cast<float>(x1 - x0), static_cast<float>(y1 - y0),
                               static_cast<float>(x0 - x) / pw, static_cast<float>(y0 - y) / ph,
                               static_cast<float>(x1 - x) / pw, static_cast<float>(y1 - y) / ph,
                               colour_);
}
