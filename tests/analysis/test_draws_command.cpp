// The draw history for scripts: the stored draws listed, added and imported,
// and a LOG file checked against every one of them, as text with a status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/DrawsCommand.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

// Pick 6 of 1 to 49; Pick 6 wins with 4, or 3 and the bonus number.
const std::string kSettings = "TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n4133\r\n3033\r\n";

// The tickets and draws whose figures are worked out by hand in test_draw_history.
const std::string kDraws =
    "2026-12-05,40,41,42,43,44,45,+46\r\n"
    "2026-12-09,20,21,22,30,31,32,+23\r\n"
    "typed in a hurry: 2026-12-10,1,2\r\n"
    "2026-12-12,7,8,9,10,11,13,+12\r\n"
    "2026-12-16,10,11,12,20,21,30,+22\r\n"
    "2026-12-19,1,2,3,4,40,41,+12\r\n";

// Against the draw of the 19th (1,2,3,4,40,41 and bonus 12) the first ticket matches 4, and the
// second matches 3 and holds the 12, so both win. The last ticket holds the 12 as well but matches
// no drawn number, so it does not.
std::string Log() {
    return fixture::LogBytes({{1, 2, 3, 4, 5, 6},
                              {1, 2, 3, 10, 11, 12},
                              {20, 21, 22, 23, 24, 25},
                              {7, 8, 9, 10, 11, 12}},
                             6);
}

// Each test builds its own rig, so a draw stored or a failure armed in one test cannot reach the
// next. The settings must be in place before a command runs, because the game in them decides
// which draws file is used.
struct CommandRig : Rig {
    CommandRig() {
        files.Put("VARNEK.SET", kSettings);
        files.Put("D6-49.TXT", kDraws);
    }
    // A result file as a block source.
    BlockSource Text(const std::string& text) {
        // The text is copied into the rig because the returned function keeps only a pointer to
        // the rig. The source must not outlive the rig, and a second call to Text replaces and
        // rewinds what an earlier source would read.
        source = text;
        at = 0;
        return [this](char* buffer, std::size_t size) {
            // At the end of the text this is 0, and the 0 returned tells the reader that nothing
            // is left. Before that, a small buffer takes the text in pieces, with the position
            // carried from call to call.
            const std::size_t n = std::min(size, source.size() - at);
            source.copy(buffer, n, at);
            at += n;
            return n;
        };
    }
    std::string source;
    std::size_t at = 0;
};

// The draw of the 12th shares 7 to 11 with the last ticket, which also holds the bonus 12: 5 of 6
// + 1. The draw of the 16th reaches 3 of 6 twice but never with its bonus 22, so it has no winner
// and no line of its own.
TEST(CheckEveryStoredDraw, PrintsTheHandWorkedFiguresAndTheResultLine) {
    CommandRig r;
    const DrawCheckOutcome o = CheckEveryStoredDraw(r.p, "6-TIX.LOG", Log());
    EXPECT_EQ(o.status, 0);
    // The Best Ticket Matches line counts draws, not tickets: each of the 5 draws is entered once
    // under its best ticket, 1 + 2 + 1 + 1. The total of winning tickets is the sum over the
    // draws, 2 + 1 + 1 = 4.
    EXPECT_EQ(o.report,
              "2026-12-19: 2 winning tickets, best 4 of 6 + 0 bonus\n"
              "2026-12-12: 1 winning ticket, best 5 of 6 + 1 bonus\n"
              "2026-12-09: 1 winning ticket, best 3 of 6 + 1 bonus\n"
              "Draws checked: 5\n"
              "Draws with a winner: 3\n"
              "Best draw: 2026-12-12, 5 of 6 + 1 bonus\n"
              "Best Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 0, 3 of 6: 2, 4 of 6: 1, "
              "5 of 6: 1, 6 of 6: 0\n"
              "4 Total Winning Tickets\n");
    // A line that cannot be read is mentioned beside a full report and leaves the status at 0.
    EXPECT_EQ(o.error, "D6-49.TXT: 1 line cannot be read");
    // Checking must leave the draws file byte for byte as it was, the unreadable line included.
    EXPECT_EQ(r.files.Content("D6-49.TXT"), kDraws);
}

// Status 1 stands for an outcome without a winner, whether no ticket won or no draw was there to
// check; status 2 is kept for input that cannot be used.
TEST(CheckEveryStoredDraw, WithoutAWinnerOrWithoutDrawsEndsInSorry) {
    CommandRig r;
    // None of the numbers 30 to 36 is on a ticket, so even the best draw is 0 of 6 + 0 bonus and
    // is still reported.
    r.files.Put("D6-49.TXT", "2026-12-19,30,31,32,33,34,35,+36\r\n");
    DrawCheckOutcome o = CheckEveryStoredDraw(r.p, "6-TIX.LOG", Log());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.report,
              "Draws checked: 1\n"
              "Draws with a winner: 0\n"
              "Best draw: 2026-12-19, 0 of 6 + 0 bonus\n"
              "Best Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 0, 3 of 6: 0, 4 of 6: 0, "
              "5 of 6: 0, 6 of 6: 0\n"
              "Sorry - No Winning Tickets\n");
    r.files.DeleteFile("D6-49.TXT");
    o = CheckEveryStoredDraw(r.p, "6-TIX.LOG", Log());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.error, "no draws are stored in D6-49.TXT");
    // The draws file is still deleted here, so a bad LOG file must be reported ahead of the
    // missing draws.
    o = CheckEveryStoredDraw(r.p, "6-TIX.LOG", "not a LOG file");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "6-TIX.LOG is not a LOG file of Pick 6 of 1 to 49");
}

