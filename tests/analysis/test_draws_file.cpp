// The draws file: its name, its lines, and a round trip that keeps every line
// the reader cannot take in its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/Draws.h"
#include "support/Scripted.h"

namespace {

// A largest number of 9 makes a digit game starting at 0, and other games start at 1: Game(3, 9)
// is {3, 0, 9} and Game(6, 49) is {6, 1, 49}.
GameDefinition Game(int pick, int largest) {
    return {pick, largest == 9 ? 0 : 1, largest};
}

// Nothing is checked here, so the tests can also build draws that AddDraw must refuse, such as one
// with five numbers or the date 30 February.
Draw MakeDraw(DrawDate date, std::vector<int> drawn, std::vector<int> bonus = {}) {
    Draw d;
    d.date = date;
    // The count is also the next free place: it is read as the index and then raised, so the
    // numbers keep the order given.
    for (int n : drawn)
        d.drawn[static_cast<std::size_t>(d.drawnCount++)] = n;
    for (int n : bonus)
        d.bonus[static_cast<std::size_t>(d.bonusCount++)] = n;
    return d;
}

// DrawsNewestFirst gives positions in f.lines, where unreadable lines have places too, so they
// must be used on that vector and not as a count of draws.
std::vector<std::string> ListedLines(const DrawsFile& f) {
    std::vector<std::string> lines;
    for (int i : DrawsNewestFirst(f))
        lines.push_back(DrawLine(f.lines[static_cast<std::size_t>(i)].draw));
    return lines;
}

// The smallest number is not part of the name, so a game is told apart by its pick and its largest
// number alone.
TEST(DrawsFileName, IsDPickDashLargestDotTxt) {
    EXPECT_EQ(DrawsFileName(Game(6, 49)), "D6-49.TXT");
    EXPECT_EQ(DrawsFileName(Game(3, 9)), "D3-9.TXT");
    EXPECT_EQ(DrawsFileName(Game(7, 99)), "D7-99.TXT");
}

// One line read for one game. For a line that is no draw the last field stays empty and is not
// compared.
struct LineCase {
    int pick, largest;
    const char* line;
    bool isDraw;
    const char* written;  // how the draw is written back
};

// clang-format off
const LineCase kLineCases[] = {
    {6, 49, "2026-12-19,3,15,22,31,40,44,+7", true, "2026-12-19,3,15,22,31,40,44,+7"},
    {6, 49, "2026-12-19,44,3,15,22,31,40", true, "2026-12-19,44,3,15,22,31,40"},  // draw order kept
    {6, 49, " 2026-12-19 , 03, 15,22,31,40,44 , +7 , +8", true, "2026-12-19,3,15,22,31,40,44,+7,+8"},
    {6, 49, "2026-12-19,3,15,22,31,40,44,+44", true, "2026-12-19,3,15,22,31,40,44,+44"},  // a bonus from its own pool
    {3, 9, "2026-12-19,0,7,7", true, "2026-12-19,0,7,7"},  // digit games repeat
    {5, 15, "2026-12-19,1,1,2,15,15", true, "2026-12-19,1,1,2,15,15"},
    {6, 49, "2026-12-19,3,15,22,31,40", false, ""},          // five numbers
    {6, 49, "2026-12-19,3,15,22,31,40,44,45", false, ""},    // seven
    {6, 49, "2026-12-19,3,15,22,31,40,50", false, ""},       // outside the game
    {6, 49, "2026-12-19,0,15,22,31,40,44", false, ""},
    {6, 49, "2026-12-19,3,15,22,31,40,3", false, ""},        // drawn twice
    {6, 49, "2026-12-19,3,15,22,31,40,44,+7,+7", false, ""},
    {6, 49, "2026-12-19,3,15,+7,22,31,40,44", false, ""},    // drawn after a bonus
    {6, 49, "2026-12-19,3,15,22,31,40,44,+7,+8,+9", false, ""},
    {6, 49, "2026-02-29,3,15,22,31,40,44", false, ""},       // not a leap year
    {6, 49, "2024-02-29,3,15,22,31,40,44", true, "2024-02-29,3,15,22,31,40,44"},
    {6, 49, "19-Dec-2026,3,15,22,31,40,44", false, ""},      // the file holds ISO dates only
    {6, 49, "2026-12-19,3,15,22,31,40,x", false, ""},
    {6, 49, "2026-12-19,3,15,22,31,40,", false, ""},
    {6, 49, "", false, ""},
    {3, 9, "2026-12-19,0,7,10", false, ""},
};
// clang-format on

TEST(DrawsFileLine, ReadsWhatTheGameCanDrawAndWritesItBack) {
    for (const LineCase& c : kLineCases) {
        // A new draw for each line, so that numbers read from an earlier line cannot make a later
        // case pass.
        Draw d;
        EXPECT_EQ(ParseDrawLine(Game(c.pick, c.largest), c.line, d), c.isDraw) << c.line;
        if (c.isDraw) {
            // The line is written back in one plain form, without blanks or leading zeros: " 03"
            // comes back as "3", while the order of the numbers stays as read.
            EXPECT_EQ(DrawLine(d), c.written) << c.line;
        }
    }
}

// A file as a person may have edited it: a note, an empty line, a mistyped
// draw, LF and CR LF line ends, no line end at the end.
const std::string kEdited =
    "2026-12-05,40,41,42,43,44,45,+46\r\n"
    "# typed from the newspaper\n"
    "2026-12-09,20,21,22,30,31,32,+23\r\n"
    "\r\n"
    "2026-12-12,7,8,9,10,11,13,+12\r\n"
    "2026-12-16,10,11,12,20,21,300,+22\r\n"
    "2026-12-19,1,2,3,4,40,41,+12";

TEST(DrawsFile, AnAddAndARemoveKeepTheUnreadableLinesInTheirPlaces) {
    MemoryFileSystem files;
    // Stored under a lower-case name while the game asks for D6-49.TXT, so loading and saving must
    // find the file whatever its case.
    files.Put("d6-49.txt", kEdited);
    DrawsFile f = LoadDrawsFile(files, Game(6, 49));
    // The draws of the 5th, 9th, 12th and 19th. The line of the 16th looks like a draw, but its
    // 300 is outside the game.
    EXPECT_EQ(f.drawCount, 4);
    EXPECT_EQ(f.unreadableCount, 2);  // the note and the draw with 300; the empty line is no loss
    EXPECT_FALSE(f.tooLarge);

    // Added between the 12th and the 19th; the 9th removed.
    const AddResult added = AddDraw(f, MakeDraw({2026, 12, 14}, {5, 6, 7, 8, 9, 10}, {11}));
    EXPECT_EQ(added.outcome, AddOutcome::Added) << added.why;
    // Taken after the add, because an inserted line moves the positions of those behind it. The
    // order is now 19th, 14th, 12th, 9th, 5th, so newest[3] is the 9th.
    const std::vector<int> newest = DrawsNewestFirst(f);
    ASSERT_EQ(newest.size(), 5u);
    EXPECT_TRUE(RemoveDrawLine(f, newest[3]));
    // The note is the second line, before the removed one, so its position is still 1. A line that
    // holds no draw is not removed this way.
    EXPECT_FALSE(RemoveDrawLine(f, 1));  // the note is no draw
    SaveDrawsFile(files, f);

    // The 14th goes in straight after the 12th, ahead of the unreadable line of the 16th. Every
    // line is written with CR LF, including the note that had LF alone and the last line that had
    // no line end.
    EXPECT_EQ(files.Content("d6-49.txt"),
              "2026-12-05,40,41,42,43,44,45,+46\r\n"
              "# typed from the newspaper\r\n"
              "\r\n"
              "2026-12-12,7,8,9,10,11,13,+12\r\n"
              "2026-12-14,5,6,7,8,9,10,+11\r\n"
              "2026-12-16,10,11,12,20,21,300,+22\r\n"
              "2026-12-19,1,2,3,4,40,41,+12\r\n");
    // The save works through a second file, which must be gone once the save has succeeded.
    EXPECT_FALSE(files.Exists("D6-49.TXT.TMP"));
    const DrawsFile again = LoadDrawsFile(files, Game(6, 49));
    // Four draws, one added and one removed, make four again, and both unreadable lines have
    // survived the round trip.
    EXPECT_EQ(again.drawCount, 4);
    EXPECT_EQ(again.unreadableCount, 2);
    EXPECT_EQ(ListedLines(again),
              (std::vector<std::string>{
                  "2026-12-19,1,2,3,4,40,41,+12", "2026-12-14,5,6,7,8,9,10,+11",
                  "2026-12-12,7,8,9,10,11,13,+12", "2026-12-05,40,41,42,43,44,45,+46"}));
}

TEST(DrawsFile, ADrawStoredAlreadyIsNotStoredTwice) {
    DrawsFile sorted;
    // This history is not loaded from a file, so the game has to be set by hand before AddDraw can
    // judge a draw by it.
    sorted.game = Game(6, 49);
    EXPECT_EQ(AddDraw(sorted, MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40, 44}, {7})).outcome,
              AddOutcome::Added);
    // In a game of distinct numbers the order drawn does not make another draw.
    EXPECT_EQ(AddDraw(sorted, MakeDraw({2026, 12, 19}, {44, 40, 31, 22, 15, 3}, {7})).outcome,
              AddOutcome::AlreadyStored);
    // The same numbers on another date are another draw, and so are the same date and numbers with
    // another bonus, as the next add shows.
    EXPECT_EQ(AddDraw(sorted, MakeDraw({2026, 12, 20}, {3, 15, 22, 31, 40, 44}, {7})).outcome,
              AddOutcome::Added);
    EXPECT_EQ(AddDraw(sorted, MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40, 44}, {8})).outcome,
              AddOutcome::Added);
    // Four adds and three draws: the reordered one was not counted.
    EXPECT_EQ(sorted.drawCount, 3);

    // A digit game draws twice a day: another order is another draw.
    DrawsFile digits;
    // Here the order belongs to the draw: 1,2,3 and 3,2,1 on one date are both kept, and only an
    // exact repeat is found stored already.
    digits.game = Game(3, 9);
    EXPECT_EQ(AddDraw(digits, MakeDraw({2026, 12, 19}, {1, 2, 3})).outcome, AddOutcome::Added);
    EXPECT_EQ(AddDraw(digits, MakeDraw({2026, 12, 19}, {3, 2, 1})).outcome, AddOutcome::Added);
    EXPECT_EQ(AddDraw(digits, MakeDraw({2026, 12, 19}, {1, 2, 3})).outcome,
              AddOutcome::AlreadyStored);
    // For one date the later line is listed first.
    EXPECT_EQ(ListedLines(digits),
              (std::vector<std::string>{"2026-12-19,3,2,1", "2026-12-19,1,2,3"}));
}

