// The import of the result files lotteries publish: each hand-written file
// with the draws it gives and the lines it refuses, and files that are not
// result files at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/DrawImport.h"
#include "support/Scripted.h"

namespace {

// Checks how published result text becomes stored draws, through files held in memory and through
// callables that make their bytes as they are read. The table of cases feeds one parameterised
// test: each text is imported into an empty history, and the history, the counts and the refusals
// are then compared with the row. The separate tests cover a history that already holds a draw,
// reads that fail, input past the size cap, and the two date helpers. A history must have its game
// set before the import, which adds the new draws to that same object.
constexpr DateOrder kDay = DateOrder::DayFirst, kMonth = DateOrder::MonthFirst;

// One row of the table: the game and locale to import under, the text, and what the history and
// the result must hold afterwards. The row's name becomes the test's name, so it has to be unique
// and made of letters and digits.
struct ImportCase {
    const char* name;
    // Columns past pick plus bonus are ignored: with pick 3 and bonus 0, "0,0,0,99" is stored as
    // 0,0,0. A bonus the game expects but the line lacks is no refusal; the draw is stored without
    // it.
    int pick, largest, bonus;
    DateOrder locale;
    std::string text;
    // Oldest draw first, even where the text lists the newest first, with a plus sign before each
    // bonus number.
    std::vector<std::string> stored;  // the draws file afterwards, in file order
    // A repeat inside the same text counts as found but not as added, so these differ even though
    // the history starts empty.
    int found, added;
    // The order follows the kind of reason and not the place in the file: in the stray-lines case
    // "not a real date 1@8" comes before "too few numbers 1@5".
    std::string refusals;  // "reason lines@first; ..."
    // The order used for dates such as 05/06/2026. A value above 12 settles it for the whole file:
    // 19/12/2026 gives day first even under a month-first locale, and a later 12/21/2026 is then
    // refused. If no value settles it, this is the locale's order and fromValues is false.
    DateOrder order;
    bool fromValues;
};

// The columns after the bonus ball are not part of the draw. Without a bonus in the rule, the 7 of
// the first draw is dropped too.
const std::string kUk =
    "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber\r\n"
    "19-Dec-2026,3,15,22,31,40,44,7,5,Arthur,2843\r\n"
    "16-Dec-2026,1,12,23,34,45,49,2,3,Guinevere,2842\r\n"
    "12-Dec-2026,5,6,17,28,39,41,30,8,Arthur,2841\r\n";
const std::string kEuro =
    "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Lucky Star 1,Lucky Star 2,UK Millionaire "
    "Maker,DrawNumber\n"
    "19-Dec-2026,3,15,22,31,40,2,11,\"ABC12345\",1800\n"
    "16-Dec-2026,7,8,9,10,50,3,3,\"ABD23456\",1799\n"
    "12-Dec-2026,7,8,9,10,11,12,1,\"ABE34567\",1798\n";
const std::string kStray =
    "Lotto results, December 2026\n"
    "\n"
    "Date,1,2,3,4,5,6\n"
    "2026-12-19,3,15,22,31,40,44\n"
    "2026-12-20,3,15,22,31,40\n"
    "2026-12-21,3,15,22,31,40,50\n"
    "2026-12-22,3,15,22,31,40,3\n"
    "2026-02-30,3,15,22,31,40,44\n"
    "2026-12-19,44,40,31,22,15,3\n"
    "-- end --\n";
// Neither of the first two numbers passes 12 on either line, so both readings are real dates and
// only the locale can choose.
const std::string kUndecided = "05/06/2026,1,2,3,4,5,6\n01/02/2026,7,8,9,10,11,12\n";
// The lengths are given because the text holds zero bytes, which would otherwise end the string
// early. The first literal is split after 7f since E is a hex digit and would be taken into the
// escape.
const std::string kBinary = std::string(
                                "\x7f"
                                "ELF\x02\x01\x01\x00\x00\x00\n",
                                11) +
                            "2026-12-19,1,2,3,4,5,6\n" +
                            std::string("\xff\xfe\x00\x01garbage\r\n", 13);

// clang-format off
const ImportCase kCases[] = {
    {"UkCsvWithHeader", 6, 49, 1, kDay, kUk,
     {"2026-12-12,5,6,17,28,39,41,+30", "2026-12-16,1,12,23,34,45,49,+2", "2026-12-19,3,15,22,31,40,44,+7"},
     3, 3, "", kDay, false},
    {"UkCsvWithoutBonusInTheRule", 6, 49, 0, kDay, kUk,
     {"2026-12-12,5,6,17,28,39,41", "2026-12-16,1,12,23,34,45,49", "2026-12-19,3,15,22,31,40,44"},
     3, 3, "", kDay, false},
    {"EuroMillionsFiveBallsTwoStars", 5, 50, 2, kDay, kEuro,
     {"2026-12-12,7,8,9,10,11,+12,+1", "2026-12-19,3,15,22,31,40,+2,+11"},
     2, 2, "a number drawn twice 1@3", kDay, false},
    {"IsoAsTheDrawsFileWritesIt", 6, 49, 1, kMonth, "2026-12-19,3,15,22,31,40,44,+7\n2026-12-16 1 2 3 4 5 6\n",
     {"2026-12-16,1,2,3,4,5,6", "2026-12-19,3,15,22,31,40,44,+7"}, 2, 2, "", kMonth, false},
    {"DayFirstDecidedByTheFile", 6, 49, 0, kMonth, "Date;N1;N2;N3;N4;N5;N6\n19/12/2026;1;2;3;4;5;6\n05/12/2026;7;8;9;10;11;12\n",
     {"2026-12-05,7,8,9,10,11,12", "2026-12-19,1,2,3,4,5,6"}, 2, 2, "", kDay, true},
    {"MonthFirstDecidedByTheFile", 6, 49, 0, kDay, "12/19/2026,1,2,3,4,5,6\n12/05/2026,7,8,9,10,11,12\n",
     {"2026-12-05,7,8,9,10,11,12", "2026-12-19,1,2,3,4,5,6"}, 2, 2, "", kMonth, true},
    {"UndecidedReadInTheLocalesOrderDayFirst", 6, 49, 0, kDay, kUndecided,
     {"2026-02-01,7,8,9,10,11,12", "2026-06-05,1,2,3,4,5,6"}, 2, 2, "", kDay, false},
    {"UndecidedReadInTheLocalesOrderMonthFirst", 6, 49, 0, kMonth, kUndecided,
     {"2026-01-02,7,8,9,10,11,12", "2026-05-06,1,2,3,4,5,6"}, 2, 2, "", kMonth, false},
    {"ADateAgainstTheFilesOrder", 6, 49, 0, kMonth, "19/12/2026,1,2,3,4,5,6\n20/12/2026,1,2,3,4,5,7\n12/21/2026,1,2,3,4,5,8\n",
     {"2026-12-19,1,2,3,4,5,6", "2026-12-20,1,2,3,4,5,7"}, 2, 2, "a date in the other day-month order 1@3", kDay, true},
    {"StrayLines", 6, 49, 0, kDay, kStray,
     {"2026-12-19,3,15,22,31,40,44"}, 2, 1,
     "no date 2@3; not a real date 1@8; too few numbers 1@5; a number outside the game 1@6; a number drawn twice 1@7",
     kDay, false},
    {"LineFeeds", 6, 49, 0, kDay, "2026-12-19,1,2,3,4,5,6\n2026-12-20,1,2,3,4,5,7\n",
     {"2026-12-19,1,2,3,4,5,6", "2026-12-20,1,2,3,4,5,7"}, 2, 2, "", kDay, false},
    {"CarriageReturns", 6, 49, 0, kDay, "2026-12-19,1,2,3,4,5,6\r2026-12-20,1,2,3,4,5,7\r",
     {"2026-12-19,1,2,3,4,5,6", "2026-12-20,1,2,3,4,5,7"}, 2, 2, "", kDay, false},
    {"CarriageReturnLineFeeds", 6, 49, 0, kDay, "2026-12-19,1,2,3,4,5,6\r\n2026-12-20,1,2,3,4,5,7",
     {"2026-12-19,1,2,3,4,5,6", "2026-12-20,1,2,3,4,5,7"}, 2, 2, "", kDay, false},
    {"DigitGameKeepsItsOrderAndRepeats", 3, 9, 0, kDay, "Draw,Date,Midday\n901,19-DEC-2026,7,0,7\n900,18-dec-2026,0,0,0,99\n",
     {"2026-12-18,0,0,0", "2026-12-19,7,0,7"}, 2, 2, "", kDay, false},
    {"BinaryBytes", 6, 49, 0, kDay, kBinary,
     {"2026-12-19,1,2,3,4,5,6"}, 1, 1, "not a line of text 2@1", kDay, false},
    {"NoLineEnds", 6, 49, 0, kDay, [] { std::string s; while (s.size() < 5000) s += "1,2,3,"; return s; }(),
     {}, 0, 0, "longer than 1000 characters 1@1", kDay, false},
    {"Empty", 6, 49, 0, kDay, "", {}, 0, 0, "", kDay, false},
};
// clang-format on

std::string RefusalsText(const DrawImportResult& r) {
    std::string text;
    for (const RefusalCount& c : r.refusals) {
        // The separator goes before each entry but the first, so a result with no refusals gives
        // an empty text.
        if (!text.empty()) text += "; ";
        text += RefusalText(c.reason) + " " + std::to_string(c.lines) + "@" +
                std::to_string(c.firstLine);
    }
    return text;
}

// A line that is not a draw is marked "kept: ", so it can't pass for one of the expected draws.
std::vector<std::string> FileLines(const DrawsFile& f) {
    std::vector<std::string> lines;
    for (const DrawsFileLine& l : f.lines)
        lines.push_back(l.isDraw ? DrawLine(l.draw) : "kept: " + l.text);
    return lines;
}

class DrawImportCase : public ::testing::TestWithParam<ImportCase> {};

TEST_P(DrawImportCase, GivesItsDrawsAndRefusals) {
    const ImportCase& c = GetParam();
    MemoryFileSystem files;
    files.blockLimit = 7;  // lines split across blocks, CR apart from its LF
    files.Put("RESULTS.CSV", c.text);
    // A largest number of 9 stands for a digit game here, whose numbers start at 0; without that,
    // 7,0,7 would fall outside the game.
    const GameDefinition game{c.pick, c.largest == 9 ? 0 : 1, c.largest};
    DrawsFile history;
    history.game = game;
    const DrawImportResult r =
        ImportDrawFile(files, "RESULTS.CSV", ImportRules{game, c.bonus, c.locale}, history);
    EXPECT_EQ(FileLines(history), c.stored);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.added, c.added);
    EXPECT_EQ(r.alreadyStored, c.found - c.added);
    EXPECT_EQ(RefusalsText(r), c.refusals);
    // The total must equal the sum over the reasons, so a refused line is counted under one reason
    // only.
    long refused = 0;
    for (const RefusalCount& rc : r.refusals)
        refused += rc.lines;
    EXPECT_EQ(r.refusedLines, refused);
    EXPECT_EQ(r.order, c.order);
    EXPECT_EQ(r.orderFromValues, c.fromValues);
    EXPECT_EQ(r.readFailure, 0);
    EXPECT_FALSE(r.cutShort);
    EXPECT_EQ(files.OpenReaders(), 0);
}

