#include "platform/terminal/MouseTracker.h"

namespace terminal {
namespace {

constexpr std::size_t kMaxQueued = 256;

bool OnScreen(const MouseReport& r) {
    return r.row >= 1 && r.row <= kScreenRows && r.col >= 1 && r.col <= kScreenCols;
}

bool& Button(MouseState& s, int button) {
    return button == 0 ? s.left : button == 1 ? s.middle : s.right;
}

}  // namespace

void MouseTracker::Push(const MouseReport& report) {
    if (queue_.size() >= kMaxQueued) queue_.pop_front();
    queue_.push_back(report);
}

MouseState MouseTracker::Read() {
    while (!queue_.empty()) {
        MouseReport r = queue_.front();
        queue_.pop_front();
        Apply(r);
        if (r.press && !r.motion && r.button != 3 && OnScreen(r)) break;
    }
    return state_;
}

void MouseTracker::Apply(const MouseReport& r) {
    if (!r.press) {
        // A release counts wherever the pointer is, so no button sticks.
        if (r.button == 3) {
            state_.left = state_.middle = state_.right = false;
        } else {
            Button(state_, r.button) = false;
        }
        if (OnScreen(r)) {
            state_.row = r.row;
            state_.col = r.col;
        }
        return;
    }
    // Presses and drags outside the 80x25 screen do not reach the program.
    if (!OnScreen(r)) return;
    state_.row = r.row;
    state_.col = r.col;
    if (r.button != 3) Button(state_, r.button) = true;
}

}  // namespace terminal
