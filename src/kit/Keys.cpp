#include "kit/Keys.h"

#include "core/Program.h"

int MouseReset(Program& p) {
    p.mouse.buttons = p.os.input.ResetMouse();
    p.mouse.pointerLevel = -1;
    p.os.console.SetPointerVisible(false);
    return p.mouse.buttons;
}

void ShowPointer(Program& p) {
    if (p.mouse.buttons == 0) return;
    ++p.mouse.pointerLevel;
    if (p.mouse.pointerLevel == 0) p.os.console.SetPointerVisible(true);
}

void HidePointer(Program& p) {
    if (p.mouse.buttons == 0) return;
    if (p.mouse.pointerLevel == 0) p.os.console.SetPointerVisible(false);
    --p.mouse.pointerLevel;
}

MouseState GetMouseState(Program& p) {
    if (p.mouse.buttons == 0) return MouseState{};
    MouseState m = p.os.input.ReadMouse();
    p.mouseRow = m.row;
    p.mouseCol = m.col;
    return m;
}

void SetPointerLook(Program& p, int screenMask, int cursorMask) {
    if (p.mouse.buttons == 0) return;
    p.mouse.screenMask = screenMask;
    p.mouse.cursorMask = cursorMask;
}

void DrainInput(Program& p) {
    // Keys typed while the program was busy are thrown away, and a button
    // still held from the last click must be let go first. This reads without
    // waiting: only a wait hands the program the next key or click.
    for (;;) {
        int k = p.os.input.ReadKey();
        MouseState m = GetMouseState(p);
        if (k == 0 && !m.AnyHeld()) break;
        if (k == 0) p.os.input.ButtonHeld();
    }
}

namespace {

bool InBurst(Program& p) {
    return p.keyArrival.handedOver &&
           p.os.clock.Milliseconds() - p.keyArrival.handedOverMs <= kBurstMs;
}

int HandOver(Program& p, int event) {
    p.keyEvent = event;
    p.keyArrival.handedOver = true;
    p.keyArrival.handedOverMs = p.os.clock.Milliseconds();
    return event;
}

}  // namespace

int GetKeyEvent(Program& p, TypedAhead typedAhead) {
    PresentScreen(p);
    if (typedAhead == TypedAhead::KeepBurst && InBurst(p)) {
        // The pending keys stay queued; only a held button is waited out.
        while (GetMouseState(p).AnyHeld())
            p.os.input.ButtonHeld();
    } else {
        DrainInput(p);
    }
    for (;;) {
        p.os.input.Waiting();
        int k = p.os.input.ReadKey();
        MouseState m = GetMouseState(p);
        if (k != 0) return HandOver(p, k);
        if (m.AnyHeld()) return HandOver(p, key::kClick);
    }
}

int PollKey(Program& p) {
    PresentThrottled(p);
    return p.os.input.ReadKey();
}

int PollKeyPerTick(Program& p, KeyPollTimer& timer) {
    const std::uint32_t now = p.os.clock.Ticks();
    if (timer.started && now == timer.lastTick) return 0;
    timer.started = true;
    timer.lastTick = now;
    return PollKey(p);
}

bool IsHelpRequest(const Program& p, int event) {
    return event == key::kF1 || (event == key::kClick && p.mouseRow == 1);
}

int WaitForKeyOrClick(Program& p, TypedAhead typedAhead) {
    ShowPointer(p);
    int event = GetKeyEvent(p, typedAhead);
    HidePointer(p);
    return event;
}