INSTANTIATE_TEST_SUITE_P(DrawImport, DrawImportCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

const GameDefinition kSixOf49{6, 1, 49};

TEST(DrawImport, DrawsStoredAlreadyAreFoundButNotNew) {
    MemoryFileSystem files;
    files.Put("R.CSV", "19-Dec-2026,3,15,22,31,40,44\n20-Dec-2026,1,2,3,4,5,6\n");
    DrawsFile history;
    history.game = kSixOf49;
    Draw d;
    // The stored draw has its numbers in another order than the file's line, yet must be
    // recognised as the same draw.
    ASSERT_TRUE(ParseDrawLine(kSixOf49, "2026-12-19,44,3,15,22,31,40", d));
    ASSERT_EQ(AddDraw(history, d).outcome, AddOutcome::Added);
    const DrawImportResult r = ImportDrawFile(files, "R.CSV", {kSixOf49, 0, kDay}, history);
    EXPECT_EQ(r.found, 2);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.alreadyStored, 1);
    EXPECT_EQ(history.drawCount, 2);
}

// A file that goes away, or whose disk fails, ends in a result: nothing is stored.
TEST(DrawImport, AFileThatCannotBeReadToItsEndStoresNothing) {
    MemoryFileSystem files;
    std::string text;
    // The sixth number runs from 7 to 34, clear of 1 to 5 and within 49, so the lines are valid
    // and differ from each other.
    for (int day = 1; day <= 28; ++day)
        text += std::to_string(day) + "-Nov-2026,1,2,3,4,5," + std::to_string(day + 6) + "\n";
    files.Put("R.CSV", text);
    DrawsFile history;
    history.game = kSixOf49;
    // The text is 688 bytes and its first eight lines take 189, so small blocks let whole draws be
    // found before the read fails past byte 200. Those draws must still not reach the history.
    files.blockLimit = 64;
    files.FailReadBeyond(200, 53);
    DrawImportResult r = ImportDrawFile(files, "R.CSV", {kSixOf49, 0, kDay}, history);
    EXPECT_EQ(r.readFailure, 53);
    EXPECT_GT(r.found, 0);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(history.drawCount, 0);
    EXPECT_EQ(files.OpenReaders(), 0);

    // The result is fresh on each call: nothing found by the import before it is carried over.
    r = ImportDrawFile(files, "GONE.CSV", {kSixOf49, 0, kDay}, history);
    EXPECT_EQ(r.readFailure, 53);
    EXPECT_EQ(r.found, 0);
    files.FailOn("R.CSV", 57, MemoryFileSystem::Op::Read);
    r = ImportDrawFile(files, "R.CSV", {kSixOf49, 0, kDay}, history);
    EXPECT_EQ(r.readFailure, 57);
    EXPECT_EQ(history.drawCount, 0);
}

