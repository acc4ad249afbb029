#include "_Input/inp_Input.h"

#include "_GameEngine/game_PlayerProc.h"
#include "platform/plt_InputDevice.h"
#include "platform/plt_Services.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Input* g_input = nullptr;

namespace {

plt::InputDevice* device() {
    return plt::services().input;
}

// Event numbers of the hero's requests raised here.
enum : int {
    kAim = 2,
    kPushLeft = 3,
    kPushRight = 4,
    kPushDown = 5,
    kFling = 6,
    kShoot = 7,
    kReelIn = 8,
    kReelOut = 9,
    kSteer = 10,
    kLetGoSpace = 12,
    kLetGo = 13,
};

constexpr int kSpaceScanCode = 57;

// Steering strength grows 0.0002 per pixel beyond the 75-pixel dead zone and
// is capped at 0.06 from 300 pixels beyond it.
float steeringStrength(float beyond) {
    return beyond < 300.0f ? beyond * 0.0002f : 0.06f;
}

} // namespace

int CreateInput() {
    DestroyInput();
    g_input = new Input();
    return g_input->initDevices() ? 1 : 0;
}

void DestroyInput() {
    if (!g_input) return;
    if (plt::InputDevice* d = device()) d->setMouseCaptured(false);
    delete g_input;
    g_input = nullptr;
}

bool Input::initDevices() {
    haveDevices_ = device() != nullptr && device()->acquire();
    return haveDevices_;
}

void Input::update(const InputView& view) {
    if (!device()) return;
    device()->setMouseCaptured(view.playing);
    readKeyboard();
    readMouse(view);
    placePointer(view);
    if (view.heroExists && view.playing) steer(view);
}

// The view shows camera ± (512, 384) with world y upwards; the picture's
// pixels run from its top-left corner downwards:
//   px = x - (cameraX - 512),  py = (cameraY + 384) - y
void Input::placePointer(const InputView& view) {
    const float px = cursor_.getX() - (view.cameraX - 512.0f);
    const float py = (view.cameraY + 384.0f) - cursor_.getY();
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    device()->placePointer(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)));
}

void Input::readKeyboard() {
    uint8_t keys[256];
    bool ok = device()->readKeyboard(keys);
    if (!ok) {
        device()->acquire();
        ok = device()->readKeyboard(keys);
    }
    for (int i = 0; i < kKeys; ++i) {
        const bool held = ok && (keys[i + 1] & 0x80) != 0;
        const bool tapped = ok && (keys[i + 1] & 0x01) != 0;
        keyPressed_[i] = tapped || (held && !keyDown_[i]);
        keyDown_[i] = held;
    }
}

bool Input::readMouse(const InputView& view) {
    plt::MouseState m;
    if (!device()->readMouse(m)) {
        device()->acquire();
        // A press read before the device was lost is not pressed again.
        mousePressed_[0] = mousePressed_[1] = false;
        waitingPresses_[0] = waitingPresses_[1] = 0;
        return false;
    }
    followPointer(m, view);
    wheel_ = static_cast<float>(m.wheel);
    if (view.heroExists) {
        // aim = d / sqrt(|d|^2 + 1) * 120, about 120 long, rounded half up.
        const float dx = cursor_.getX() - view.heroCentre.getX();
        const float dy = cursor_.getY() - view.heroCentre.getY();
        const float k = 1.0f / std::sqrt(dx * dx + dy * dy + 1.0f);
        aim_ = Vector2D(dx * k * 120.0f + 0.5f, dy * k * 120.0f + 0.5f);
        if (wheel_ > 0.0f) {
            RaisePlayerEvent(kReelOut, nullptr);
        } else if (wheel_ < 0.0f) {
            RaisePlayerEvent(kReelIn, nullptr);
        }
    }
    RaisePlayerEvent(kAim, &aim_);
    for (int i = 0; i < 2; ++i) {
        const bool held = (m.buttons[i] & 0x80) != 0;
        // Presses that came together (the game was busy, or a double click
        // fell inside one pass) are handed out one a pass, a few at most.
        waitingPresses_[i] = std::min(waitingPresses_[i] + m.presses[i], kMostWaitingPresses);
        if (waitingPresses_[i] > 0) {
            --waitingPresses_[i];
            mousePressed_[i] = true;
        } else {
            mousePressed_[i] = held && !mouseDown_[i];
        }
        mouseDown_[i] = held;
    }
    return true;
}

// A released mouse reports where the pointer is: the cursor goes there. A
// captured one reports movement: the cursor moves by it. Either way the
// cursor stays in the view.
void Input::followPointer(const plt::MouseState& m, const InputView& view) {
    float x = 0.0f;
    float y = 0.0f;
    if (m.pointerMoved) {
        x = view.cameraX - 512.0f + static_cast<float>(m.x);
        y = view.cameraY + 384.0f - static_cast<float>(m.y);
    } else if (m.dx != 0 || m.dy != 0) {
        // Screen y grows downwards, world y upwards.
        x = cursor_.getX() + static_cast<float>(m.dx);
        y = cursor_.getY() - static_cast<float>(m.dy);
    } else {
        return;
    }
    previousCursor_ = cursor_;
    cursor_ = Vector2D(std::clamp(x, view.cameraX - 512.0f, view.cameraX + 512.0f),
                       std::clamp(y, view.cameraY - 384.0f, view.cameraY + 384.0f));
}

