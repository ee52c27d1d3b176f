// Every file the program reads or writes, failing in each way it can, from
// the start of a run: the message the player sees, the screen the run goes
// on with, and that no file was changed by the failed operation.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Startup.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

const std::string kSettings = "TIX\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";
const std::string kDirectory =
    "2\r\nW8, 8, 3, Eight numbers in 3 tickets, for a 3 if 4 win\r\n"
    "W9, 9, 2, Nine numbers in 2 tickets, for a 4 if 6 win\r\n";
const std::string kW8 = "1 2 3 4 5 6\r\n3 4 5 6 7 8\r\n1 2 3 6 7 8\r\n";
const std::string kW9 = "1 2 3 4 5 6 4 5 6 7 8 9\r\n";

constexpr int kEnter = key::kEnter, kDown = key::kDown, kEsc = key::kEsc;

// The main menu's items below the first, chosen from the first.
std::vector<int> MenuItem(int downs) {
    std::vector<int> keys(static_cast<size_t>(downs), kDown);
    keys.push_back(kEnter);
    return keys;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tickets screen's key loop: the first menu item, a key at the LOG box.
const std::vector<int> kTicketsLoop{kEnter, kEnter};
const std::vector<int> kSetupSaved =
    MenuItem(1) + std::vector<int>{'N', 'E', 'W', kEnter, kEnter, kEnter, 'Y'};
const std::vector<int> kUtility = MenuItem(3);
// W8 chosen from the list: its file is read for the check.
const std::vector<int> kChooseW8 = kTicketsLoop + std::vector<int>{'W', kDown, kEnter};
// NOTES.TXT from the list of every file: 6-TIX.LOG comes before it.
const std::vector<int> kImportNotes = kUtility + MenuItem(4) + std::vector<int>{kDown, kEnter};
const std::vector<int> kDeleteLog = kUtility + MenuItem(3) + std::vector<int>{kEnter, 'Y'};

struct FaultCase {
    std::string name;
    std::string file;  // the file whose next operation fails, PRN the printer; empty: none
    int number;
    MemoryFileSystem::Op op;
    std::vector<int> keys;                             // from the start up to the failure
    std::array<std::string, 3> lines;                  // the box's rows 12 to 14; all empty: no box
    std::string continuedOn;                           // text on the screen the run goes on with
    ScreenContext context;                             // and its screen context
    std::map<std::string, std::string> replaced = {};  // files put in other forms
};

using Op = MemoryFileSystem::Op;

const std::array<std::string, 3> kNoBox{"", "", ""};
std::array<std::string, 3> One(const std::string& message) {
    return {"", message, ""};
}
std::array<std::string, 3> DiskFull(const std::string& name) {
    return {"DISK SPACE IS FULL", "File: " + name + " may have been", "Saved Incorrectly"};
}
const std::array<std::string, 3> kInvalidLog{"6-TIX.LOG is an invalid LOG File",
                                             "Try using UTILITY - LOAD TEXT FILE",
                                             "You may have to use DELETE LOG FILE"};
const std::string kWriteProtected = "THE DISK IS WRITE PROTECTED";
const std::string kNotReady = "THE DISK IS NOT READY";
const std::string kTooMany = "TOO MANY FILES ON DISK";

// Markers of the screens a run goes on with.
const std::string kMainMenu = "M E N U";
const std::string kSetupScreen = "Enter File Name";
const std::string kTicketMenu = "Generate Tickets";
const std::string kSelectWheel = "SELECT A WHEEL";
const std::string kNoneFound = "No Pick 6 Tickets Found";

// clang-format off
const std::vector<FaultCase> kCases{
    // The settings file read at start-up: a damaged one reads as defaults
    // without a word, and the setup screen opens.
    {"SettingsShort", "", 0, Op::Read, {}, kNoBox, kSetupScreen, ScreenContext::Setup, {{"VARNEK.SET", "TIX\r\n6 1 49\r\n101\r\n"}}},
    {"SettingsBadMode", "VARNEK.SET", 54, Op::Read, {}, kNoBox, kSetupScreen, ScreenContext::Setup},
    {"SettingsBadRecordLength", "VARNEK.SET", 59, Op::Read, {}, kNoBox, kSetupScreen, ScreenContext::Setup},
    {"SettingsPastItsEnd", "VARNEK.SET", 62, Op::Read, {}, kNoBox, kSetupScreen, ScreenContext::Setup},
    {"SettingsNotReady", "VARNEK.SET", 71, Op::Read, {kEnter}, One(kNotReady), kSetupScreen, ScreenContext::Setup},
    // The settings written by SETUP: the title and main menu.
    {"SetupSaveDiskFull", "VARNEK.SET", 61, Op::Write, kSetupSaved + std::vector<int>{kEnter}, DiskFull("VARNEK.SET"), kMainMenu, ScreenContext::Tickets},
    {"SetupSaveWriteProtected", "VARNEK.SET", 70, Op::Write, kSetupSaved + std::vector<int>{kEnter}, One(kWriteProtected), kMainMenu, ScreenContext::Tickets},
    {"SetupSaveNotReady", "VARNEK.SET", 71, Op::Write, kSetupSaved + std::vector<int>{kEnter}, One(kNotReady), kMainMenu, ScreenContext::Tickets},
    // The LOG file read for the tickets screen: the title and main menu.
    {"LogBadMode", "6-TIX.LOG", 54, Op::Read, {kEnter, kEnter}, kInvalidLog, kMainMenu, ScreenContext::Tickets},
    {"LogCutShort", "", 0, Op::Read, {kEnter, kEnter}, kInvalidLog, kMainMenu, ScreenContext::Tickets, {{"6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(3), 6).substr(0, 20)}}},
    // Not on to the tickets screen without them, where a save would write
    // over the tickets that could not be read.
    {"LogNotReady", "6-TIX.LOG", 71, Op::Read, {kEnter, kEnter}, One(kNotReady), kMainMenu, ScreenContext::Tickets},
    // Save Tickets: back in the tickets screen's key loop.
    {"LogSaveDiskFull", "6-TIX.LOG", 61, Op::Write, kTicketsLoop + std::vector<int>{'S', 'Y', kEnter}, DiskFull("6-TIX.LOG"), kTicketMenu, ScreenContext::Tickets},
    {"LogSaveWriteProtected", "6-TIX.LOG", 70, Op::Write, kTicketsLoop + std::vector<int>{'S', 'Y', kEnter}, One(kWriteProtected), kTicketMenu, ScreenContext::Tickets},
    {"LogSaveNotReady", "6-TIX.LOG", 71, Op::Write, kTicketsLoop + std::vector<int>{'S', 'Y', kEnter}, One(kNotReady), kTicketMenu, ScreenContext::Tickets},
    {"LogSaveTooManyFiles", "6-TIX.LOG", 67, Op::Write, kTicketsLoop + std::vector<int>{'S', 'Y', kEnter}, One(kTooMany), kTicketMenu, ScreenContext::Tickets},
    {"BakSaveDiskFull", "6-TIX.BAK", 61, Op::Write, kTicketsLoop + std::vector<int>{'S', 'B', 'Y', kEnter}, DiskFull("6-TIX.BAK"), kTicketMenu, ScreenContext::Tickets},
    {"BakSaveWriteProtected", "6-TIX.BAK", 70, Op::Write, kTicketsLoop + std::vector<int>{'S', 'B', 'Y', kEnter}, One(kWriteProtected), kTicketMenu, ScreenContext::Tickets},
    {"TxtSaveDiskFull", "6-TIX.TXT", 61, Op::Write, kTicketsLoop + std::vector<int>{'S', 'T', 'Y', kEnter}, DiskFull("6-TIX.TXT"), kTicketMenu, ScreenContext::Tickets},
    {"TxtSaveNotReady", "6-TIX.TXT", 71, Op::Write, kTicketsLoop + std::vector<int>{'S', 'T', 'Y', kEnter}, One(kNotReady), kTicketMenu, ScreenContext::Tickets},
    {"SaveSystemError", "6-TIX.LOG", 57, Op::Write, kTicketsLoop + std::vector<int>{'S', 'Y', kEnter}, One("SYSTEM ERROR 57"), kMainMenu, ScreenContext::Tickets},
    // The wheel directory, read as the tickets screen opens: it opens on,
    // on to its LOG file.
    {"WheelDirectoryBadMode", "WHEELS-6.DAT", 54, Op::Read, {kEnter, kEnter, kEnter}, One("INVALID WHEEL DATA FILE"), kTicketMenu, ScreenContext::Tickets},
    {"WheelDirectoryCutShort", "", 0, Op::Read, {kEnter, kEnter, kEnter}, One("INVALID WHEEL DATA FILE"), kTicketMenu, ScreenContext::Tickets, {{"WHEELS-6.DAT", "2\r\nW8, 8, 3"}}},
    {"WheelDirectoryNotReady", "WHEELS-6.DAT", 71, Op::Read, {kEnter, kEnter, kEnter}, One(kNotReady), kTicketMenu, ScreenContext::Tickets},
    // A wheel's pattern file, read when it is chosen: SELECT A WHEEL again.
    {"WheelFileBadMode", "W8.6WL", 54, Op::Read, kChooseW8 + std::vector<int>{kEnter}, One("INVALID WHEEL FILE"), kSelectWheel, ScreenContext::Tickets},
    {"WheelFileCutShort", "", 0, Op::Read, kChooseW8 + std::vector<int>{kEnter}, One("INVALID WHEEL FILE"), kSelectWheel, ScreenContext::Tickets, {{"W8.6WL", "1 2 3 4 5 6\r\n3 4"}}},
    {"WheelFileNotReady", "W8.6WL", 71, Op::Read, kChooseW8 + std::vector<int>{kEnter}, One(kNotReady), kSelectWheel, ScreenContext::Tickets},
    // The help file: on where help was asked for, unless the failure is
    // one the screen cannot go on after.
    {"HelpFromTheTicketsScreen", "VARNEK.HLP", 71, Op::Read, kTicketsLoop + std::vector<int>{key::kF1, kEnter}, One(kNotReady), kTicketMenu, ScreenContext::Tickets},
    {"HelpFromTheMainMenu", "VARNEK.HLP", 71, Op::Read, MenuItem(4) + std::vector<int>{kEnter}, One(kNotReady), kMainMenu, ScreenContext::Tickets},
    {"HelpSystemError", "VARNEK.HLP", 57, Op::Read, kTicketsLoop + std::vector<int>{key::kF1, kEnter}, One("SYSTEM ERROR 57"), kMainMenu, ScreenContext::Tickets},
    // LOAD TEXT FILE: no tickets found.
    {"ImportBadMode", "NOTES.TXT", 54, Op::Read, kImportNotes + std::vector<int>{kEnter}, One("FILE CANNOT BE LOADED AS TEXT"), kNoneFound, ScreenContext::Utility},
    {"ImportBadRecordLength", "NOTES.TXT", 59, Op::Read, kImportNotes + std::vector<int>{kEnter}, One("FILE CANNOT BE LOADED AS TEXT"), kNoneFound, ScreenContext::Utility},
    {"ImportNotReady", "NOTES.TXT", 71, Op::Read, kImportNotes + std::vector<int>{kEnter}, One("FILE CANNOT BE LOADED AS TEXT"), kNoneFound, ScreenContext::Utility},
    // DELETE LOG FILE: the title and main menu, the file still there.
    {"DeleteWriteProtected", "6-TIX.LOG", 70, Op::Delete, kDeleteLog + std::vector<int>{kEnter}, One(kWriteProtected), kMainMenu, ScreenContext::Tickets},
    {"DeleteNotReady", "6-TIX.LOG", 71, Op::Delete, kDeleteLog + std::vector<int>{kEnter}, One(kNotReady), kMainMenu, ScreenContext::Tickets},
    {"DeleteSystemError", "6-TIX.LOG", 53, Op::Delete, kDeleteLog + std::vector<int>{kEnter}, One("SYSTEM ERROR 53"), kMainMenu, ScreenContext::Tickets},
    // The printer: only where each report goes on after it.
    {"PrintTicketsTimeout", "PRN", 24, Op::Any, kTicketsLoop + std::vector<int>{'P', 'Y', kEnter}, One("PRINTER NOT RESPONDING"), "Print All Logged Tickets?", ScreenContext::Tickets},
    {"PrintTicketsOutOfPaper", "PRN", 27, Op::Any, kTicketsLoop + std::vector<int>{'P', 'Y', kEnter}, One("PRINTER NOT RESPONDING"), "Print All Logged Tickets?", ScreenContext::Tickets},
    {"StatisticsFault", "PRN", 25, Op::Any, kTicketsLoop + std::vector<int>{'C', 'P', kEnter}, One("PRINTER NOT RESPONDING"), "OCCURRENCES OF ALL TICKET NUMBERS", ScreenContext::Tickets},
    // The LOG file of the winnings screen.
    {"WinningsLogBadMode", "6-TIX.LOG", 54, Op::Read, MenuItem(2) + std::vector<int>{kEnter, kEnter}, kInvalidLog, kMainMenu, ScreenContext::Tickets},
};
// clang-format on

// The message box (row 10, column 17, 47 wide) of the first screen that
// showed one, as its rows 12 to 14; nothing when none was shown.
std::optional<std::array<std::string, 3>> FirstBox(const ScriptedConsole& console) {
    auto at = [](const std::string& s, int row, int col) {
        return static_cast<unsigned char>(s[static_cast<size_t>((row - 1) * 81 + col - 1)]);
    };
    for (std::size_t f = 0; f < console.frames.size(); ++f) {
        const std::string s = console.FrameText(f);
        if (at(s, 10, 17) != 201) continue;
        if (s.substr(15 * 81 + 17, 45).find("Strike any key to continue") == std::string::npos)
            continue;
        std::array<std::string, 3> lines;
        for (int i = 0; i < 3; ++i) {
            std::string text = s.substr(static_cast<size_t>((11 + i) * 81 + 17), 45);
            text.erase(0, text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
            lines[static_cast<size_t>(i)] = text;
        }
        return lines;
    }
    return std::nullopt;
}

std::map<std::string, std::string> AllFiles(const MemoryFileSystem& files) {
    std::map<std::string, std::string> all;
    for (const std::string& name : files.Names())
        all[name] = files.Content(name);
    return all;
}

// Names the case only; the files it holds are too long to print.
[[maybe_unused]] void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// Each file that differs, by name, without its bytes.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != bytes) changed.push_back(name);
    }
    for (const auto& [name, bytes] : before)
        if (after.count(name) == 0) changed.push_back(name + " (gone)");
    return changed;
}

class FaultInjection : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultInjection, ShowsItsMessageGoesOnAndChangesNoFile) {
    const FaultCase& c = GetParam();
    Rig r;
    r.console.keepFrames = true;
    r.files.Put("VARNEK.SET", kSettings);
    r.files.Put("6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(3), 6));
    r.files.Put("WHEELS-6.DAT", kDirectory);
    r.files.Put("W8.6WL", kW8);
    r.files.Put("W9.6WL", kW9);
    r.files.Put("NOTES.TXT", "1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n");
    for (const auto& [name, bytes] : c.replaced)
        r.files.Put(name, bytes);
    const auto before = AllFiles(r.files);
    if (c.file == "PRN")
        r.printer.FailNext(c.number);
    else if (!c.file.empty())
        r.files.FailOn(c.file, c.number, c.op);
    for (int k : c.keys)
        r.input.Key(k);

    EXPECT_THROW(RunProgram(r.p), ScriptExhausted) << r.Dump();

    const auto box = FirstBox(r.console);
    if (c.lines == kNoBox) {
        EXPECT_FALSE(box) << "a message box was shown";
        EXPECT_GE(r.sound.Count(80), 1) << "the failure tone";
    } else {
        ASSERT_TRUE(box) << "no message box\n"
                         << (r.console.frames.empty()
                                 ? ""
                                 : r.console.FrameText(r.console.frames.size() - 1));
        EXPECT_EQ(*box, c.lines);
    }
    EXPECT_TRUE(r.OnScreen(c.continuedOn)) << r.Dump();
    EXPECT_FALSE(r.TextAt(16, 28, "Strike any key to continue") &&
                 r.p.kit.screen.CharAt(10, 17) == 201)
        << "the message box is still up\n"
        << r.Dump();
    EXPECT_EQ(r.p.screenContext, c.context);
    EXPECT_EQ(Changed(before, AllFiles(r.files)), std::vector<std::string>{});
    EXPECT_EQ(r.files.OpenReaders(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FaultInjection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// The printer still not ready at the same continuation point, time after
// time: each failure is handled from the start, the report is printed whole
// once it works, and the stack is no deeper than at the first failure.
struct RepeatCase {
    std::string name;
    std::vector<int> open;  // from the start to the report's own screen
    int print;              // the key that prints
};

class RepeatedPrinterFailure : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedPrinterFailure, IsHandledAgainWithoutTheStackGrowing) {
    const RepeatCase& c = GetParam();
    constexpr int kFailures = 50;
    auto start = [&c](Rig& r) {
        r.files.Put("VARNEK.SET", kSettings);
        r.files.Put("6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(3), 6));
        for (int k : c.open)
            r.input.Key(k);
    };
    Rig once;
    start(once);
    once.input.Key(c.print);
    EXPECT_THROW(RunProgram(once.p), ScriptExhausted);
    ASSERT_FALSE(once.printer.output.empty());

    Rig r;
    start(r);
    for (int i = 0; i < kFailures; ++i) {
        r.input.Key(c.print);
        r.input.Key(kEnter);  // the message
    }
    r.input.Key(c.print);
    r.printer.FailTimes(failure::kDeviceTimeout, kFailures);
    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);

    EXPECT_EQ(r.sound.Count(80), kFailures) << "one failure tone each";
    EXPECT_EQ(r.printer.output, once.printer.output) << "the report, once and whole";
    EXPECT_EQ(r.printer.reportsEnded, 1);
    // Every attempt reached the printer from the same depth, the last one too.
    ASSERT_GT(r.printer.writeFrames.size(), static_cast<size_t>(kFailures));
    const std::uintptr_t first = r.printer.writeFrames[0];
    for (int i = 1; i <= kFailures; ++i)
        EXPECT_EQ(r.printer.writeFrames[static_cast<size_t>(i)], first) << "attempt " << i + 1;
    EXPECT_FALSE(r.OnScreen("PRINTER NOT RESPONDING")) << r.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Printer, RepeatedPrinterFailure,
    ::testing::Values(RepeatCase{"PrintTickets", kTicketsLoop + std::vector<int>{'P'}, 'Y'},
                      RepeatCase{"Statistics", kTicketsLoop + std::vector<int>{'C'}, 'P'}),
    [](const auto& info) { return info.param.name; });

}  // namespace
