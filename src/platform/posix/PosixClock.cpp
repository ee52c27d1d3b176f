/*
 * Derives tick and millisecond counts from the steady clock time since construction, so changes to
 * the system date do not disturb them. Ticks and WaitNextTick share one conversion and its
 * inverse, which keeps a wait in step with the counter. Only Now reads the wall clock.
 */
#include "platform/posix/PosixClock.h"

#include <ctime>
#include <thread>

namespace {

constexpr std::uint64_t kTicksPerCycle = 1193180;  // ticks in 65536 s
constexpr std::uint64_t kMicrosPerCycle = 65536ULL * 1000000ULL;

// Whole ticks in a span of microseconds, exact without overflow.
std::uint64_t TicksIn(std::uint64_t micros) {
    // Whole cycles are split off first because micros * kTicksPerCycle would pass 64 bits after
    // about 179 days.
    return micros / kMicrosPerCycle * kTicksPerCycle +
           micros % kMicrosPerCycle * kTicksPerCycle / kMicrosPerCycle;
}

// The first microsecond at which the counter reaches ticks.
std::uint64_t MicrosAt(std::uint64_t ticks) {
    std::uint64_t rest = ticks % kTicksPerCycle;
    // Rounds up so TicksIn of the result has reached the tick: tick 1 falls at 54925.49, giving
    // 54926, while 54925 still counts as 0.
    return ticks / kTicksPerCycle * kMicrosPerCycle +
           (rest * kMicrosPerCycle + kTicksPerCycle - 1) / kTicksPerCycle;
}

}  // namespace

PosixClock::PosixClock() : start_(std::chrono::steady_clock::now()) {}

std::uint32_t PosixClock::Ticks() {
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start_);
    return static_cast<std::uint32_t>(TicksIn(static_cast<std::uint64_t>(elapsed.count())));
}

std::uint64_t PosixClock::Milliseconds() {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    return static_cast<std::uint64_t>(elapsed.count());
}

void PosixClock::WaitNextTick() {
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start_);
    std::uint64_t now = TicksIn(static_cast<std::uint64_t>(elapsed.count()));
    // Measured from start_, not from now, so repeated waits do not drift; a wait lasts at most
    // about one tick.
    auto next = start_ + std::chrono::microseconds(MicrosAt(now + 1));
    while (std::chrono::steady_clock::now() < next)
        std::this_thread::sleep_until(next);
}

LocalTime PosixClock::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalTime lt;
    // tm counts years from 1900 and months from 0.
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as the last one
    return lt;
}
