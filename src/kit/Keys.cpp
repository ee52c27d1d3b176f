/*
 * Turns key presses and mouse clicks into one integer event each. WaitForKeyOrClick shows the
 * pointer, lets GetKeyEvent present the screen, clear old input and wait, then hides the pointer
 * again. Each event it returns passes through HandOver, whose time stamp in k.keyArrival decides
 * whether the next wait may keep keys already pending. With k.mouse.buttons at 0 the pointer calls
 * do nothing and no click arrives, so MouseReset has to come first.
 */
#include "kit/Keys.h"

#include "kit/Kit.h"
#include "kit/Screen.h"

int MouseReset(Kit& k) {
    k.mouse.buttons = k.os.input.ResetMouse();
    k.mouse.pointerLevel = -1;
    k.os.console.SetPointerVisible(false);
    return k.mouse.buttons;
}

// Calls nest: from -1 the first call raises the level to 0 and shows the pointer, a second makes
// it 1, and then two HidePointer calls are needed to hide it.
void ShowPointer(Kit& k) {
    if (k.mouse.buttons == 0) return;
    ++k.mouse.pointerLevel;
    if (k.mouse.pointerLevel == 0) k.os.console.SetPointerVisible(true);
}

void HidePointer(Kit& k) {
    if (k.mouse.buttons == 0) return;
    if (k.mouse.pointerLevel == 0) k.os.console.SetPointerVisible(false);
    --k.mouse.pointerLevel;
}

MouseState GetMouseState(Kit& k) {
    if (k.mouse.buttons == 0) return MouseState{};
    MouseState m = k.os.input.ReadMouse();
    k.mouseRow = m.row;
    k.mouseCol = m.col;
    return m;
}

void SetPointerLook(Kit& k, int screenMask, int cursorMask) {
    if (k.mouse.buttons == 0) return;
    k.mouse.screenMask = screenMask;
    k.mouse.cursorMask = cursorMask;
}

void DrainInput(Kit& k) {
    // Keys typed while the program was busy are thrown away, and a button
    // still held from the last click must be let go first. This reads without
    // waiting: only a wait hands the program the next key or click.
    for (;;) {
        const int pressed = k.os.input.ReadKey();
        MouseState m = GetMouseState(k);
        if (pressed == 0 && !m.AnyHeld()) break;
        if (pressed == 0) k.os.input.ButtonHeld();
    }
}

namespace {

bool InBurst(Kit& k) {
    return k.keyArrival.handedOver &&
           k.os.clock.Milliseconds() - k.keyArrival.handedOverMs <= kBurstMs;
}

int HandOver(Kit& k, int event) {
    k.keyEvent = event;
    k.keyArrival.handedOver = true;
    k.keyArrival.handedOverMs = k.os.clock.Milliseconds();
    return event;
}

}  // namespace

int GetKeyEvent(Kit& k, TypedAhead typedAhead) {
    PresentScreen(k);
    if (typedAhead == TypedAhead::KeepBurst && InBurst(k)) {
        // The pending keys stay queued; only a held button is waited out.
        while (GetMouseState(k).AnyHeld())
            k.os.input.ButtonHeld();
    } else {
        DrainInput(k);
    }
    for (;;) {
        k.os.input.Waiting();
        const int pressed = k.os.input.ReadKey();
        MouseState m = GetMouseState(k);
        // A key wins over a button found in the same pass, though k.mouseRow and k.mouseCol are
        // already updated.
        if (pressed != 0) return HandOver(k, pressed);
        if (m.AnyHeld()) return HandOver(k, key::kClick);
    }
}

int PollKey(Kit& k) {
    PresentThrottled(k);
    return k.os.input.ReadKey();
}

int PollKeyPerTick(Kit& k, KeyPollTimer& timer) {
    const std::uint32_t now = k.os.clock.Ticks();
    // Testing for equality keeps this right when the tick counter wraps; started lets the first
    // call through even at tick 0.
    if (timer.started && now == timer.lastTick) return 0;
    timer.started = true;
    timer.lastTick = now;
    return PollKey(k);
}

bool IsHelpRequest(const Kit& k, int event) {
    return event == key::kF1 || (event == key::kClick && k.mouseRow == 1);
}

int WaitForKeyOrClick(Kit& k, TypedAhead typedAhead) {
    ShowPointer(k);
    int event = GetKeyEvent(k, typedAhead);
    HidePointer(k);
    return event;
}

void OpenHelp(Kit& k) {
    if (k.showHelp) k.showHelp();
}
