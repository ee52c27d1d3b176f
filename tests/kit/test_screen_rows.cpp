// The screen tests' block comparison: what it compares, what it reports, and
// the expectations it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Screen.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"

namespace {

// A small style-1 box with a word in it, at rows 3 to 5 from column 10.
struct BoxRig : Rig {
    BoxRig() {
        ClearBlock(p.kit, 1, 1, 25, 80, 7);
        DrawBox(p.kit, 3, 10, 8, 3, 1, 0);
        PrintAt(p.kit, 4, 12, "Odds");
        PrintAt(p.kit, 4, 30, "beyond");
    }
};

}  // namespace

TEST(RowsAre, MatchesTheBoxDrawnInCodePage437) {
    BoxRig r;
    EXPECT_TRUE(RowsAre(r.p, 3, 10, R"(
        |┌──────┐|
        |│ Odds │|
        |└──────┘|
    )"));
    // Cells right of a line are not compared, so lines may be shorter.
    EXPECT_TRUE(RowsAre(r.p, 3, 9, R"(
        | ┌|
        | │ Odds │   |
    )"));
    // Blank lines stand for no row, so blocks can be joined.
    EXPECT_TRUE(RowsAre(r.p, 3, 10, std::string(R"(
        |┌──────┐|
    )") + R"(
        |│ Odds │|
    )"));
    // A bar inside the text is text: here it must be a blank.
    EXPECT_FALSE(RowsAre(r.p, 4, 10, "|│|Odds│|"));
    EXPECT_EQ(Cp437("┌─┐│└┘╔═╗║╚╝╞╡▀▄↑↓←»«√"),
              "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC\xC6\xB5\xDF\xDC\x18\x19\x1B\xAF\xAE"
              "\xFB");
    EXPECT_EQ(Utf8("\xDA\xC4 A\x01"), "┌─ A?");
}

TEST(RowsAre, FailsOnEveryDifferenceAndShowsBothBlocks) {
    struct Case {
        const char* what;
        int top, left;
        const char* expected;
        std::vector<std::string> inMessage;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"a letter", 3, 10, "|┌──────┐|\n|│ Odda │|", {"differ first at row 4, column 15", "the screen has 's' (115), expected 'a' (97)", ">    4 |│ Odds │|", ">    4 |│ Odda │|"}},
        {"a box piece", 5, 10, "|└─────┘─|", {"row 5, column 16", "the screen has '─' (196), expected '┘' (217)"}},
        {"a trailing blank", 4, 12, "|Odds  |", {"row 4, column 17", "'│' (179), expected ' ' (32)"}},
        {"a row below the first", 4, 11, "| Odds │|\n|─────┘ |", {"row 5, column 16"}},
        {"a shift by one column", 4, 11, "|Odds|", {"row 4, column 11"}},
        {"a line that skips a row", 3, 10, "|┌──────┐|\n\n|└──────┘|", {"row 4, column 10"}},
        {"a line without its closing bar", 3, 10, "|┌──────┐", {"two bars"}},
        {"a line without its opening bar", 3, 10, "┌──────┐|", {"two bars"}},
        {"a character without a code", 4, 12, "|Odds ☺|", {"U+263A has no code page 437 entry"}},
        {"no rows", 3, 10, "\n   \n", {"no rows"}},
        {"rows below the screen", 25, 1, "| |\n| |", {"not all on the screen"}},
        {"a row past column 80", 1, 79, "|   |", {"runs past column 80"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRig r;
        const ::testing::AssertionResult result = RowsAre(r.p, c.top, c.left, c.expected);
        ASSERT_FALSE(result);
        for (const std::string& part : c.inMessage)
            EXPECT_NE(std::string(result.message()).find(part), std::string::npos)
                << part << "\n"
                << result.message();
    }
}

TEST(RowsAre, ReadsAPresentedFrame) {
    BoxRig r;
    EXPECT_FALSE(RowsAre(r.console.lastPresented, 4, 12, "|Odds|"));  // nothing presented yet
    PresentScreen(r.p.kit);
    PrintAt(r.p.kit, 4, 12, "Gone");  // drawn after the frame
    EXPECT_TRUE(RowsAre(r.console.lastPresented, 4, 12, "|Odds|"));
    EXPECT_TRUE(RowsAre(r.p, 4, 12, "|Gone|"));
}
