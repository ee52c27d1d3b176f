// Keys that reach the program together: a field keeps a burst that came with
// the key handed over, every other wait throws typed-ahead keys away.
#include <gtest/gtest.h>

#include <string>

#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/TicketsRig.h"

namespace {

// The Generate count: one numeric field of two.
void CountField(Rig& r) {
    r.p.kit.form.fieldCount = 1;
    r.p.kit.form.currentField = 1;
    r.p.kit.form.Set(1, 13, 52, 2, "N");
}

}  // namespace

TEST(TypedAhead, AFieldKeepsTheBurstUnlessTheProgramWasBusyLonger) {
    struct Case {
        int busyTicks;  // between handing over the first key and the field's wait
        std::string field;
    };
    // A tick is about 55 ms; the moment is 100 ms.
    const Case cases[] = {{0, "25"}, {1, "25"}, {2, ""}, {5, ""}};
    for (const Case& c : cases) {
        Rig r;
        CountField(r);
        r.input.Burst("x25");
        r.input.Key(key::kEnter);
        EXPECT_EQ(GetKeyEvent(r.p.kit), 'x');
        r.clock.ticks += static_cast<std::uint32_t>(c.busyTicks);
        EXPECT_EQ(EditFields(r.p.kit, r.p.kit.form, FieldRules{}), key::kEnter);
        EXPECT_EQ(r.p.kit.form.fieldText[1], c.field) << "busy for " << c.busyTicks << " ticks";
        EXPECT_TRUE(r.input.Done());
    }
}

TEST(TypedAhead, AFieldTakesTheBurstInOrderWithItsEnter) {
    Rig r;
    CountField(r);
    r.input.Burst("x52\r");
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'x');
    EXPECT_EQ(EditFields(r.p.kit, r.p.kit.form, FieldRules{}), key::kEnter);
    EXPECT_EQ(r.p.kit.form.fieldText[1], "52");
    EXPECT_TRUE(r.input.Done());
}

TEST(TypedAhead, AYesNoQuestionStillDrainsABurst) {
    Rig r;
    r.input.Burst("xY");
    r.input.Key('N');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'x');
    EXPECT_EQ(AskYesNo(r.p.kit, {21, 35}, 3), Answer::No);
    EXPECT_TRUE(r.input.Done());
}

TEST(TypedAhead, AnOrdinaryWaitDrainsABurstEvenAtOnce) {
    Rig r;
    r.input.Burst("xy");
    r.input.Key('z');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'x');
    EXPECT_EQ(GetKeyEvent(r.p.kit), 'z');
}

TEST(TypedAhead, GeneratePastedWithItsCountLogsThatMany) {
    TicketsRig r;
    r.input.Key(key::kEnter);  // the LOG file box
    r.input.Burst("g25\r");
    r.PutLog(5);
    r.Open();
    EXPECT_EQ(r.p.store.loggedCount, 30) << r.Dump();
    EXPECT_EQ(r.Beeps(), 0);
}

TEST(TypedAhead, CtrlCIsAKeyTheTicketsScreenRefuses) {
    TicketsRig r;
    r.OpenWithLog(5, {3});
    EXPECT_EQ(r.Beeps(), 1);
    EXPECT_EQ(r.p.store.loggedCount, 5);
    EXPECT_TRUE(r.OnScreen("Generate Tickets"));
}
