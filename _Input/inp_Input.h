#pragma once
#include "_Physics/phy_Vector2D.h"

#include <cstdint>
#include <string>

namespace plt {
struct MouseState;
}

// What the input needs to know about the world this frame.
struct InputView {
    float cameraX = 512.0f; // the view is camera ± (512, 384)
    float cameraY = 384.0f;
    bool heroExists = false;
    Vector2D heroCentre;
    bool playing = false; // a level is running (state 8)
};

// The keyboard and the mouse, read once per pass and turned into the hero's
// requests: steering, the fling gesture, shooting, reeling, letting go.
//
// The mouse is captured while a level is played: every movement moves the
// game's cursor and the system pointer is hidden. Everywhere else it is
// released: the cursor is where the system pointer is, and when the game
// puts the cursor somewhere itself the pointer is moved there. A press is
// seen by exactly one pass: the first that reads it, or, when several came
// between two passes, one each by the passes after.
class Input final {
  public:
    static constexpr int kKeys = 57; // set-1 scan codes 1..57

    Input() = default;
    bool initDevices();
    void update(const InputView& view);

    void setMousePosition(float x, float y) { cursor_ = Vector2D(x, y); }
    void moveCursor(float dx, float dy) {
        cursor_ = Vector2D(cursor_.getX() + dx, cursor_.getY() + dy);
    }

    // Everything the input carries from pass to pass, as bytes, and back: a
    // recorded run starts from the input as it was when its level began.
    std::string saveState() const;
    bool restoreState(const std::string& bytes);

    // The rest of this pass sees no click: the screen it was meant for is gone.
    void consumeClicks() { mousePressed_[0] = mousePressed_[1] = false; }

    const Vector2D& cursor() const { return cursor_; }
    const Vector2D& aim() const { return aim_; }
    float wheel() const { return wheel_; }
    bool mouseDown(int button) const { return mouseDown_[button]; }
    bool mousePressed(int button) const { return mousePressed_[button]; }
    bool keyDown(int scanCode) const { return inRange(scanCode) && keyDown_[scanCode - 1]; }
    bool keyPressed(int scanCode) const { return inRange(scanCode) && keyPressed_[scanCode - 1]; }

  private:
    template <class Bytes, class Self> static void visitState(Bytes& b, Self& s);
    static bool inRange(int scanCode) { return scanCode >= 1 && scanCode <= kKeys; }
    void readKeyboard();
    bool readMouse(const InputView& view);
    void followPointer(const plt::MouseState& m, const InputView& view);
    void placePointer(const InputView& view);
    void steer(const InputView& view);
    void flingGesture(const InputView& view);

    bool haveDevices_ = false;
    Vector2D aim_;
    bool keyDown_[kKeys] = {};
    bool keyPressed_[kKeys] = {};
    Vector2D cursor_;
    float wheel_ = 0.0f;
    bool mouseDown_[2] = {};
    bool mousePressed_[2] = {};
    static constexpr int kMostWaitingPresses = 4;
    int waitingPresses_[2] = {};
    Vector2D previousCursor_;
    int gestureCount_ = 0;
    Vector2D gestureSum_;
    Vector2D gestureStartCursor_;
    Vector2D gestureStartHero_;
};

extern Input* g_input;

// Destroys any existing input and makes a new one; 0 when the devices are
// missing (the input then stays, inert).
int CreateInput();
void DestroyInput();
