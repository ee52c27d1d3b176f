#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "help/ClosingSweep.h"
#include "help/Help.h"
#include "help/HelpFile.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "support/ScreenRows.h"

namespace {

// A help file laid out by hand from its records: the index record with the
// given topic lengths (bytes 3 and 4 hold topic 1, little-endian), then the
// texts from byte 81 on.
std::string HelpFileOf(const std::vector<int>& lengths, const std::string& texts) {
    std::string index(kHelpRecordSize, '\0');
    for (size_t k = 0; k < lengths.size(); ++k) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(lengths[k]));
        index[2 + 2 * k] = static_cast<char>(v & 0xFF);
        index[3 + 2 * k] = static_cast<char>(v >> 8);
    }
    return index + texts;
}

// Lines each ending in a carriage return, as a topic holds them.
std::string TopicText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + '\r';
    return text;
}

std::string Text(const std::vector<Cell>& frame, int row, int col, int count) {
    std::string out;
    for (int c = col; c < col + count && c <= kScreenCols; ++c)
        out += static_cast<char>(frame[(row - 1) * kScreenCols + c - 1] & 0xFF);
    return out;
}

// The page's frame: the single-line box with the title on row 1 and the
// continue prompt on row 25.
std::string TitleRow(const std::string& title) {
    const std::string centred = " \xAF " + title + " \xAE ";
    const int n = static_cast<int>(centred.size());
    const int col = 41 - (n + n % 2) / 2;
    std::string row = "\xDA" + std::string(78, '\xC4') + "\xBF";
    row.replace(static_cast<size_t>(col - 1), centred.size(), centred);
    return row;
}
const std::string kBottomRow = [] {
    std::string row = "\xC0" + std::string(78, '\xC4') + "\xD9";
    row.replace(26, 28, " Strike any key to continue ");
    return row;
}();

struct HelpRig : Rig {
    std::array<Cell, kScreenCells> before{};

    HelpRig() {
        console.keepFrames = true;
        p.settings.soundOn = 0;
        // A screen whose every cell differs from its neighbours.
        for (int i = 0; i < kScreenCells; ++i)
            p.kit.screen.cells[i] = static_cast<Cell>(0x1700 | ('A' + i % 53));
        before = p.kit.screen.cells;
    }
    // Shows one page, closed by a key.
    void Page(HelpTopic topic) {
        input.Key('x');
        ShowHelp(p, topic);
    }
    // The frame shown while the page waited: the sweep's 69 frames follow it.
    const std::vector<Cell>& PageFrame() const {
        return console.frames.at(console.frames.size() - 1 - kClosingSweepSteps);
    }
    // Whether every row inside the page's frame is blank from row `from` on.
    bool BlankFrom(int from) const {
        for (int r = from; r <= 24; ++r)
            if (Text(PageFrame(), r, 2, 78) != std::string(78, ' ')) return false;
        return true;
    }
    bool FrameIntact(const std::string& title) const {
        const auto& f = PageFrame();
        if (Text(f, 1, 1, 80) != TitleRow(title) || Text(f, 25, 1, 80) != kBottomRow) return false;
        for (int r = 2; r <= 24; ++r)
            if (Text(f, r, 1, 1) != "\xB3" || Text(f, r, 80, 1) != "\xB3") return false;
        return true;
    }
};

}  // namespace

// A line of exactly 29 characters: with its carriage return 30 bytes.
std::string Line29(const std::string& text) {
    std::string line = text;
    line.resize(29, '-');
    return line;
}