// The file holds the draws oldest first, so the listing has to reverse them. The unreadable line
// is left out of the report and mentioned in the error text, with the status still 0.
TEST(StoredDraws, AreListedNewestFirst) {
    CommandRig r;
    DrawCheckOutcome o = ListStoredDraws(r.p);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.report,
              "2026-12-19,1,2,3,4,40,41,+12\n"
              "2026-12-16,10,11,12,20,21,30,+22\n"
              "2026-12-12,7,8,9,10,11,13,+12\n"
              "2026-12-09,20,21,22,30,31,32,+23\n"
              "2026-12-05,40,41,42,43,44,45,+46\n");
    EXPECT_EQ(o.error, "D6-49.TXT: 1 line cannot be read; it is kept as it stands");
    // The game of VARNEK.SET names the file.
    r.files.Put("VARNEK.SET", "TIX\r\n3 0 9\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n");
    // Pick 3 of 0 to 9 leads to D3-9.TXT: the pick and the largest number make the name, the
    // smallest does not. The 7 may come twice because this is a digit game.
    r.files.Put("D3-9.TXT", "2026-12-19,7,0,7\n");
    o = ListStoredDraws(r.p);
    EXPECT_EQ(o.report, "2026-12-19,7,0,7\n");
    // With the file gone the listing is empty with status 1, not an error with status 2.
    r.files.DeleteFile("D3-9.TXT");
    o = ListStoredDraws(r.p);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.report, "");
}

// One call of the add command: the date first, then the numbers as typed, a plus sign marking a
// bonus number. Status 0 means stored, 1 stored already and 2 refused.
struct AddCase {
    std::vector<std::string> words;
    int status;
    const char* report;
    // Compared only when the status is 2.
    const char* error;
};

// clang-format off
const AddCase kAddCases[] = {
    {{"2026-12-20", "5", "6", "7", "8", "9", "10", "+11"}, 0, "Stored 2026-12-20,5,6,7,8,9,10,+11 in D6-49.TXT\n", ""},
    {{"20-Dec-2026", "5", "6", "7", "8", "9", "10"}, 0, "Stored 2026-12-20,5,6,7,8,9,10 in D6-49.TXT\n", ""},
    {{"20/12/2026", "10", "9", "8", "7", "6", "5", "+1", "+2"}, 0, "Stored 2026-12-20,10,9,8,7,6,5,+1,+2 in D6-49.TXT\n", ""},
    {{"2026-12-19", "41", "40", "4", "3", "2", "1", "+12"}, 1, "Already stored: 2026-12-19,41,40,4,3,2,1,+12\n", ""},
    {{"2026-12-20", "5", "6", "7", "8", "9", "50"}, 2, "", "2026-12-20,5,6,7,8,9,50: 50 is outside 1 to 49 (Pick 6 of 1 to 49)"},
    {{"2026-12-20", "5", "6", "7", "8", "9"}, 2, "", "2026-12-20,5,6,7,8,9: needs 6 drawn numbers, not 5 (Pick 6 of 1 to 49)"},
    {{"2026-12-20", "5", "6", "7", "8", "9", "9"}, 2, "", "2026-12-20,5,6,7,8,9,9: 9 is drawn twice (Pick 6 of 1 to 49)"},
    {{"2026-12-32", "5", "6", "7", "8", "9", "10"}, 2, "", "\"2026-12-32\" is not a date (2026-12-19, 19-Dec-2026 or 19/12/2026)"},
    {{"2026-12-20", "5", "x6", "7", "8", "9", "10"}, 2, "", "\"x6\" is not a number"},
    {{"2026-12-20", "5", "+6", "7", "8", "9", "10"}, 2, "", "7 follows a bonus number; give the drawn numbers first"},
    {{"2026-12-20", "1", "2", "3", "4", "5", "6", "+7", "+8", "+9"}, 2, "", "a draw has at most 2 bonus numbers"},
};
// clang-format on