// An endless source of result lines, made as it is read.
struct GeneratedLines {
    std::string line = "2026-12-19,1,2,3,4,5,6\n";
    // served never passes limit, which keeps the unsigned subtraction below from wrapping. With
    // limit left at 0 the source is empty.
    std::size_t served = 0, limit = 0;
    std::size_t operator()(char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, limit - served);
        // The position in the line carries over between calls: after a first block of 10 bytes,
        // the next one starts at the comma behind the date. A return of 0 marks the end.
        for (std::size_t k = 0; k < n; ++k)
            buffer[k] = line[(served + k) % line.size()];
        served += n;
        return n;
    }
};

TEST(DrawImport, A300MegabyteFileIsReadUpToTheCapAndSaysSo) {
    GeneratedLines source;
    source.limit = std::size_t{300} << 20;
    DrawsFile history;
    history.game = kSixOf49;
    // Passed by reference so that served can be read afterwards; a copy would leave it at 0 and
    // the check against the cap would prove nothing.
    const DrawImportResult r = ImportDraws(std::ref(source), {kSixOf49, 0, kDay}, history);
    EXPECT_TRUE(r.cutShort);
    EXPECT_LE(source.served, kMaxImportBytes + 1);
    EXPECT_EQ(r.readFailure, 0);
    EXPECT_EQ(r.added, 1);  // the same draw every line
    // The line cut at the cap holds too few numbers; a file holds so many draws at most.
    EXPECT_EQ(r.found, kMaxDraws);
    // The source has no heading or blank lines, so each line read is either found or refused.
    EXPECT_EQ(r.found + r.refusedLines, r.linesRead);
    // The cut last line is refused for its numbers and not as past the limit, hence the extra 1
    // taken off. With 200,000 lines read, 99,999 would be past the limit, the first of them right
    // after the 100,000 found.
    EXPECT_EQ(RefusalsText(r), "too few numbers 1@" + std::to_string(r.linesRead) +
                                   "; past 100000 draws in one file " +
                                   std::to_string(r.linesRead - kMaxDraws - 1) + "@100001");
    EXPECT_EQ(history.drawCount, 1);
}

