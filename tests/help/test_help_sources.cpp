/*
 * Compiles the help source files and checks their pages against the page limits, the buttons of
 * the screens and the wheel files on disk, then tries the compiler on small texts. Each source
 * goes from its raw bytes to compiled lines and marks; the marks are looked up among the known
 * keys and buttons, and the lines are packed into one help file and read back with the reader the
 * help pages use. The tests share no state: each gathers the sources and buttons it needs anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HelpCompiler.h"
#include "analysis/DrawHistoryScreen.h"
#include "analysis/Statistics.h"
#include "analysis/Winnings.h"
#include "core/SetupScreen.h"
#include "help/Help.h"
#include "help/HelpFile.h"
#include "kit/Button.h"
#include "operations/BuildEdit.h"
#include "operations/Filter.h"
#include "operations/Remove.h"
#include "operations/Wheel.h"
#include "tickets/SaveDialog.h"
#include "tickets/TicketsScreen.h"

namespace fs = std::filesystem;

namespace {

// Buttons of screens still being built, as their screens will show them.
// The keys a player can be told to press by name.
const std::set<std::string> kKeyNames = {
    "F1",   "F2",   "Esc",   "Enter", "Space", "Backspace", "Up",
    "Down", "Left", "Right", "Home",  "End",   "PgUp",      "PgDn",
};

// The buttons a help mark may name. A screen whose table is not in this list has its captions
// refused as unknown.
std::vector<Button> AllButtons() {
    std::vector<Button> all;
    // Counts through the enum's values, so Log has to stay the last action and the values must run
    // from 0 without gaps.
    for (int a = 0; a <= static_cast<int>(TicketAction::Log); ++a)
        all.push_back(TicketMenuButton(static_cast<TicketAction>(a)));
    for (auto table :
         {SaveDialogButtons(), BuildEditButtons(), FilterButtons(), MarkingGridButtons(),
          RemoveButtons(), StatisticsButtons(), WinningsButtons(), SetupScreenButtons(),
          WheelButtons(), DrawHistoryButtons()})
        all.insert(all.end(), table.begin(), table.end());
    return all;
}

// A name the help may mark: a key, a button's caption, or a letter that
// presses a button.
bool IsKnownName(const std::string& name, const std::vector<Button>& buttons) {
    if (kKeyNames.contains(name)) return true;
    for (const Button& b : buttons) {
        if (b.caption == name) return true;
        // Longer names must match a caption whole and in the same case; only a single character
        // goes on to the key comparison.
        if (name.size() != 1) continue;
        // A button without keys of its own answers to its caption's first letter. The key is
        // raised to upper case but the name is not, so a key g is known as G and not as g.
        const std::string_view keys = b.keys.empty() ? b.caption.substr(0, 1) : b.keys;
        for (char k : keys)
            if (std::toupper(static_cast<unsigned char>(k)) == name[0]) return true;
    }
    return false;
}

std::vector<fs::path> Sources() {
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(VARNEK_HELP_SOURCES))
        if (e.path().extension() == ".txt") paths.push_back(e.path());
    // Directory order is unspecified; sorting makes failures come in the same order on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps carriage returns and other bytes as they are in the file, so the compiler
    // sees the real line ends.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(HelpSources, EveryTopicCompilesFitsItsPageAndNamesOnlyRealKeysAndButtons) {
    const std::vector<fs::path> paths = Sources();
    ASSERT_EQ(paths.size(), 12u);
    const std::vector<Button> buttons = AllButtons();
    std::vector<CompiledTopic> topics(12);
    for (const fs::path& path : paths) {
        // Topics count from 1 but the vector from 0, so topic 3 goes to topics[2]. The two
        // assertions below stop the test before a bad number could index outside the vector.
        const int topic = HelpSourceTopic(path.filename().string());
        ASSERT_GE(topic, 1) << path;
        ASSERT_LE(topic, 12) << path;
        CompiledTopic compiled;
        ASSERT_NO_THROW(compiled = CompileHelpTopic(path.string(), ReadAll(path))) << path;
        EXPECT_LE(compiled.lines.size(), 22u) << path;
        for (const std::string& line : compiled.lines) {
            EXPECT_LE(line.size(), 76u) << path << ": " << line;
            EXPECT_EQ(line.find_first_of("{}"), std::string::npos) << path << ": " << line;
        }
        for (const std::string& mark : compiled.marks)
            EXPECT_TRUE(IsKnownName(mark, buttons))
                << path.filename() << " marks {" << mark << "}, which no screen's buttons "
                << "or keys know";
        topics[topic - 1] = compiled;
    }
    // The compiled help file gives every page back as written.
    const std::string file = BuildHelpFile(topics);
    for (int t = 1; t <= 12; ++t)
        EXPECT_EQ(ReadHelpTopic(file, t), topics[t - 1].lines) << "topic " << t;
}

// Wheel files the help names as examples are files VARNEK ships.
TEST(HelpSources, WheelFilesNamedAsExamplesAreShipped) {
    const std::regex wheelFile(R"(\b[A-Z0-9-]+\.(?:[3-7]WL|DAT)\b)");
    // Counts the matches, so that the test cannot pass merely because the pattern found nothing.
    int named = 0;
    for (const fs::path& path : Sources()) {
        const CompiledTopic compiled = CompileHelpTopic(path.string(), ReadAll(path));
        for (const std::string& line : compiled.lines)
            for (std::sregex_iterator m(line.begin(), line.end(), wheelFile), end; m != end; ++m) {
                ++named;
                EXPECT_TRUE(fs::is_regular_file(fs::path(VARNEK_WHEELS_DIR) / m->str()))
                    << path.filename() << " names " << m->str() << ", which is not shipped";
            }
    }
    EXPECT_GE(named, 2) << "the wheeling page names the list and a pattern file";
}

// Tests the lookup itself: if it accepted too much, wrong marks in the sources would go unnoticed.
// "Generate" is only part of a caption, and "Make a Filter" differs from one in case alone.
TEST(HelpSources, TheCheckRefusesANameNoScreenKnows) {
    const std::vector<Button> buttons = AllButtons();
    for (const char* known : {"F1", "Esc", "Generate Tickets", "Make A Filter", "Check All",
                              "Backup", "Select All", "All", "G", "Y", "L"})
        EXPECT_TRUE(IsKnownName(known, buttons)) << known;
    for (const char* unknown : {"F5", "Generate", "Make a Filter", "Print Report", "Z", "X"})
        EXPECT_FALSE(IsKnownName(unknown, buttons)) << unknown;
}

TEST(HelpCompiler, RefusesWhatAPageCannotShow) {
    std::string tooMany;
    for (int i = 0; i < 23; ++i)
        tooMany += "line\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each reason is a piece of the expected message. Those that begin with a colon also fix the
    // line number, as :23: does for the first line too many.
    const Case cases[] = {
        {"a line over 76 characters", std::string(77, 'x') + "\n", ":1: the line has 77"},
        {"more than 22 lines", tooMany, ":23: a page holds 22 lines"},
        {"a character code page 437 lacks", "price \u20AC 5\n", "not in code page 437"},
        {"a tab", "a\tb\n", "not in code page 437"},
        {"bytes that are not UTF-8", "caf\xE9\n", "not UTF-8"},
        {"a brace without its partner", "press {F1 now\n", "without its '}'"},
        {"a closing brace alone", "press F1} now\n", "without its '{'"},
        {"an empty mark", "press {} now\n", "an empty mark"},
    };
    for (const Case& c : cases) {
        try {
            CompileHelpTopic("T.txt", c.text);
            // Reached only when the compiler did not throw. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << c.name << " was taken";
        } catch (const HelpSourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(HelpCompiler, ConvertsToCodePage437AndTakesTheMarksOut) {
    // Covers both line ends, an empty line that must be kept, and two characters whose code page
    // 437 bytes are AF and C4.
    const CompiledTopic t =
        CompileHelpTopic("T.txt", "Press {F1} for help \u00BB\r\n\n76 \u2500\n");
    ASSERT_EQ(t.lines.size(), 3u);
    EXPECT_EQ(t.lines[0], "Press F1 for help \xAF");
    EXPECT_EQ(t.lines[1], "");
    EXPECT_EQ(t.lines[2], "76 \xC4");
    EXPECT_EQ(t.marks, std::vector<std::string>{"F1"});
    // A line of exactly 76 characters fits, its marks not counted.
    EXPECT_NO_THROW(CompileHelpTopic("T.txt", "{" + std::string(76, 'x') + "}\n"));

    const std::string file = BuildHelpFile({t, CompiledTopic{{"B"}, {}}});
    // Must stop the test here, since substr(80) throws on a shorter file.
    ASSERT_GE(file.size(), 80u);
    // After two zero bytes come the topic lengths, low byte first, with a carriage return counted
    // for each line: 20 + 1 + 5 = 26, or 1A, for topic 1 and 2 for topic 2. The explicit 6 keeps
    // the string from ending at its first NUL.
    EXPECT_EQ(file.substr(0, 6), std::string("\0\0\x1A\0\x02\0", 6));
    EXPECT_EQ(file.substr(80), "Press F1 for help \xAF\r\r76 \xC4\rB\r");
    EXPECT_EQ(HelpSourceTopic("data/help/03-picking.txt"), 3);
    // A name without a topic number gives 0, which the range check on the real sources refuses.
    EXPECT_EQ(HelpSourceTopic("notes.txt"), 0);
}