TEST(StoredDraws, AddStoresANewDrawOnceAndRefusesWhatTheGameCannotDraw) {
    for (const AddCase& c : kAddCases) {
        // A new rig for each case, since several cases store a draw on the same date and each
        // expects the file to start from kDraws.
        CommandRig r;
        // Month first is asked for, yet 20/12/2026 is stored as 20 December, because 20 cannot be
        // a month.
        const DrawCheckOutcome o = AddStoredDraw(r.p, c.words, DateOrder::MonthFirst);
        EXPECT_EQ(o.status, c.status) << c.words[0];
        EXPECT_EQ(o.report, c.report) << c.words[0];
        if (c.status == 2) {
            EXPECT_EQ(o.error, c.error);
        }
        const std::string file = r.files.Content("D6-49.TXT");
        // The line expected in the file is cut out of the report: "Stored " is 7 characters long,
        // and the draw ends where " in " begins. "Stored 2026-12-20,5,6,7,8,9,10 in D6-49.TXT"
        // gives "2026-12-20,5,6,7,8,9,10".
        if (c.status == 0) {
            // In date order after the 19th, the unreadable line kept.
            EXPECT_EQ(file,
                      kDraws +
                          std::string(c.report).substr(7, std::string(c.report).find(" in ") - 7) +
                          "\r\n");
        } else {
            // Neither a repeated draw nor a refused one may touch the file.
            EXPECT_EQ(file, kDraws);
        }
    }
}

TEST(StoredDraws, AFileThatCannotBeWrittenIsAnErrorAndTheOldFileStays) {
    CommandRig r;
    // The draw added below is a valid one, so the armed write failure is the only thing that can
    // stop it. The number chooses the wording: 61 is a full disk, 70 write protection, and 57
    // further down a device error.
    r.files.FailOn("D6-49.TXT", 61, MemoryFileSystem::Op::Write);
    DrawCheckOutcome o =
        AddStoredDraw(r.p, {"2026-12-20", "1", "2", "3", "4", "5", "6"}, DateOrder::DayFirst);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "cannot write D6-49.TXT: the disk is full");
    EXPECT_EQ(r.files.Content("D6-49.TXT"), kDraws);
    r.files.FailOn("D6-49.TXT", 70, MemoryFileSystem::Op::Write);
    // An import has to keep the same promise as a single add: status 2, and the old content still
    // there.
    o = ImportStoredDraws(r.p, "R.CSV", r.Text("2026-12-20,1,2,3,4,5,6\n"), DateOrder::DayFirst);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "cannot write D6-49.TXT: the disk is write protected");
    EXPECT_EQ(r.files.Content("D6-49.TXT"), kDraws);
    r.files.FailOn("D6-49.TXT", 57, MemoryFileSystem::Op::Read);
    o = ListStoredDraws(r.p);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "cannot read D6-49.TXT: a device error");
}

TEST(StoredDraws, ImportReportsFoundNewAndRefusedLines) {
    CommandRig r;
    const std::string csv =
        "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball "
        "Set,Machine,DrawNumber\r\n"
        "23/12/2026,3,15,22,31,40,44,7,5,Arthur,2845\r\n"
        "20/12/2026,1,12,23,34,45,49,2,3,Guinevere,2844\r\n"
        "19/12/2026,1,2,3,4,40,41,12,3,Guinevere,2843\r\n"
        "16/12/2026,1,2,3,4,5,66,9,3,Guinevere,2842\r\n"
        "Results are checked by the operator\r\n";
    // The caller asks for month first, but 23/12/2026 can only be day first, and the dates in the
    // file win over the argument.
    DrawCheckOutcome o = ImportStoredDraws(r.p, "R.CSV", r.Text(csv), DateOrder::MonthFirst);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.report,
              "Draws found: 3\n"
              "New draws: 2\n"
              "Stored already: 1\n"
              "Lines refused: 2\n"
              "  no date: 1 line (first line 6)\n"
              "  a number outside the game: 1 line (first line 5)\n"
              "Dates read day first, as the file's dates show\n");
    // The rows come newest first and are stored in date order, the 20th before the 23rd. The
    // seventh number becomes the bonus with its plus sign, and the columns after it are dropped.
    EXPECT_EQ(r.files.Content("D6-49.TXT"), kDraws +
                                                "2026-12-20,1,12,23,34,45,49,+2\r\n"
                                                "2026-12-23,3,15,22,31,40,44,+7\r\n");
    // Again: nothing new, nothing written.
    r.files.FailOn("D6-49.TXT", 61, MemoryFileSystem::Op::Write);
    // With the write failure armed, status 1 instead of 2 shows that an import without new draws
    // does not try to write.
    o = ImportStoredDraws(r.p, "R.CSV", r.Text(csv), DateOrder::MonthFirst);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.report.find("New draws: 0\n"), std::string::npos);

    // A source may fail by throwing while it is read. The command has to turn that into status 2
    // with a text and must not let the exception out.
    auto failing = [](char*, std::size_t) -> std::size_t { throw Failure{53, "R.CSV"}; };
    o = ImportStoredDraws(r.p, "R.CSV", failing, DateOrder::MonthFirst);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.error, "cannot read R.CSV: no such file; nothing was stored");
}

}  // namespace