TEST(HelpPage, ATopicFromTheMiddleOfRecord3ToRecord5PrintsCompletely) {
    // Topic 1 takes bytes 81-200, so topic 2 starts at byte 201, in the
    // middle of record 3 (bytes 161-240), and its 150 bytes end at byte 350,
    // in record 5. Line 2 (bytes 231-260) crosses into record 4; line 4 ends
    // with the last byte of record 4; line 5 lies in record 5.
    const std::vector<std::string> about = {Line29("about 1 "), Line29("about 2 "),
                                            Line29("about 3 "), Line29("about 4 ")};
    const std::vector<std::string> setup = {
        Line29("SETUP line 1 "), Line29("SETUP line 2 crosses "), Line29("SETUP line 3 "),
        Line29("SETUP line 4 ends record 4 "), Line29("SETUP line 5 in record 5 ")};
    HelpRig r;
    r.files.Put("VARNEK.HLP", HelpFileOf({120, 150}, TopicText(about) + TopicText(setup)));
    r.Page(HelpTopic::Setup);

    EXPECT_TRUE(r.FrameIntact("SETUP"));
    EXPECT_TRUE(RowsAre(r.PageFrame(), 2, 1, R"(
        |│                                    |
        |│  SETUP line 1 ----------------     |
        |│  SETUP line 2 crosses --------     |
        |│  SETUP line 3 ----------------     |
        |│  SETUP line 4 ends record 4 --     |
        |│  SETUP line 5 in record 5 ----     |
        |│                                    |
    )"));
    EXPECT_TRUE(r.BlankFrom(8));
    EXPECT_EQ(r.PageFrame()[2 * kScreenCols + 3] >> 8,
              MakeAttr(r.p.kit.scheme.textFg, r.p.kit.scheme.windowBg));
    EXPECT_EQ(r.PageFrame()[35] >> 8, MakeAttr(r.p.kit.scheme.titleFg, r.p.kit.scheme.windowBg));
}

TEST(HelpPage, ATopicOf22LinesFillsRows3To24) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 22; ++i)
        lines.push_back("Line " + std::to_string(i));
    HelpRig r;
    r.files.Put("VARNEK.HLP",
                HelpFileOf({static_cast<int>(TopicText(lines).size())}, TopicText(lines)));
    r.Page(HelpTopic::About);
    EXPECT_TRUE(r.FrameIntact("ABOUT VARNEK"));
    EXPECT_EQ(Text(r.PageFrame(), 2, 2, 78), std::string(78, ' '));
    for (int row = 3; row <= 24; ++row)
        EXPECT_EQ(Text(r.PageFrame(), row, 1, 12),
                  "\xB3  Line " + std::to_string(row - 2) + std::string(row - 2 < 10 ? 3 : 2, ' '));
}

TEST(HelpPage, ADamagedHelpFileShowsWhatFitsAndNeverReadsPastItsTopic) {
    std::vector<std::string> thirty;
    for (int i = 1; i <= 30; ++i)
        thirty.push_back("Line " + std::to_string(i));
    std::vector<std::string> first22(thirty.begin(), thirty.begin() + 22);
    const std::string longLine(100, 'x');
    struct Case {
        const char* name;
        std::string file;
        HelpTopic topic;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"a negative length before the topic counts as none", HelpFileOf({-100, 6}, "Hello\r"), HelpTopic::Setup, {"Hello"}},
        {"a negative length of the topic shows nothing", HelpFileOf({-6}, "Hello\r"), HelpTopic::About, {}},
        {"a length beyond the file reads to its end", HelpFileOf({5000}, "One\rTwo\r"), HelpTopic::About, {"One", "Two"}},
        {"a topic past the end of the file is empty", HelpFileOf({4, 10}, "One\r"), HelpTopic::Setup, {}},
        {"a last line without its carriage return ends with the topic", HelpFileOf({7, 6}, "One\rTwoThree\r"), HelpTopic::About, {"One", "Two"}},
        {"a length that ends inside a line shows that much of it", HelpFileOf({6, 6}, "One\rTwo\rThree\r"), HelpTopic::About, {"One", "Tw"}},
        {"more than 22 lines: the first 22", HelpFileOf({static_cast<int>(TopicText(thirty).size())}, TopicText(thirty)), HelpTopic::About, first22},
        {"a line over 76 characters is cut at 76", HelpFileOf({101}, longLine + "\r"), HelpTopic::About, {std::string(76, 'x')}},
        {"a file shorter than its index", std::string("\0\0\x05", 3), HelpTopic::About, {}},
        {"an empty file", "", HelpTopic::About, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ReadHelpTopic(c.file, static_cast<int>(c.topic)), c.lines) << c.name;
        HelpRig r;
        r.files.PutData("VARNEK.HLP", c.file);
        r.Page(c.topic);
        EXPECT_TRUE(r.FrameIntact(std::string(HelpPageTitle(c.topic)))) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::string shown = c.lines[i];
            shown.resize(76, ' ');
            EXPECT_EQ(Text(r.PageFrame(), 3 + static_cast<int>(i), 4, 76), shown) << c.name;
        }
        EXPECT_TRUE(r.BlankFrom(3 + static_cast<int>(c.lines.size()))) << c.name;
        EXPECT_EQ(r.p.kit.screen.cells, r.before) << c.name;
    }
}