void Input::steer(const InputView& view) {
    const Vector2D& h = view.heroCentre;
    const float ahead = cursor_.getX() - h.getX();
    if (ahead > 75.0f) {
        const Vector2D s(steeringStrength(ahead - 75.0f), 0.0f);
        RaisePlayerEvent(kPushRight, &s);
    } else if (ahead < -75.0f) {
        const Vector2D s(steeringStrength(-ahead - 75.0f), 0.0f);
        RaisePlayerEvent(kPushLeft, &s);
    }
    if (cursor_.getY() - h.getY() < -75.0f) {
        const Vector2D none(0.0f, 0.0f);
        RaisePlayerEvent(kPushDown, &none);
    }
    flingGesture(view);
    if (mousePressed_[0]) RaisePlayerEvent(kShoot, nullptr);
    if (mousePressed_[1]) RaisePlayerEvent(kLetGo, &aim_);
    RaisePlayerEvent(kSteer, &cursor_);
    if (keyPressed(kSpaceScanCode)) RaisePlayerEvent(kLetGoSpace, nullptr);
}

// A fling starts when the cursor crosses the hero's height going up, sums the
// cursor's movement over three readings and becomes a jump: the sum is scaled
// by 0.15 and its length L brought into [6, 10] (a sweep shorter than 4 is
// all but cancelled), then shortened further when the sweep began far away.
void Input::flingGesture(const InputView& view) {
    const Vector2D& h = view.heroCentre;
    const bool starts =
        previousCursor_.getY() - h.getY() < 0.0f && cursor_.getY() - h.getY() > 0.0f;
    if (gestureCount_ > 0 || starts) {
        gestureSum_ = Vector2D(gestureSum_.getX() + cursor_.getX() - previousCursor_.getX(),
                               gestureSum_.getY() + cursor_.getY() - previousCursor_.getY());
        if (gestureCount_ == 0) {
            gestureStartCursor_ = previousCursor_;
            gestureStartHero_ = h;
        }
        ++gestureCount_;
    }
    if (gestureCount_ < 3) return;

    Vector2D sum = gestureSum_.scale(0.15f);
    const float len = sum.length();
    if (len > 10.0f) {
        sum = sum.scale(10.0f / len);
    } else if (len < 4.0f) {
        sum = sum.scale(0.0001f);
    } else if (len < 6.0f) {
        sum = sum.scale(6.0f / len);
    }
    const float d = gestureStartCursor_.subtract(gestureStartHero_).length();
    if (d > 100.0f) sum = sum.scale(100.0f / d);
    RaisePlayerEvent(kFling, &sum);
    gestureCount_ = 0;
    gestureSum_ = gestureStartCursor_ = gestureStartHero_ = Vector2D();
}

namespace {

// Fields in a fixed order, each as its bytes: floats by their bits, so the
// state comes back exactly.
class StateBytes {
  public:
    explicit StateBytes(std::string* out) : out_(out) {}
    explicit StateBytes(const std::string& in) : in_(&in) {}
    // A bool travels as one byte, 0 or 1; anything else is taken as true.
    void field(bool& v) {
        uint8_t b = v ? 1 : 0;
        field(b);
        v = b != 0;
    }
    template <class T> void field(T& v) {
        if (out_) {
            out_->append(reinterpret_cast<const char*>(&v), sizeof v);
        } else if (at_ + sizeof v <= in_->size()) {
            std::memcpy(&v, in_->data() + at_, sizeof v);
            at_ += sizeof v;
        } else {
            failed_ = true;
        }
    }
    void vec(Vector2D& v) {
        float x = v.getX();
        float y = v.getY();
        field(x);
        field(y);
        v = Vector2D(x, y);
    }
    bool whole() const { return !failed_ && (!in_ || at_ == in_->size()); }

  private:
    std::string* out_ = nullptr;
    const std::string* in_ = nullptr;
    size_t at_ = 0;
    bool failed_ = false;
};

} // namespace

template <class Bytes, class Self> void Input::visitState(Bytes& b, Self& s) {
    b.vec(s.aim_);
    for (bool& k : s.keyDown_) b.field(k);
    for (bool& k : s.keyPressed_) b.field(k);
    b.vec(s.cursor_);
    b.field(s.wheel_);
    for (int i = 0; i < 2; ++i) {
        b.field(s.mouseDown_[i]);
        b.field(s.mousePressed_[i]);
        b.field(s.waitingPresses_[i]);
    }
    b.vec(s.previousCursor_);
    b.field(s.gestureCount_);
    b.vec(s.gestureSum_);
    b.vec(s.gestureStartCursor_);
    b.vec(s.gestureStartHero_);
}

std::string Input::saveState() const {
    std::string out;
    StateBytes b(&out);
    Input copy = *this;
    visitState(b, copy);
    return out;
}

bool Input::restoreState(const std::string& bytes) {
    Input copy = *this;
    StateBytes b(bytes);
    visitState(b, copy);
    if (!b.whole()) return false;
    *this = copy;
    return true;
}
