/*
 * Checks how times and dates become text and how the clock line on row 24 is drawn, with a
 * scripted clock supplying the current moment. FormatLongDate leaves its result in the kit, while
 * UpdateClockLine draws to the screen and uses a string owned by the caller to remember the time
 * last shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/DateClock.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "support/Rig.h"

namespace {

// The text is ten characters wide for every hour, with a blank before a one-digit hour, so a new
// time covers the old one completely. Hour 0 reads as 12 a.m., hour 12 as 12 p.m., and 13 as 1
// p.m.
TEST(DateClock, ClockTexts) {
    struct Case {
        int hour, minute;
        const char* text;
    } cases[] = {
        {0, 7, "12:07 a.m."},   {12, 0, "12:00 p.m."},  {13, 30, " 1:30 p.m."},
        {9, 5, " 9:05 a.m."},   {10, 5, "10:05 a.m."},  {11, 59, "11:59 a.m."},
        {23, 59, "11:59 p.m."}, {12, 40, "12:40 p.m."}, {1, 0, " 1:00 a.m."},
    };
    for (const Case& c : cases) {
        std::string text = ClockText(c.hour, c.minute);
        EXPECT_EQ(text, c.text) << c.hour << ":" << c.minute;
        EXPECT_EQ(text.size(), 10u);
    }
}

// The day loses its leading zero in the long form: 03-09-1994 becomes March 9, 1994.
TEST(DateClock, LongDatesFromDateTexts) {
    struct Case {
        const char* date;
        const char* longDate;
    } cases[] = {
        {"03-09-1994", "March 9, 1994"},    {"12-25-1993", "December 25, 1993"},
        {"12-05-1993", "December 5, 1993"}, {"09-30-1993", "September 30, 1993"},
        {"01-01-2000", "January 1, 2000"},  {"02-29-2028", "February 29, 2028"},
    };
    for (const Case& c : cases) {
        Rig r;
        FormatLongDate(r.p.kit, c.date);
        EXPECT_EQ(r.p.kit.longDate, c.longDate);
    }
}

// An empty text means the date held in the kit's fileInfo, so the lookup must come first.
TEST(DateClock, EmptyDateTakesTheLastLookedUpFile) {
    Rig r;
    r.files.Put("6-TIX.LOG", "x", LocalTime{1993, 11, 2, 8, 15, 0});
    GetFileInfo(r.p.kit, "6-TIX.LOG", r.p.kit.fileInfo);
    FormatLongDate(r.p.kit, "");
    EXPECT_EQ(r.p.kit.longDate, "November 2, 1993");
}

TEST(DateClock, SystemDateText) {
    Rig r;
    r.clock.now = LocalTime{1994, 3, 9, 13, 30, 0};
    EXPECT_EQ(SystemDateText(r.p.kit), "03-09-1994");
    r.clock.now = LocalTime{2026, 12, 20, 0, 0, 0};
    EXPECT_EQ(SystemDateText(r.p.kit), "12-20-2026");
}

// Row 24 with something else on it, so the padding shows.
void FillRow24(Rig& r) {
    SetColor(r.p.kit, 0, 7);
    PrintAt(r.p.kit, 24, 1, std::string(80, 'x'));
}

// The time takes columns 14 to 23 and the date 58 to 77. "September 30, 1993" has 18 characters
// and gets two blanks, which would wipe the tail of a longer text. The surviving x's prove that
// the rest of the row is untouched.
TEST(DateClock, ClockLineOnRow24) {
    Rig r;
    FillRow24(r);
    r.clock.now = LocalTime{1993, 9, 30, 13, 30, 0};
    std::string shown;
    UpdateClockLine(r.p.kit, shown);
    EXPECT_EQ(r.Row(24, 14, 10), " 1:30 p.m.");
    EXPECT_EQ(r.Row(24, 58, 20), "September 30, 1993  ");
    EXPECT_EQ(r.Row(24, 13, 1), "x");
    EXPECT_EQ(r.Row(24, 24, 34), std::string(34, 'x'));
    EXPECT_EQ(r.Row(24, 78, 3), "xxx");
    for (int col : {14, 23, 58, 77}) {
        EXPECT_EQ(r.Fg(24, col), r.p.kit.scheme.textFg) << col;
        EXPECT_EQ(r.Bg(24, col), r.p.kit.scheme.screenBg & 7) << col;
    }
    EXPECT_EQ(shown, " 1:30 p.m.");
    EXPECT_FALSE(r.p.kit.screen.cursorVisible);
}

TEST(DateClock, ClockLineRedrawsOnlyWhenTheTimeTextChanges) {
    Rig r;
    r.clock.now = LocalTime{1994, 3, 9, 10, 5, 0};
    std::string shown;
    UpdateClockLine(r.p.kit, shown);
    FillRow24(r);
    // Seconds are not part of the text, so 10:05:40 still reads as 10:05 and the overwritten row
    // stays as it is.
    r.clock.now.second = 40;
    UpdateClockLine(r.p.kit, shown);
    EXPECT_EQ(r.Row(24), std::string(80, 'x'));

    r.clock.now.minute = 6;
    UpdateClockLine(r.p.kit, shown);
    EXPECT_EQ(r.Row(24, 14, 10), "10:06 a.m.");
    EXPECT_EQ(r.Row(24, 58, 20), "March 9, 1994       ");

    // An emptied text draws again.
    FillRow24(r);
    // A caller whose row was overwritten clears its string to force a redraw within the same
    // minute.
    shown.clear();
    UpdateClockLine(r.p.kit, shown);
    EXPECT_EQ(r.Row(24, 14, 10), "10:06 a.m.");
}

// The pointer level is a counter, so any hiding done while drawing must be matched by a showing,
// or the pointer would stay hidden afterwards.
TEST(DateClock, ClockLineLeavesThePointerAsItWas) {
    Rig r;
    ShowPointer(r.p.kit);
    std::string shown;
    UpdateClockLine(r.p.kit, shown);
    EXPECT_EQ(r.p.kit.mouse.pointerLevel, 0);
    EXPECT_TRUE(r.console.pointerVisible);
}

}  // namespace
