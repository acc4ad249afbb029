#pragma once
#include <cstdint>
#include <string>

// The sliding "artist - title" line of the song now playing, in screen
// pixels: it rests below the screen at its home, rises 140 pixels one pixel
// a frame, holds for 201 frames and sinks back home, where it stops.
class Caption final {
public:
    // How the text engine draws it.
    static constexpr int kX = 212;
    static constexpr int kHome = 875;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 50;
    static constexpr int kMode = 1;  // the sliding music title
    static constexpr int kAlign = 2; // centred
    static constexpr const char* kFace = "Zave Vivu";
    static constexpr int kFontHeight = -20;
    static constexpr uint32_t kColour = 0xFFF180C4;
    static constexpr int kRise = 140;
    static constexpr int kHoldFrames = 201;

    // A new song: the first caption starts sliding unless the music is
    // nearly silent (volume <= 0.05); a later one replaces the text and
    // restarts the slide only at volume >= 0.05.
    void show(const std::string& text, float musicVolume);
    // One drawn frame of the slide.
    void step();

    const std::string& text() const { return text_; }
    bool exists() const { return exists_; }
    bool isDone() const { return done_; }
    int top() const { return static_cast<int>(top_); }
    // Counts the captions shown, so a drawer can tell a new song.
    unsigned serial() const { return serial_; }

private:
    std::string text_;
    bool exists_ = false;
    bool done_ = true;
    bool rising_ = false; // named after the text engine: true once at the top
    int waitCount_ = 0;
    float top_ = static_cast<float>(kHome);
    float home_ = static_cast<float>(kHome);
    unsigned serial_ = 0;
};
