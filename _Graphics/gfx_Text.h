#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace plt {
class Font;
class Texture;
} // namespace plt

// What a text is made from (TextEngine::addText).
struct TextParams {
    std::string text;
    // The rectangle x..x + width, y..y + height in screen pixels from the top left.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t mode = 0;  // 1: the sliding music title
    int32_t align = 0; // 0 left, 1 right, 2 centred; anything else is not drawn
    std::string face;
    int32_t fontHeight = 0;       // < 0: character height in pixels
    uint32_t colour = 0xFFFFFFFF; // ARGB
};

// One line of text in screen pixels, drawn bold in its face at the top of
// its rectangle and cut to it. The picture of the string is made once and
// kept until the string changes.
class Text final {
  public:
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentre = 2;
    static constexpr int kModeTitle = 1;
    static constexpr int kRise = 140;
    static constexpr int kHoldCount = 200; // waitCount runs 0..200: 201 frames
    // At or below this music volume a title neither appears nor restarts.
    static constexpr float kQuietVolume = 0.05f;

    // Opens the font file `fontFile`; a text whose font cannot be opened is
    // kept but never drawn.
    Text(const TextParams& params, const std::string& fontFile, float musicVolume);
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setColour(uint32_t colour) { colour_ = colour; }
    uint32_t getColour() const { return colour_; }
    void setPosition(int x, int y);
    float getX() const { return x_; }
    float getTop() const { return top_; }
    bool isDone() const { return done_; }
    bool isRising() const { return rising_; }
    int getHome() const { return home_; }
    bool hasFont() const { return font_ != nullptr; }

    // Starts the slide again from where the title is, unless the music is quiet.
    void restart(float home, float musicVolume);
    // One frame of the title's slide: up 140 pixels, hold, back down home.
    void animate();
    // A title animates one frame first; then the text is drawn.
    void render();
    // Draws without animating.
    void draw();

    int left() const { return left_; }
    int top() const { return rectTop_; }
    int right() const { return right_; }
    int bottom() const { return rectBottom_; }
    int align() const { return align_; }
    int mode() const { return mode_; }

  private:
    bool refreshPicture();

    std::unique_ptr<plt::Font> font_;
    int left_;
    int rectTop_;
    int right_;
    int rectBottom_;
    std::string text_;
    int mode_;
    int align_;
    std::string face_;
    int fontHeight_;
    int home_;
    float top_;
    float bottom_;
    float x_;
    bool rising_ = false;
    bool done_;
    int waitCount_ = 0;
    int width_;
    int height_;
    uint32_t colour_;
    // The rendered string and the text it shows.
    std::unique_ptr<plt::Texture> picture_;
    std::string pictureText_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    bool pictureFailed_ = false;
};
