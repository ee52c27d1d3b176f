#pragma once
// The mouse as the program polls it: buttons held and the pointer's cell.
#include <deque>

#include "platform/Platform.h"
#include "platform/terminal/KeyDecoder.h"

namespace terminal {

// Reports arrive in bursts (a quick click brings its press and its release
// together); each press stays visible to one Read before what follows it
// applies, so no click is lost between two polls.
class MouseTracker {
public:
    void Push(const MouseReport& report);
    MouseState Read();
    bool Pending() const { return !queue_.empty(); }

private:
    void Apply(const MouseReport& r);
    std::deque<MouseReport> queue_;
    MouseState state_;
};

}  // namespace terminal