// Each case breaks a single rule, so the reason returned cannot depend on which check runs first.
TEST(DrawsFile, ADrawTheGameCannotDrawIsRefusedWithItsReason) {
    DrawsFile f;
    f.game = Game(6, 49);
    struct Case {
        Draw draw;
        const char* why;
    } cases[] = {
        {MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40}), "needs 6 drawn numbers, not 5"},
        {MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40, 50}), "50 is outside 1 to 49"},
        {MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40, 15}), "15 is drawn twice"},
        {MakeDraw({2026, 12, 19}, {3, 15, 22, 31, 40, 41}, {0}),
         "bonus number 0 is outside 1 to 49"},
        {MakeDraw({2026, 2, 30}, {3, 15, 22, 31, 40, 41}), "not a real date"},
    };
    for (const Case& c : cases) {
        const AddResult r = AddDraw(f, c.draw);
        EXPECT_EQ(r.outcome, AddOutcome::Refused) << c.why;
        // The reason names the offending number, and for a bonus number it says so, so the user
        // can tell which of the typed numbers is meant.
        EXPECT_EQ(r.why, c.why);
    }
    // A refused draw must leave the history unchanged, and all the cases share this one.
    EXPECT_EQ(f.drawCount, 0);
}

// A daily digit game over decades, two draws a day.
TEST(DrawsFile, HoldsTwentyThousandDrawsAndMore) {
    MemoryFileSystem files;
    std::string text;
    int count = 0;
    // 31 years of 12 months with 28 days and two draws a day offer 20832 places, enough for the
    // 20000 wanted. Stopping at day 28 keeps every date real, February included. The last digit is
    // 0 or 1 for the two halves, so the draws of one date differ and none counts as a repeat.
    for (int year = 1995; year < 2026; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; ++day)
                for (int half = 0; half < 2 && count < 20000; ++half, ++count)
                    text += IsoDate({year, month, day}) + "," + std::to_string(count % 10) + "," +
                            std::to_string(count / 10 % 10) + "," + std::to_string(half) + "\n";
    files.Put("D3-9.TXT", text);
    DrawsFile f = LoadDrawsFile(files, Game(3, 9));
    ASSERT_EQ(f.drawCount, 20000);
    EXPECT_EQ(f.unreadableCount, 0);
    // The generated dates end before 2026, so this draw is the newest and must come first after
    // saving and loading.
    EXPECT_EQ(AddDraw(f, MakeDraw({2026, 12, 19}, {9, 9, 9})).outcome, AddOutcome::Added);
    SaveDrawsFile(files, f);
    const DrawsFile again = LoadDrawsFile(files, Game(3, 9));
    EXPECT_EQ(again.drawCount, 20001);
    EXPECT_EQ(DrawLine(again.lines[DrawsNewestFirst(again).front()].draw), "2026-12-19,9,9,9");
}