TEST(DrawImport, A300MegabyteLineIsOneRefusedLine) {
    DrawsFile history;
    history.game = kSixOf49;
    std::size_t served = 0;
    auto endless = [&served](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, (std::size_t{300} << 20) - served);
        std::memset(buffer, '7', n);
        served += n;
        return n;
    };
    const DrawImportResult r = ImportDraws(endless, {kSixOf49, 0, kDay}, history);
    EXPECT_TRUE(r.cutShort);
    EXPECT_EQ(r.linesRead, 1);
    EXPECT_EQ(RefusalsText(r), "longer than 1000 characters 1@1");
    EXPECT_EQ(r.found, 0);
}

// The language alone does not decide: en_US and en_GB differ. An encoding or a modifier after the
// name changes nothing.
TEST(DrawImport, TheLocaleNameGivesTheDayMonthOrder) {
    // clang-format off
    const std::pair<const char*, DateOrder> cases[] = {
        {"en_US.UTF-8", kMonth}, {"en_PH", kMonth}, {"C", kMonth}, {"C.UTF-8", kMonth}, {"POSIX", kMonth},
        {"en_GB.UTF-8", kDay}, {"de_DE@euro", kDay}, {"fr_FR", kDay}, {"en_AU.utf8", kDay},
    };
    // clang-format on
    for (const auto& [name, order] : cases)
        EXPECT_EQ(DateOrderOfLocale(name), order) << name;
}

// Here a value above 12 overrides the order passed in, so 12/19/2026 is read even as day first. An
// empty iso marks a text that must be refused.
TEST(DrawImport, ADateTypedForTheHistoryInAnyOfTheForms) {
    // clang-format off
    const struct { const char* text; DateOrder order; const char* iso; } cases[] = {
        {"2026-12-19", kMonth, "2026-12-19"}, {"19-Dec-2026", kMonth, "2026-12-19"},
        {"19/12/2026", kMonth, "2026-12-19"}, {"12/19/2026", kDay, "2026-12-19"},
        {"05/06/2026", kDay, "2026-06-05"}, {"05/06/2026", kMonth, "2026-05-06"},
        {"31-Sept-2026", kDay, ""}, {"2026-13-01", kDay, ""}, {"19.12.26", kDay, ""}, {"yesterday", kDay, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        DrawDate d;
        const bool read = ParseDrawDate(c.text, c.order, d);
        EXPECT_EQ(read, *c.iso != '\0') << c.text;
        // The date is compared only after a successful read, as a refused text promises nothing
        // about it.
        if (read) {
            EXPECT_EQ(IsoDate(d), c.iso) << c.text;
        }
    }
}

}  // namespace
