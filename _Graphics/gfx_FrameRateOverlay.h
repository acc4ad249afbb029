#pragma once
#include <string>

class Text;

// F3: a small line in the top-left corner with the passes of the last whole
// second and the longest time between two drawn frames in it.
class FrameRateOverlay final {
  public:
    ~FrameRateOverlay();

    // `now` in seconds on any steady clock.
    void passDone();
    void frameDrawn(double now);

    void toggle();
    bool visible() const { return text_ != nullptr; }
    // The last whole second's figures, as shown.
    int passesPerSecond() const { return passesPerSecond_; }
    double worstFrameMs() const { return worstFrameMs_; }
    std::string caption() const;

  private:
    void publish(double elapsed);
    void hide();

    Text* text_ = nullptr; // owned by the text engine
    double secondStart_ = -1.0;
    double lastFrame_ = -1.0;
    int passes_ = 0;
    double worst_ = 0.0;
    int passesPerSecond_ = 0;
    double worstFrameMs_ = 0.0;
};