// A missing file does not throw. The file name is filled in all the same, so a first draw can be
// added and saved from this result.
TEST(DrawsFile, AMissingFileIsAnEmptyHistory) {
    MemoryFileSystem files;
    const DrawsFile f = LoadDrawsFile(files, Game(6, 49));
    EXPECT_EQ(f.drawCount, 0);
    EXPECT_EQ(f.fileName, "D6-49.TXT");
}

TEST(DrawsFile, FailuresAreThePlatformsAndTheOldFileStays) {
    MemoryFileSystem files;
    files.Put("D6-49.TXT", "2026-12-19,1,2,3,4,5,6\r\n");
    // The failure is used up by one operation, which is why the second load below succeeds.
    files.FailNext(57);
    try {
        LoadDrawsFile(files, Game(6, 49));
        // Reached only if nothing was thrown. Without it the test would pass silently when a
        // failed read is taken for an empty history.
        ADD_FAILURE() << "a read that fails must throw";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 57);
    }
    DrawsFile f = LoadDrawsFile(files, Game(6, 49));
    ASSERT_EQ(AddDraw(f, MakeDraw({2026, 12, 20}, {7, 8, 9, 10, 11, 12})).outcome,
              AddOutcome::Added);
    // The same history is saved again after each failure, so a failed save must leave it whole in
    // memory. The save after the loop then writes both draws.
    for (int number : {61, 70, 71}) {
        files.FailNext(number);
        try {
            SaveDrawsFile(files, f);
            ADD_FAILURE() << "a write that fails must throw";
        } catch (const Failure& e) {
            EXPECT_EQ(e.number, number);
            // The error has to name the draws file, not the temporary file used while saving.
            EXPECT_EQ(e.fileName, "D6-49.TXT");
        }
        EXPECT_EQ(files.Content("D6-49.TXT"), "2026-12-19,1,2,3,4,5,6\r\n");
    }
    SaveDrawsFile(files, f);
    EXPECT_EQ(files.Content("D6-49.TXT"),
              "2026-12-19,1,2,3,4,5,6\r\n2026-12-20,7,8,9,10,11,12\r\n");
}

