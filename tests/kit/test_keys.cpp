/*
 * Checks how keys, mouse clicks and the pointer reach the program through GetKeyEvent, PollKey and
 * the mouse calls. A test queues its input in the Rig first and then calls, because waiting is
 * what moves the script forward. A script that has run out throws ScriptExhausted instead of
 * blocking. GetKeyEvent leaves the event and the clicked cell in the shared kit state, where
 * IsHelpRequest reads the row.
 */
#include <gtest/gtest.h>

#include <deque>

#include "kit/Keys.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"

namespace {

// Characters arrive as their positive codes, and keys without a character as the negated scan
// code, such as -59 for F1. This keeps the two ranges apart.
TEST(Keys, KeysArriveAsCodesAndScanCodes) {
    struct Case {
        int typed, event;
    } cases[] = {{key::kF1, -59}, {'a', 97}, {'A', 65}, {key::kDown, -80}, {key::kEsc, 27}};
    for (const Case& c : cases) {
        Rig r;
        r.input.Key(c.typed);
        EXPECT_EQ(GetKeyEvent(r.p.kit), c.event);
        EXPECT_EQ(r.p.kit.keyEvent, c.event);
    }
}

// GetKeyEvent empties the key buffer before it waits, so a key pressed early cannot answer a
// question that was not yet on the screen.
TEST(Keys, TypedAheadKeysAreDiscarded) {
    Rig r;
    r.input.TypeAheadNow('x');
    r.input.TypeAheadNow(key::kEsc);
    r.input.Key('b');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'b');
}

TEST(Keys, KeysPendingAfterABusyStepAreDiscarded) {
    Rig r;
    r.input.Key('a');
    r.input.ThenPending({'q', 'q'});
    r.input.Key('z');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'a');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'z');
}

TEST(Keys, ScreenIsPresentedBeforeWaiting) {
    Rig r;
    PrintAt(r.p.kit, 3, 4, "Hello");
    r.input.Key('a');
    GetKeyEvent(r.p.kit);
    ASSERT_EQ(r.console.lastPresented.size(), static_cast<size_t>(kScreenCells));
    // Row 3, column 4 is cell (3 - 1) * 80 + (4 - 1) = 163. The low byte holds the character, the
    // rest its colours.
    EXPECT_EQ(r.console.lastPresented[2 * 80 + 3] & 0xFF, 'H');
}

TEST(Keys, HeldButtonCountsOnce) {
    Rig r;
    r.input.Click(5, 10, 3);
    r.input.Key('b');
    EXPECT_EQ(GetKeyEvent(r.p.kit), key::kClick);
    EXPECT_EQ(r.p.kit.mouseRow, 5);
    EXPECT_EQ(r.p.kit.mouseCol, 10);
    // The second call waits for the release and then for a new event.
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'b');
}

TEST(Keys, HeldButtonAloneDoesNotRepeat) {
    Rig r;
    r.input.Click(5, 10, 4);
    EXPECT_EQ(GetKeyEvent(r.p.kit), key::kClick);
    // Without the wait for the release, the button still held would give a second click here
    // instead of running out of script.
    EXPECT_THROW(GetKeyEvent(r.p.kit), ScriptExhausted);
}

TEST(Keys, TopLeftClickCell) {
    Rig r;
    r.input.Click(1, 1);
    EXPECT_EQ(GetKeyEvent(r.p.kit), 1000);
    EXPECT_EQ(r.p.kit.mouseRow, 1);
    EXPECT_EQ(r.p.kit.mouseCol, 1);
    EXPECT_TRUE(IsClick(r.p.kit.keyEvent));
    // The row comes from the kit state and not from the event, so the click has to be read by
    // GetKeyEvent first.
    EXPECT_TRUE(IsHelpRequest(r.p.kit, r.p.kit.keyEvent));
}

TEST(Keys, HelpRequests) {
    Rig r;
    // Set by hand, as no click is read here. A click asks for help on row 1 and not on row 2,
    // while F1 does so on both.
    r.p.kit.mouseRow = 1;
    EXPECT_TRUE(IsHelpRequest(r.p.kit, key::kF1));
    EXPECT_TRUE(IsHelpRequest(r.p.kit, key::kClick));
    EXPECT_FALSE(IsHelpRequest(r.p.kit, key::kF2));
    r.p.kit.mouseRow = 2;
    EXPECT_FALSE(IsHelpRequest(r.p.kit, key::kClick));
    EXPECT_TRUE(IsHelpRequest(r.p.kit, key::kF1));
}

TEST(Keys, NoMouseKeepsPositionAtZero) {
    Rig r;
    // This has to come before MouseReset, which reports it and so decides whether the mouse is
    // used at all.
    r.input.mouseButtons = 0;
    EXPECT_EQ(MouseReset(r.p.kit), 0);
    r.input.Key('a');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'a');
    EXPECT_EQ(r.p.kit.mouseRow, 0);
    EXPECT_EQ(r.p.kit.mouseCol, 0);
    ShowPointer(r.p.kit);
    EXPECT_FALSE(r.console.pointerVisible);
    MouseState m = GetMouseState(r.p.kit);
    EXPECT_FALSE(m.AnyHeld());
    EXPECT_EQ(m.row, 0);
}

// An input whose mouse reads as held although the reset found no mouse:
// without a mouse the program must never look at it.
class PhantomButtonInput : public Input {
public:
    // Hands over the waiting key once; 0 means that there is none.
    int ReadKey() override {
        int k = pending;
        pending = 0;
        return k;
    }
    // The button never comes up, so code that waited for its release would not get on to the keys.
    MouseState ReadMouse() override { return MouseState{true, false, false, 7, 7}; }
    int ResetMouse() override { return 0; }
    // Moves one key from the script to the buffer, and only when the buffer is empty, so no key is
    // overwritten.
    void Waiting() override {
        if (pending != 0) return;
        if (keys.empty()) throw ScriptExhausted();
        pending = keys.front();
        keys.pop_front();
    }
    std::deque<int> keys;
    int pending = 0;
};

TEST(Keys, NoMouseNeverGivesAClick) {
    Rig r;
    PhantomButtonInput input;
    input.keys = {'a', 'b'};
    Program p{Platform{r.console, input, r.sound, r.clock, r.files, r.printer}};
    EXPECT_EQ(MouseReset(p.kit), 0);
    EXPECT_EQ(GetKeyEvent(p.kit), 'a');
    EXPECT_EQ(GetKeyEvent(p.kit), 'b');
    // A look at the mouse would have left 7 here.
    EXPECT_EQ(p.kit.mouseRow, 0);
    EXPECT_EQ(p.kit.mouseCol, 0);
}

// Shows and hides are counted. Starting at -1 and visible at 0, the calls give 0, -1, -2, -1, 0,
// so two hides need two shows.
TEST(Keys, PointerShowsWhenEveryHideIsMatched) {
    Rig r;
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p.kit);
    EXPECT_TRUE(r.console.pointerVisible);
    HidePointer(r.p.kit);
    HidePointer(r.p.kit);
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p.kit);
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p.kit);
    EXPECT_TRUE(r.console.pointerVisible);
}

// PollKey does not empty the buffer first as GetKeyEvent does, so the Esc typed ahead is returned,
// once.
TEST(Keys, PollKeyDoesNotWait) {
    Rig r;
    EXPECT_EQ(PollKey(r.p.kit), 0);
    r.input.TypeAheadNow(key::kEsc);
    EXPECT_EQ(PollKey(r.p.kit), key::kEsc);
    EXPECT_EQ(PollKey(r.p.kit), 0);
    EXPECT_EQ(r.input.waits, 0);
}

}  // namespace