TEST(HelpPage, WithoutAHelpFileEveryPageShowsItsFrameTitleAndBottomLineOnly) {
    for (int t = 1; t <= 12; ++t) {
        const auto topic = static_cast<HelpTopic>(t);
        HelpRig r;
        r.Page(topic);
        EXPECT_TRUE(r.FrameIntact(std::string(HelpPageTitle(topic)))) << t;
        EXPECT_TRUE(r.BlankFrom(2)) << t;
        EXPECT_EQ(r.p.kit.screen.cells, r.before) << t;
        // No empty help file is left behind to hide the installed one.
        EXPECT_TRUE(r.files.Names().empty()) << t;
    }
    HelpRig r;
    r.Page(HelpTopic::Welcome);
    EXPECT_EQ(Text(r.PageFrame(), 1, 1, 80), TitleRow("W E L C O M E"));
}

TEST(HelpPage, AnEmptyHelpFileHereIsPassedOverForTheInstalledOne) {
    const std::string installed = HelpFileOf({10}, "Installed\r");
    HelpRig r;
    r.files.Put("VARNEK.HLP", "");
    r.files.PutData("VARNEK.HLP", installed);
    r.Page(HelpTopic::About);
    EXPECT_EQ(Text(r.PageFrame(), 3, 4, 10), "Installed ");
    EXPECT_EQ(r.files.Content("VARNEK.HLP"), "");

    // A help file of its own here comes first.
    HelpRig own;
    own.files.Put("varnek.hlp", HelpFileOf({4}, "Own\r"));
    own.files.PutData("VARNEK.HLP", installed);
    own.Page(HelpTopic::About);
    EXPECT_EQ(Text(own.PageFrame(), 3, 4, 10), "Own       ");
}

TEST(HelpPage, KeepsTheCursorAndTheColourAndLeavesTheLastKey) {
    HelpRig r;
    SetColor(r.p.kit, 14, 0);
    SetCursorVisible(r.p.kit, true);
    r.p.kit.screen.cursorRow = 13;
    r.p.kit.screen.cursorCol = 52;
    r.input.Key(key::kEnter);
    ShowHelp(r.p, HelpTopic::PickingTickets);
    EXPECT_EQ(r.p.kit.keyEvent, key::kEnter);
    EXPECT_EQ(r.p.kit.screen.fg, 14);
    EXPECT_EQ(r.p.kit.screen.bg, 0);
    EXPECT_TRUE(r.p.kit.screen.cursorVisible);
    EXPECT_EQ(r.p.kit.screen.cursorRow, 13);
    EXPECT_EQ(r.p.kit.screen.cursorCol, 52);
}

TEST(ClosingSweep, RestoresEveryCellIn69TicksTurningClockwise) {
    HelpRig r;
    const std::uint32_t start = r.clock.ticks;
    r.Page(HelpTopic::About);
    EXPECT_EQ(r.clock.ticks - start, 69u);
    EXPECT_EQ(r.p.kit.screen.cells, r.before);

    // After step n the sweep has presented frame n after the page's.
    const size_t page = r.console.frames.size() - 1 - kClosingSweepSteps;
    struct Cell {
        int step, row, col;
        bool restored;
    };
    const Cell cells[] = {
        // Phase 1 starts as a line up from the centre, at column 40.
        {1, 1, 40, true},
        {1, 12, 40, true},
        {1, 1, 41, false},
        {1, 13, 40, false},
        // ... and fans out: the top row to column 80, the row above the centre to 43.
        {6, 1, 80, true},
        {6, 12, 43, true},
        {6, 12, 44, false},
        {6, 1, 39, false},
        // Phase 2 fills the upper right quarter.
        {17, 12, 80, true},
        {17, 12, 40, true},
        {17, 13, 80, false},
        {17, 1, 39, false},
        // Phase 3: the lower right quarter from the right edge.
        {30, 13, 43, true},
        {30, 13, 42, false},
        {30, 25, 80, true},
        {30, 25, 79, false},
        // Phase 4 along the bottom: the last row whole, the hand near 9 o'clock.
        {40, 25, 1, true},
        {40, 13, 36, true},
        {40, 13, 35, false},
        {40, 14, 33, true},
        {40, 14, 32, false},
        // Phase 5: rows 13 to 24 whole.
        {52, 24, 1, true},
        {52, 13, 1, true},
        {52, 12, 1, false},
        // Phase 6: the upper left quarter from the left edge.
        {64, 12, 36, true},
        {64, 12, 37, false},
        {64, 1, 1, true},
        {64, 1, 2, false},
        // Phase 7 closes at 12 o'clock.
        {65, 1, 8, true},
        {65, 1, 9, false},
        {68, 1, 32, true},
        {68, 1, 33, false},
        {69, 1, 39, true},
        {69, 12, 39, true},
    };
    for (const Cell& c : cells) {
        const auto& frame = r.console.frames.at(page + static_cast<size_t>(c.step));
        const int i = (c.row - 1) * kScreenCols + c.col - 1;
        EXPECT_EQ(frame[i] == r.before[i], c.restored)
            << "step " << c.step << ", row " << c.row << ", column " << c.col;
    }
}