// A file past the cap is read in part and never written, so nothing after the cap is lost.
TEST(DrawsFile, AFileLargerThanTheCapIsReadButNeverWritten) {
    MemoryFileSystem files;
    files.blockLimit = 1 << 20;
    // The long line alone is as large as the cap, so the draw of the 20th behind it lies past the
    // part that is read and only the 19th is counted.
    std::string text(kMaxDrawsFileBytes, 'x');
    text = "2026-12-19,1,2,3,4,5,6\r\n" + text + "\r\n2026-12-20,1,2,3,4,5,6\r\n";
    files.Put("D6-49.TXT", text);
    DrawsFile f = LoadDrawsFile(files, Game(6, 49));
    EXPECT_TRUE(f.tooLarge);
    EXPECT_EQ(f.drawCount, 1);
    // Reading has to stop near the cap: it may run over by one block of 1 << 20 bytes at most,
    // whatever the size of the file.
    EXPECT_LE(files.bytesRead, kMaxDrawsFileBytes + (1 << 20));
    // The draw itself is valid, so the size of the file is the only ground for refusing it.
    const AddResult r = AddDraw(f, MakeDraw({2026, 12, 21}, {7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(r.outcome, AddOutcome::Refused);
    EXPECT_EQ(r.why, "D6-49.TXT is too large to be written");
    EXPECT_FALSE(RemoveDrawLine(f, 0));
    EXPECT_EQ(f.drawCount, 1);
    // The save refuses by itself too, although nothing in the history has changed: writing it back
    // would cut off what was not read.
    EXPECT_THROW(SaveDrawsFile(files, f), Failure);
    EXPECT_EQ(files.Content("D6-49.TXT").size(), text.size());
}

}  // namespace
