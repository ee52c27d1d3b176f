#pragma once
// Keyboard and mouse: one integer per key or click.
#include <cstdint>

#include "kit/Kit.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

// Keys that reach the program together with the key it was handed (fast
// typing over a slow link, a paste) are kept for a field, unless the program
// was busy for longer than this in between.
inline constexpr std::uint64_t kBurstMs = 100;

int MouseReset(Kit& k);
void ShowPointer(Kit& k);
void HidePointer(Kit& k);
MouseState GetMouseState(Kit& k);
void SetPointerLook(Kit& k, int screenMask, int cursorMask);

// Reads keys and the mouse without waiting until no key is pending and no
// button is held; the first half of every wait for a key or click.
void DrainInput(Kit& k);
// Drains typed-ahead keys and held buttons, then waits for one key or button
// press; sets k.keyEvent, k.mouseRow, k.mouseCol and returns the event.
// KeepBurst, for the field editor only, keeps the keys already pending when
// the last key was handed over no more than kBurstMs ago; a held button must
// still be let go first.
enum class TypedAhead { Drain, KeepBurst };
int GetKeyEvent(Kit& k, TypedAhead typedAhead = TypedAhead::Drain);
// One pending key without waiting (0 when none), for long runs that Esc stops.
int PollKey(Kit& k);
// For runs of many cheap steps: the keyboard is read once per clock tick
// (about 18 times a second) instead of on every step; 0 in between.
struct KeyPollTimer {
    std::uint32_t lastTick = 0;
    bool started = false;
};
int PollKeyPerTick(Kit& k, KeyPollTimer& timer);

// Shows the pointer, waits for one key or click and hides the pointer again:
// the order every input loop follows.
int WaitForKeyOrClick(Kit& k, TypedAhead typedAhead = TypedAhead::Drain);

inline bool IsClick(int event) {
    return event > 999;
}
inline bool IsKey(int event) {
    return event >= 1 && event <= 999;
}
// Both F1 and a click on row 1 open help.
bool IsHelpRequest(const Kit& k, int event);
// Opens help through the hook start-up installs (nothing without one).
void OpenHelp(Kit& k);
