#include <gtest/gtest.h>

#include <deque>

#include "support/Rig.h"

namespace {

TEST(Keys, KeysArriveAsCodesAndScanCodes) {
    struct Case {
        int typed, event;
    } cases[] = {{key::kF1, -59}, {'a', 97}, {'A', 65}, {key::kDown, -80}, {key::kEsc, 27}};
    for (const Case& c : cases) {
        Rig r;
        r.input.Key(c.typed);
        EXPECT_EQ(GetKeyEvent(r.p), c.event);
        EXPECT_EQ(r.p.keyEvent, c.event);
    }
}

TEST(Keys, TypedAheadKeysAreDiscarded) {
    Rig r;
    r.input.TypeAheadNow('x');
    r.input.TypeAheadNow(key::kEsc);
    r.input.Key('b');
    EXPECT_EQ(GetKeyEvent(r.p), 'b');
}

TEST(Keys, KeysPendingAfterABusyStepAreDiscarded) {
    Rig r;
    r.input.Key('a');
    r.input.ThenPending({'q', 'q'});
    r.input.Key('z');
    EXPECT_EQ(GetKeyEvent(r.p), 'a');
    EXPECT_EQ(GetKeyEvent(r.p), 'z');
}

TEST(Keys, ScreenIsPresentedBeforeWaiting) {
    Rig r;
    PrintAt(r.p, 3, 4, "Hello");
    r.input.Key('a');
    GetKeyEvent(r.p);
    ASSERT_EQ(r.console.lastPresented.size(), static_cast<size_t>(kScreenCells));
    EXPECT_EQ(r.console.lastPresented[2 * 80 + 3] & 0xFF, 'H');
}

TEST(Keys, HeldButtonCountsOnce) {
    Rig r;
    r.input.Click(5, 10, 3);
    r.input.Key('b');
    EXPECT_EQ(GetKeyEvent(r.p), key::kClick);
    EXPECT_EQ(r.p.mouseRow, 5);
    EXPECT_EQ(r.p.mouseCol, 10);
    // The second call waits for the release and then for a new event.
    EXPECT_EQ(GetKeyEvent(r.p), 'b');
}

TEST(Keys, HeldButtonAloneDoesNotRepeat) {
    Rig r;
    r.input.Click(5, 10, 4);
    EXPECT_EQ(GetKeyEvent(r.p), key::kClick);
    EXPECT_THROW(GetKeyEvent(r.p), ScriptExhausted);
}

TEST(Keys, TopLeftClickCell) {
    Rig r;
    r.input.Click(1, 1);
    EXPECT_EQ(GetKeyEvent(r.p), 1000);
    EXPECT_EQ(r.p.mouseRow, 1);
    EXPECT_EQ(r.p.mouseCol, 1);
    EXPECT_TRUE(IsClick(r.p.keyEvent));
    EXPECT_TRUE(IsHelpRequest(r.p, r.p.keyEvent));
}

TEST(Keys, HelpRequests) {
    Rig r;
    r.p.mouseRow = 1;
    EXPECT_TRUE(IsHelpRequest(r.p, key::kF1));
    EXPECT_TRUE(IsHelpRequest(r.p, key::kClick));
    EXPECT_FALSE(IsHelpRequest(r.p, key::kF2));
    r.p.mouseRow = 2;
    EXPECT_FALSE(IsHelpRequest(r.p, key::kClick));
    EXPECT_TRUE(IsHelpRequest(r.p, key::kF1));
}

TEST(Keys, NoMouseKeepsPositionAtZero) {
    Rig r;
    r.input.mouseButtons = 0;
    EXPECT_EQ(MouseReset(r.p), 0);
    r.input.Key('a');
    EXPECT_EQ(GetKeyEvent(r.p), 'a');
    EXPECT_EQ(r.p.mouseRow, 0);
    EXPECT_EQ(r.p.mouseCol, 0);
    ShowPointer(r.p);
    EXPECT_FALSE(r.console.pointerVisible);
    MouseState m = GetMouseState(r.p);
    EXPECT_FALSE(m.AnyHeld());
    EXPECT_EQ(m.row, 0);
}

// An input whose mouse reads as held although the reset found no mouse:
// without a mouse the program must never look at it.
class PhantomButtonInput : public Input {
public:
    int ReadKey() override {
        int k = pending;
        pending = 0;
        return k;
    }
    MouseState ReadMouse() override { return MouseState{true, false, false, 7, 7}; }
    int ResetMouse() override { return 0; }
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
    EXPECT_EQ(MouseReset(p), 0);
    EXPECT_EQ(GetKeyEvent(p), 'a');
    EXPECT_EQ(GetKeyEvent(p), 'b');
    EXPECT_EQ(p.mouseRow, 0);
    EXPECT_EQ(p.mouseCol, 0);
}

TEST(Keys, PointerShowsWhenEveryHideIsMatched) {
    Rig r;
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p);
    EXPECT_TRUE(r.console.pointerVisible);
    HidePointer(r.p);
    HidePointer(r.p);
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p);
    EXPECT_FALSE(r.console.pointerVisible);
    ShowPointer(r.p);
    EXPECT_TRUE(r.console.pointerVisible);
}

TEST(Keys, PollKeyDoesNotWait) {
    Rig r;
    EXPECT_EQ(PollKey(r.p), 0);
    r.input.TypeAheadNow(key::kEsc);
    EXPECT_EQ(PollKey(r.p), key::kEsc);
    EXPECT_EQ(PollKey(r.p), 0);
    EXPECT_EQ(r.input.waits, 0);
}

}  // namespace
