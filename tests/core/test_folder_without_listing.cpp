// A working folder that can be entered but not listed: the program finds
// the files it names under those names, keeps them, and takes a lookup
// that needs the listing as a failure, never as a folder without files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Startup.h"
#include "kit/FileLookup.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/LogFile.h"
#include "tickets/TicketFixtures.h"

namespace {

constexpr int kEnter = key::kEnter;

struct UnlistedFolder : Rig {
    UnlistedFolder() {
        console.keepFrames = true;
        files.listingFails = failure::kPermissionDenied;
    }
    // The tickets a LOG file holds.
    int TicketsIn(const std::string& name) {
        TicketStore store;
        return DecodeLogFile(files.Content(name), name, 6, store);
    }
};

TEST(FolderWithoutListing, TheSettingsAndTheTicketsAreFoundAndASaveAddsToThem) {
    UnlistedFolder r;
    r.files.Put("VARNEK.SET", fixture::kSettingsFile);
    r.files.Put("6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(3), 6));
    // The tickets screen, past its LOG box; one more ticket; quit and save.
    for (int k : {kEnter, kEnter, int{'G'}, int{'1'}, kEnter, int{'Q'}, int{'Y'}})
        r.input.Key(k);

    EXPECT_THROW(RunProgram(r.p), ScriptExhausted) << r.Dump();

    EXPECT_EQ(r.ScreensShowing("W E L C O M E"), 0) << "a first run's welcome";
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Found);
    EXPECT_GE(r.ScreensShowing("There are 3 logged tickets in:"), 1) << r.Dump();
    EXPECT_EQ(r.files.Content("VARNEK.SET"), fixture::kSettingsFile);
    ASSERT_EQ(r.TicketsIn("6-TIX.LOG"), 4) << r.Dump();
    TicketStore saved;
    DecodeLogFile(r.files.Content("6-TIX.LOG"), "6-TIX.LOG", 6, saved);
    for (int t = 1; t <= 3; ++t)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(saved.At(t, k), fixture::SortedTicket(t)[k - 1]) << t << "/" << k;
}

// VARNEK.SET not found under its own name: it may be there under another
// case, so the start reports the failed lookup and does not run a first
// setup over it with the welcome page.
TEST(FolderWithoutListing, ASettingsFileThatCannotBeLookedUpIsNotAFirstRun) {
    UnlistedFolder r;
    r.files.Put("varnek.set", fixture::kSettingsFile);
    r.files.Put("6-TIX.LOG", fixture::LogBytes(fixture::SortedTickets(3), 6));
    r.input.Key(kEnter);

    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);

    EXPECT_GE(r.ScreensShowing("THE DISK IS WRITE PROTECTED"), 1) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("W E L C O M E"), 0);
    EXPECT_EQ(r.p.settings.settingsFileState, SettingsFileState::Unreadable);
    EXPECT_EQ(r.files.Content("varnek.set"), fixture::kSettingsFile);
    // The setup screen follows; without a listing it offers no list of LOG
    // files, and a name can still be typed.
    EXPECT_TRUE(r.OnScreen("Enter File Name")) << r.Dump();
    EXPECT_FALSE(r.OnScreen("key for List")) << r.Dump();
}

// The tickets screen's LOG file not there under its name: the lookup fails as
// a read does (its message, the main menu) instead of opening on 0 tickets
// whose save would replace a file of another case.
TEST(FolderWithoutListing, ALogFileThatCannotBeLookedUpIsAFailedRead) {
    UnlistedFolder r;
    r.files.Put("VARNEK.SET", fixture::kSettingsFile);
    r.files.Put("6-tix.log", fixture::LogBytes(fixture::SortedTickets(3), 6));
    for (int k : {kEnter, kEnter})
        r.input.Key(k);

    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);

    EXPECT_GE(r.ScreensShowing("THE DISK IS WRITE PROTECTED"), 1) << r.Dump();
    EXPECT_EQ(r.ScreensShowing("Generate Tickets"), 0) << "the tickets screen opened";
    EXPECT_TRUE(r.OnScreen("M E N U")) << r.Dump();
    EXPECT_EQ(r.TicketsIn("6-tix.log"), 3);
}

TEST(FolderWithoutListing, LookupsOfNamesWorkAndListsFail) {
    UnlistedFolder r;
    r.files.Put("6-TIX.LOG", "x");
    FileInfo info{};
    GetFileInfo(r.p.kit, "6-TIX.LOG", info);
    EXPECT_NE(info[0], 0);
    for (const std::string pattern : {"*.LOG", "6*.LOG", "6-tix.log", "7-TIX.LOG"}) {
        std::vector<std::string> names(3, std::string(12, ' '));
        int number = 0;
        try {
            CountFiles(r.p.kit, pattern);
        } catch (const Failure& f) {
            number = f.number;
        }
        EXPECT_EQ(number, failure::kPermissionDenied) << pattern;
        EXPECT_THROW(ListFiles(r.p.kit, pattern, names), Failure) << pattern;
        EXPECT_THROW(GetFileInfo(r.p.kit, pattern, info), Failure) << pattern;
    }
}

}  // namespace
