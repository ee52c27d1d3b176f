// The words after the program's name, parsed without touching anything.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "core/CommandLine.h"

namespace {

// One row of the table: the words given to ParseCommandLine and the fields it has to give back.
// Order matters, since the rows fill the fields by position. In an Error row only action and error
// are compared, so the values between them merely fill the places.
struct ParseCase {
    // Also becomes the test's name once each character that is not a letter or digit has turned
    // into an underscore. GoogleTest refuses duplicate names, so two rows must still differ after
    // that change: "a-b" and "a b" would clash.
    const char* what;
    std::vector<std::string> args;
    CommandAction action;
    bool spool;
    std::string folder;
    std::string logFile;
    // Kept as text, because parsing does not judge or convert the numbers. "07" keeps its zero and
    // "-1" is taken as a number word, not as an option, once check has its file.
    std::vector<std::string> numbers;
    std::string error;  // the whole message when action is Error
};

// clang-format off
const ParseCase kParseCases[] = {
    {"no words start the screen", {}, CommandAction::Run, false, "", "", {}, ""},
    {"spool", {"--spool"}, CommandAction::Run, true, "", "", {}, ""},
    {"help", {"--help"}, CommandAction::Help, false, "", "", {}, ""},
    {"short help", {"-h"}, CommandAction::Help, false, "", "", {}, ""},
    {"help wins over what follows", {"--help", "--bogus"}, CommandAction::Help, false, "", "", {}, ""},
    {"version", {"--version"}, CommandAction::Version, false, "", "", {}, ""},
    {"folder as the next word", {"-C", "lotto"}, CommandAction::Run, false, "lotto", "", {}, ""},
    {"folder joined", {"-C/tmp/x"}, CommandAction::Run, false, "/tmp/x", "", {}, ""},
    {"long folder", {"--directory=a b"}, CommandAction::Run, false, "a b", "", {}, ""},
    {"long folder as the next word", {"--spool", "--directory", "d"}, CommandAction::Run, true, "d", "", {}, ""},
    {"the last folder counts", {"-C", "a", "-C", "b"}, CommandAction::Run, false, "b", "", {}, ""},
    {"check", {"check", "6-TIX.LOG", "1", "2", "3", "4", "5", "6"}, CommandAction::Check, false, "", "6-TIX.LOG", {"1", "2", "3", "4", "5", "6"}, ""},
    {"check in a folder, numbers kept as typed", {"-C", "w", "check", "-x.LOG", "07", "-1"}, CommandAction::Check, false, "w", "-x.LOG", {"07", "-1"}, ""},
    {"a file named like an option after --", {"--", "check", "a.LOG", "3"}, CommandAction::Check, false, "", "a.LOG", {"3"}, ""},
    {"unknown option", {"--bogus"}, CommandAction::Error, false, "", "", {}, "unknown option --bogus (see varnek --help)"},
    {"unknown option after a good one", {"--spool", "-x"}, CommandAction::Error, false, "", "", {}, "unknown option -x (see varnek --help)"},
    {"folder missing", {"-C"}, CommandAction::Error, false, "", "", {}, "option -C needs a folder"},
    {"empty folder", {"-C", ""}, CommandAction::Error, false, "", "", {}, "option -C needs a folder"},
    {"empty long folder", {"--directory="}, CommandAction::Error, false, "", "", {}, "option --directory= needs a folder"},
    {"unknown command", {"checks"}, CommandAction::Error, false, "", "", {}, "unknown command checks (see varnek --help)"},
    {"check without a file", {"check"}, CommandAction::Error, false, "", "", {}, "check needs a LOG file and the winning numbers"},
    {"check without numbers", {"check", "6-TIX.LOG"}, CommandAction::Error, false, "", "", {}, "check needs the winning numbers after 6-TIX.LOG"},
    // A word quoted back shows its control bytes escaped: none reaches the terminal.
    {"unknown option with an escape sequence", {"--x\x1b[2J"}, CommandAction::Error, false, "", "", {}, "unknown option --x\\e[2J (see varnek --help)"},
    {"unknown command with a newline", {"chk\nvarnek: fine"}, CommandAction::Error, false, "", "", {}, "unknown command chk\\nvarnek: fine (see varnek --help)"},
    {"check without numbers after a name with a tab and a CSI byte", {"check", "6-\tT\x9bIX.LOG"}, CommandAction::Error, false, "", "", {}, "check needs the winning numbers after 6-\\tT\\x9BIX.LOG"},
    {"odds", {"odds", "6-TIX.LOG"}, CommandAction::Odds, false, "", "6-TIX.LOG", {}, ""},
    {"odds in a folder", {"-C", "w", "odds", "6-TIX.LOG"}, CommandAction::Odds, false, "w", "6-TIX.LOG", {}, ""},
    {"odds without a file", {"odds"}, CommandAction::Error, false, "", "", {}, "odds needs a LOG file"},
    {"odds with more words", {"odds", "6-TIX.LOG", "1\x1b"}, CommandAction::Error, false, "", "", {}, "odds takes one LOG file, not also 1\\e"},
};
// clang-format on

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

// Runs once for each row of kParseCases. The action and the message are compared first, for every
// row, so a good command line must also leave the message empty.
TEST_P(CommandLineParse, GivesTheActionAndItsWords) {
    const ParseCase& c = GetParam();
    const CommandLine got = ParseCommandLine(c.args);
    EXPECT_EQ(got.action, c.action);
    EXPECT_EQ(got.error, c.error);
    // After an error the other fields carry no promise. The row {"--spool", "-x"} lists spool as
    // false although --spool was read before the bad word, and this return keeps that from being
    // compared.
    if (c.action == CommandAction::Error) return;
    EXPECT_EQ(got.spool, c.spool);
    EXPECT_EQ(got.folder, c.folder);
    EXPECT_EQ(got.logFile, c.logFile);
    EXPECT_EQ(got.numbers, c.numbers);
}

// The prefix gives these tests the suite name CommandLine/CommandLineParse, which keeps them apart
// from the plain TEST further down that uses CommandLineParse alone.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineParse, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest wants names of letters, digits and underscores. "folder,
                             // numbers" becomes "folder__numbers", one underscore for the comma
                             // and one for the space. The cast to unsigned char is needed because
                             // isalnum is undefined for negative values, which a plain char can
                             // hold.
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Rows for the draws command and for check with --draws. They have no field for the folder or the
// spool switch, so the row with -C only shows that draws is still recognised after a folder.
struct DrawsParseCase {
    std::vector<std::string> args;
    CommandAction action;
    // List is expected both for a bare draws and for the check rows, where no draws command was
    // given. It therefore says something only when the action is Draws.
    DrawsVerb verb;
    bool everyDraw;
    std::string logFile;
    std::string importFile;
    // For draws add the date comes first and the drawn numbers follow, all as typed: "2026-12-19",
    // "3", "+7". With check --draws it stays empty, as the winning numbers do not come from the
    // command line then.
    std::vector<std::string> numbers;
    std::string error;
};

// clang-format off
const DrawsParseCase kDrawsParseCases[] = {
    {{"draws"}, CommandAction::Draws, DrawsVerb::List, false, "", "", {}, ""},
    {{"-C", "w", "draws"}, CommandAction::Draws, DrawsVerb::List, false, "", "", {}, ""},
    {{"draws", "add", "2026-12-19", "3", "+7"}, CommandAction::Draws, DrawsVerb::Add, false, "", "", {"2026-12-19", "3", "+7"}, ""},
    {{"draws", "import", "uk.csv"}, CommandAction::Draws, DrawsVerb::Import, false, "", "uk.csv", {}, ""},
    {{"check", "6-TIX.LOG", "--draws"}, CommandAction::Check, DrawsVerb::List, true, "6-TIX.LOG", "", {}, ""},
    {{"check", "6-TIX.LOG", "1", "2"}, CommandAction::Check, DrawsVerb::List, false, "6-TIX.LOG", "", {"1", "2"}, ""},
    {{"draws", "add", "2026-12-19"}, CommandAction::Error, DrawsVerb::List, false, "", "", {}, "draws add needs a date and the drawn numbers"},
    {{"draws", "import"}, CommandAction::Error, DrawsVerb::List, false, "", "", {}, "draws import needs one file"},
    {{"draws", "import", "a", "b"}, CommandAction::Error, DrawsVerb::List, false, "", "", {}, "draws import needs one file"},
    {{"draws", "list\x1b"}, CommandAction::Error, DrawsVerb::List, false, "", "", {}, "unknown draws command list\\e (see varnek --help)"},
    {{"check", "6-TIX.LOG", "--draws", "1"}, CommandAction::Error, DrawsVerb::List, false, "", "", {}, "check --draws takes no winning numbers"},
};
// clang-format on

TEST(CommandLineParse, DrawsAndCheckAgainstEveryDraw) {
    // All rows share one test. EXPECT lets the loop go on after a mismatch, so one run reports
    // every row that differs.
    for (const DrawsParseCase& c : kDrawsParseCases) {
        const CommandLine got = ParseCommandLine(c.args);
        // The last word labels the row in a failure message. back() needs at least one word, so a
        // row with empty args must not be added here.
        const std::string where = c.args.back();
        EXPECT_EQ(got.action, c.action) << where;
        EXPECT_EQ(got.error, c.error) << where;
        if (c.action == CommandAction::Error) continue;
        EXPECT_EQ(got.drawsVerb, c.verb) << where;
        EXPECT_EQ(got.everyDraw, c.everyDraw) << where;
        EXPECT_EQ(got.logFile, c.logFile) << where;
        EXPECT_EQ(got.importFile, c.importFile) << where;
        EXPECT_EQ(got.numbers, c.numbers) << where;
    }
}

// Both texts are C strings, so a row ends at its first zero byte and cannot hold one. The expected
// text uses short forms such as \e and \n where they exist and two capital hex digits otherwise:
// byte 0x7F is shown as \x7F. Bytes that do not form proper UTF-8 are escaped one by one, and so
// is a C1 control that does.
struct PrintableCase {
    const char* text;
    const char* shown;
};

// clang-format off
const PrintableCase kPrintableCases[] = {
    {"plain words, a space and a backslash \\ stay", "plain words, a space and a backslash \\ stay"},
    {"line\nfeed", "line\\nfeed"},
    {"tab\tcarriage\rreturn", "tab\\tcarriage\\rreturn"},
    {"\x1b]0;title\x07", "\\e]0;title\\x07"},
    {"del\x7f", "del\\x7F"},
    {"nul and \x01", "nul and \\x01"},
    {"caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x95\x94 \xf0\x9f\x8e\xb2"},  // UTF-8 stays
    {"c1 \xc2\x9b and \x9b", "c1 \\xC2\\x9B and \\x9B"},       // CSI, as UTF-8 and as a byte
    {"latin-1 \xe9t\xe9", "latin-1 \\xE9t\\xE9"},                  // not UTF-8
    {"overlong \xc0\xaf, cut \xe2\x95", "overlong \\xC0\\xAF, cut \\xE2\\x95"},
    {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
};
// clang-format on

TEST(CommandLinePrintable, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    for (const PrintableCase& c : kPrintableCases) {
        EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
        // Text that is already escaped must pass through unchanged, so a message may go through
        // Printable more than once. This works because a backslash is left alone: the four
        // characters \x07 stay four characters instead of growing to \\x07.
        EXPECT_EQ(Printable(c.shown), c.shown) << "escaped twice: " << c.shown;
    }
}

// Scripts read the help for the options; every one is named in it.
TEST(CommandLineHelp, NamesEveryOptionAndTheCheck) {
    const std::string help = UsageText();
    for (const char* word :
         {"--spool", "-C FOLDER", "--directory=FOLDER", "--help", "--version", "check FILE.LOG",
          "check FILE.LOG --draws", "draws add DATE", "draws import FILE", "D6-49.TXT",
          "odds FILE.LOG", "VARNEK_DATA", "Exit status"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(CommandLineVersion, StartsWithTheProgramAndItsVersion) {
    // rfind with position 0 looks only at the start of the text, so the result is 0 exactly when
    // the text begins with this prefix. A new minor version passes, while a new major version
    // needs a change here.
    EXPECT_EQ(VersionText().rfind("varnek 1.", 0), 0u) << VersionText();
}

}  // namespace
