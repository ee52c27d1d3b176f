#pragma once
#include <chrono>

#include "platform/Platform.h"

// The PC timer's tick counter (65536 / 1193180 s a tick), counted from the
// start of the run, and the local date and time.
class PosixClock final : public Clock {
public:
    PosixClock();
    std::uint32_t Ticks() override;
    void WaitNextTick() override;
    LocalTime Now() override;
    std::uint64_t Milliseconds() override;

private:
    std::chrono::steady_clock::time_point start_;
};
