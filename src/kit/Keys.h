#pragma once
// Keyboard and mouse: one integer per key or click.
#include <cstdint>

#include "platform/KeyCodes.h"
#include "platform/Platform.h"

struct Program;

struct MouseLayer {
    int buttons = 0;          // 0 = no mouse
    int pointerLevel = -1;    // the pointer shows while this is 0 or above
    int screenMask = 0x77FF;  // pointer look (the console keeps its own pointer)
    int cursorMask = 0x7700;
};

// Keys that reach the program together with the key it was handed (fast
// typing over a slow link, a paste) are kept for a field, unless the program
// was busy for longer than this in between.
inline constexpr std::uint64_t kBurstMs = 100;

struct KeyArrival {
    std::uint64_t handedOverMs = 0;  // the clock when the last key or click was handed over
    bool handedOver = false;
};

int MouseReset(Program& p);
void ShowPointer(Program& p);
void HidePointer(Program& p);
MouseState GetMouseState(Program& p);
void SetPointerLook(Program& p, int screenMask, int cursorMask);

// Reads keys and the mouse without waiting until no key is pending and no
// button is held; the first half of every wait for a key or click.
void DrainInput(Program& p);
// Drains typed-ahead keys and held buttons, then waits for one key or button
// press; sets p.keyEvent, p.mouseRow, p.mouseCol and returns the event.
// KeepBurst, for the field editor only, keeps the keys already pending when
// the last key was handed over no more than kBurstMs ago; a held button must
// still be let go first.
enum class TypedAhead { Drain, KeepBurst };
int GetKeyEvent(Program& p, TypedAhead typedAhead = TypedAhead::Drain);
// One pending key without waiting (0 when none), for long runs that Esc stops.
int PollKey(Program& p);
// For runs of many cheap steps: the keyboard is read once per clock tick
// (about 18 times a second) instead of on every step; 0 in between.
struct KeyPollTimer {
    std::uint32_t lastTick = 0;
    bool started = false;
};
int PollKeyPerTick(Program& p, KeyPollTimer& timer);

// Shows the pointer, waits for one key or click and hides the pointer again:
// the order every input loop follows.
int WaitForKeyOrClick(Program& p, TypedAhead typedAhead = TypedAhead::Drain);

inline bool IsClick(int event) {
    return event > 999;
}
inline bool IsKey(int event) {
    return event >= 1 && event <= 999;
}
// Both F1 and a click on row 1 open help.
bool IsHelpRequest(const Program& p, int event);