// The first frame that shows the page of the title, or past the frames.
size_t PageIndex(const HelpRig& r, const std::string& title) {
    size_t i = 0;
    while (i < r.console.frames.size() && Text(r.console.frames[i], 1, 1, 80) != TitleRow(title))
        ++i;
    return i;
}
bool ShowsPage(const HelpRig& r, const std::string& title) {
    return PageIndex(r, title) < r.console.frames.size();
}

TEST(HelpMenu, F1ShowsPage1AndEscLeavesWithRows8To24Restored) {
    HelpRig r;
    r.input.Key(key::kF1);
    r.input.Key('x');
    r.input.Key(key::kEsc);
    ShowHelp(r.p, HelpTopic::Index);
    EXPECT_EQ(r.p.kit.keyEvent, key::kEsc);
    EXPECT_EQ(r.p.kit.screen.cells, r.before);
    // The menu's first frame, then the page of topic 1.
    EXPECT_TRUE(RowsAre(r.console.frames.at(0), 8, 30, R"(
        |╔═══════════════════╗|
        |║      H E L P      ║|
        |║───────────────────║|
        |║ ABOUT VARNEK      ║|
        |║ SETUP             ║|
    )")) << "the menu box";
    EXPECT_TRUE(ShowsPage(r, "ABOUT VARNEK"));
}

TEST(HelpMenu, AfterAPageTheMenuComesBackOnItsTopicAndQuitHelpLeaves) {
    HelpRig r;
    for (int k : {key::kDown, key::kDown, key::kEnter, int{'x'}, key::kEnd, key::kEnter})
        r.input.Key(k);
    ShowHelp(r.p, HelpTopic::Index);
    EXPECT_EQ(r.p.kit.screen.cells, r.before);
    const size_t page = PageIndex(r, "PICKING TICKETS");
    ASSERT_LT(page + kClosingSweepSteps + 1, r.console.frames.size()) << "no PICKING TICKETS page";
    const auto& menuAgain = r.console.frames[page + kClosingSweepSteps + 1];
    EXPECT_TRUE(RowsAre(menuAgain, 22, 30, "|║ QUIT HELP (Esc)   ║|"));
    // Item 3 (row 13) carries the bar again.
    EXPECT_EQ(menuAgain[(13 - 1) * kScreenCols + 31] >> 8, MakeAttr(r.p.kit.scheme.inputFg, 0));
    EXPECT_EQ(Text(menuAgain, 13, 31, 17), " PICKING TICKETS ");
}

// A help file that cannot be used fails its read with 54 (not a plain file)
// or 70 (not to be read): the page opens as for a missing file, with no
// message box and no failure tone.
TEST(HelpPage, AHelpFileThatCannotBeUsedGivesTheEmptyPage) {
    for (int number : {failure::kBadFileMode, failure::kPermissionDenied}) {
        SCOPED_TRACE(number);
        HelpRig r;
        r.files.Put("VARNEK.HLP", HelpFileOf({6}, "Here\r"));
        r.files.FailOn("VARNEK.HLP", number, MemoryFileSystem::Op::Read);
        r.Page(HelpTopic::About);
        EXPECT_TRUE(r.FrameIntact("ABOUT VARNEK"));
        EXPECT_TRUE(r.BlankFrom(2));
        EXPECT_EQ(r.ScreensShowing("LOG File"), 0);
        EXPECT_EQ(r.ScreensShowing("WRITE PROTECTED"), 0);
        EXPECT_EQ(r.sound.tones.size(), 0u);
    }
}
