/*
 * Plays scripted keys into the utility screen and checks what is drawn, stored, sounded and
 * deleted. A test puts its files in place and queues its keys, then runs the screen: either the
 * keys run out, which ends the run by an exception and leaves the picture for checking, or the
 * screen returns a UtilityExit. Such a run cannot be resumed, so a test that looks at several
 * moments builds a new rig for each, often with a longer script. The last test goes through
 * RunProgram to a saved LOG file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Startup.h"
#include "core/TitleScreen.h"
#include "kit/ColorScheme.h"
#include "platform/KeyCodes.h"
#include "support/Rig.h"
#include "tickets/LogFile.h"
#include "utility/UtilityScreen.h"

namespace {

// Colour, sound on, LINE printer.
const std::string kSettings = "TIX\r\n6 1 49\r\n111\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";

constexpr int kDown = key::kDown;

// The utility screen over the title, as the main menu opens it.
struct UtilityRig : Rig {
    // The settings file is put in place before LoadSettings reads it. It stays there, so the list
    // of LOAD TEXT FILE offers it too, and a test has to know whether its own file sorts before or
    // after it.
    UtilityRig() {
        files.Put(kSettingsFileName, kSettings);
        LoadSettings(p);
        DrawTitleScreen(p);
    }
    void Keys(std::initializer_list<int> keys) {
        for (int k : keys)
            input.Key(k);
    }
    // Moves to an item (1-7) from item 1 and chooses it.
    void Choose(int item) {
        // Choose(5) queues four Downs and Enter. Nothing runs yet, so the count holds just when
        // the bar will be on item 1 at that point of the script.
        for (int i = 1; i < item; ++i)
            input.Key(kDown);
        input.Key(key::kEnter);
    }
    // Running out of keys is the expected end here: the exception leaves UtilityScreen where it
    // waits for the next key, with the screen and the store as they were. A normal return fails
    // the test.
    void RunUntilWaiting() { EXPECT_THROW(UtilityScreen(p), ScriptExhausted) << Dump(); }
    UtilityExit RunUntilLeft() {
        try {
            return UtilityScreen(p);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "still on the utility screen\n" << Dump();
            // Just a value to return: the failure is already recorded, so a test that expects
            // Title cannot pass by it.
            return UtilityExit::Title;
        }
    }
    // Whether the row shows the item's text in the menu box.
    bool ItemShown(int item, const std::string& text) const { return TextAt(16 + item, 33, text); }
    int Tones(int hz) const { return sound.Count(hz); }
};

// Ticket t holds t + 1 to t + 6, so ticket 25 is 26 to 31. Neighbouring tickets differ, which lets
// a test notice a lost or shifted one.
std::string Lines(int count) {
    std::string text;
    for (int t = 1; t <= count; ++t)
        for (int k = 1; k <= 6; ++k)
            text += std::to_string(t + k) + (k < 6 ? "," : "\r\n");
    return text;
}

}  // namespace

TEST(UtilityScreen, ShowsItsSevenItemsInTheUtilityBox) {
    UtilityRig r;
    r.RunUntilWaiting();
    EXPECT_TRUE(r.TextAt(15, 34, "U T I L I T Y")) << r.Dump();
    const std::vector<std::string> items{"CHANGE COLORS",   "SOUND ON ",      "LINE PRINTER",
                                         "DELETE LOG FILE", "LOAD TEXT FILE", "HELP (F1)",
                                         "QUIT UTILITY"};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(r.ItemShown(i + 1, items[i])) << items[i] << "\n" << r.Dump();
    EXPECT_EQ(r.p.kit.screen.CharAt(14, 31), 201);
    EXPECT_EQ(r.p.helpTopic, HelpTopic::Utility);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Utility);
}

TEST(UtilityScreen, ChangeColorsRedrawsTheTitleInTheOtherScheme) {
    UtilityRig r;
    const int colourAttr = r.p.kit.screen.AttrAt(5, 2);
    r.Choose(1);
    r.RunUntilWaiting();
    EXPECT_EQ(r.p.kit.scheme, MonochromeVariant());
    EXPECT_NE(r.p.kit.screen.AttrAt(5, 2), colourAttr) << "the title keeps the colour scheme";
    ColorScheme mono = MonochromeVariant();
    EXPECT_EQ(r.p.kit.screen.AttrAt(25, 1), mono.screenAttr);
    // The menu box is drawn again over the new title, its bar on item 1.
    EXPECT_TRUE(r.TextAt(15, 34, "U T I L I T Y")) << r.Dump();
    EXPECT_TRUE(r.ItemShown(1, "CHANGE COLORS"));

    UtilityRig back;
    // The second Enter changes the scheme back because the redrawn menu has its bar on item 1
    // again.
    back.Keys({key::kEnter, key::kEnter});
    back.RunUntilWaiting();
    EXPECT_EQ(back.p.kit.scheme, ColourVariant());
    EXPECT_EQ(back.p.kit.screen.AttrAt(5, 2), colourAttr);
}

TEST(UtilityScreen, SoundOnPlaysEffectSixAndTwiceLeavesNoNote) {
    UtilityRig r;
    r.Keys({kDown, key::kEnter});
    r.RunUntilWaiting();
    EXPECT_EQ(r.p.settings.soundOn, 0);
    EXPECT_TRUE(r.ItemShown(2, "SOUND OFF")) << r.Dump();
    EXPECT_EQ(r.Tones(1000), 0);

    // Off and on again ends with the value it began with, so Esc leaves without the note. The
    // single tone belongs to switching on, as the run above, which switches off, has none.
    UtilityRig twice;
    twice.Keys({kDown, key::kEnter, key::kEnter, key::kEsc});
    EXPECT_EQ(twice.RunUntilLeft(), UtilityExit::MainMenu);
    EXPECT_EQ(twice.p.settings.soundOn, 1);
    EXPECT_EQ(twice.Tones(1000), 1);
    EXPECT_FALSE(twice.OnScreen("Note:")) << twice.Dump();
    EXPECT_EQ(twice.p.screenContext, ScreenContext::Tickets);
}

TEST(UtilityScreen, ChangedOptionsLeaveANoteAndSetupHighlighted) {
    UtilityRig r;
    r.Keys({kDown, kDown, key::kEnter});
    r.RunUntilWaiting();
    EXPECT_EQ(r.p.settings.printerType, 2);
    EXPECT_TRUE(r.ItemShown(3, "LASER PRINTER")) << r.Dump();

    // The same change with Esc added stops at the note. The run after this one adds a key that
    // dismisses it and gets the exit, with the context at Setup instead of Tickets.
    UtilityRig note;
    note.Keys({kDown, kDown, key::kEnter, key::kEsc});
    note.RunUntilWaiting();
    EXPECT_TRUE(note.TextAt(17, 20, "Note: To permantely save UTILITY settings")) << note.Dump();
    EXPECT_TRUE(note.OnScreen("you must use SETUP and answer \"Yes to Save\""));
    EXPECT_TRUE(note.OnScreen("Strike any key to continue"));

    UtilityRig left;
    left.Keys({kDown, kDown, key::kEnter, key::kEsc, ' '});
    EXPECT_EQ(left.RunUntilLeft(), UtilityExit::MainMenu);
    EXPECT_EQ(left.p.screenContext, ScreenContext::Setup);
    EXPECT_FALSE(left.OnScreen("Note:"));
    EXPECT_FALSE(left.OnScreen("U T I L I T Y"));
}

TEST(UtilityScreen, DeleteLogFileAsksAndDeletesThePickedFile) {
    UtilityRig r;
    r.files.Put("5-ABC.LOG", "x");
    r.files.Put("6-TIX.LOG", "x");
    r.Choose(4);
    r.input.Key(kDown);
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("DELETE LOG FILE")) << r.Dump();
    EXPECT_TRUE(r.OnScreen(" Delete: 6-TIX.LOG "));
    EXPECT_EQ(r.Bg(19, 41), r.p.kit.scheme.alertBg & 7);
    EXPECT_TRUE(r.TextAt(21, 36, " Yes/ No "));

    UtilityRig yes;
    yes.files.Put("5-ABC.LOG", "x");
    yes.files.Put("6-TIX.LOG", "x");
    yes.Choose(4);
    // Down moves to the second of the two LOG files, so the checks below also show that the file
    // under the bar is deleted and not the first in the list. A small y is accepted like the
    // capital one.
    yes.Keys({kDown, key::kEnter, 'y'});
    yes.RunUntilWaiting();
    EXPECT_FALSE(yes.files.Exists("6-TIX.LOG"));
    EXPECT_TRUE(yes.files.Exists("5-ABC.LOG"));
    // Back in the menu with the dialog gone.
    EXPECT_FALSE(yes.OnScreen("Delete:")) << yes.Dump();
    EXPECT_TRUE(yes.ItemShown(4, "DELETE LOG FILE"));

    // 'N' is cast because the braced list of a for loop needs values of one type.
    for (int keep : {static_cast<int>('N'), key::kEsc}) {
        UtilityRig no;
        no.files.Put("6-TIX.LOG", "x");
        no.Choose(4);
        no.Keys({key::kEnter, keep});
        no.RunUntilWaiting();
        EXPECT_TRUE(no.files.Exists("6-TIX.LOG"));
        EXPECT_FALSE(no.OnScreen("Delete:"));
    }
}

TEST(UtilityScreen, DeleteWithoutLogFilesSaysSo) {
    UtilityRig r;
    r.Choose(4);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("No LOG Files to Delete")) << r.Dump();
    EXPECT_EQ(r.Beeps(), 1);
}

TEST(UtilityScreen, FailedDeleteShowsTheFailureAndGoesBackToTheTitle) {
    UtilityRig r;
    r.files.Put("6-TIX.LOG", "x");
    r.Choose(4);
    r.Keys({key::kEnter, 'Y'});
    // Armed after the rig has loaded its settings, so the failure is left for the run itself.
    r.files.FailNext(failure::kPermissionDenied);
    r.RunUntilWaiting();
    EXPECT_NE(r.Row(13).find(" THE DISK IS WRITE PROTECTED "), std::string::npos) << r.Dump();
    EXPECT_TRUE(r.files.Exists("6-TIX.LOG"));

    UtilityRig back;
    back.files.Put("6-TIX.LOG", "x");
    back.Choose(4);
    // The blank dismisses the failure message, after which the screen leaves by itself: no Esc is
    // queued.
    back.Keys({key::kEnter, 'Y', ' '});
    back.files.FailNext(failure::kPermissionDenied);
    EXPECT_EQ(back.RunUntilLeft(), UtilityExit::Title);
    EXPECT_EQ(back.p.screenContext, ScreenContext::Tickets);
}

TEST(UtilityScreen, LoadTextFileFindsTheTicketsAndAsksForANewName) {
    UtilityRig r;
    r.files.Put("NUMBERS.TXT", Lines(25));
    r.Choose(5);
    r.input.Key(key::kEnter);  // NUMBERS.TXT, before VARNEK.SET
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("LOAD PICK 6 TEXT FILE")) << r.Dump();
    EXPECT_TRUE(r.OnScreen(" 25 Pick 6 Tickets Found"));
    EXPECT_TRUE(r.OnScreen("in file: NUMBERS.TXT"));
    EXPECT_TRUE(r.TextAt(22, 28, "Enter New FileName"));
    EXPECT_EQ(r.Tones(1000), 1);
    // The tickets are in the store before they have a name, as the prompt is still waiting here.
    EXPECT_EQ(r.p.store.viewCount, 25);

    UtilityRig named;
    named.files.Put("NUMBERS.TXT", Lines(25));
    named.Choose(5);
    named.input.Key(key::kEnter);
    named.input.Key(key::kEnter);  // an empty name is refused
    // Typed small but stored as NEW. The one beep counted below belongs to the empty name before
    // it.
    named.input.Type("new\r");
    EXPECT_EQ(named.RunUntilLeft(), UtilityExit::TicketsScreen);
    EXPECT_EQ(named.Beeps(), 1);
    EXPECT_EQ(named.p.settings.logBaseName, "NEW");
    EXPECT_EQ(named.p.store.ticketsChanged, ChangeMark::ReadFromText);
    EXPECT_EQ(named.p.store.loggedCount, 25);
    EXPECT_EQ(named.p.screenContext, ScreenContext::Tickets);
}

TEST(UtilityScreen, ANameWhoseLogFileExistsIsAskedAgain) {
    UtilityRig r;
    r.files.Put("NUMBERS.TXT", Lines(3));
    r.files.Put("6-OLD.LOG", "x");
    r.Choose(5);
    r.input.Key(key::kDown);  // 6-OLD.LOG, NUMBERS.TXT, VARNEK.SET
    r.input.Key(key::kEnter);
    r.input.Type("OLD\r");
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("File: 6-OLD.LOG")) << r.Dump();
    EXPECT_TRUE(r.OnScreen("Already Exists"));
    EXPECT_EQ(r.Beeps(), 1);

    UtilityRig asked;
    asked.files.Put("NUMBERS.TXT", Lines(3));
    asked.files.Put("6-OLD.LOG", "x");
    asked.Choose(5);
    asked.Keys({key::kDown, key::kEnter});
    // The blank answers the message and brings back the prompt, with the three tickets still
    // counted.
    asked.input.Type("OLD\r ");
    asked.RunUntilWaiting();
    EXPECT_TRUE(asked.OnScreen(" 3 Pick 6 Tickets Found")) << asked.Dump();
    EXPECT_TRUE(asked.TextAt(22, 28, "Enter New FileName"));
    EXPECT_FALSE(asked.OnScreen("Already Exists"));

    UtilityRig again;
    again.files.Put("NUMBERS.TXT", Lines(3));
    again.files.Put("6-OLD.LOG", "x");
    again.Choose(5);
    again.Keys({key::kDown, key::kEnter});
    // The blank goes to the message and not into the name, so FRESH arrives without a leading
    // blank.
    again.input.Type("OLD\r FRESH\r");
    EXPECT_EQ(again.RunUntilLeft(), UtilityExit::TicketsScreen);
    EXPECT_EQ(again.p.settings.logBaseName, "FRESH");
}

TEST(UtilityScreen, EscAtTheNameForgetsTheTickets) {
    UtilityRig r;
    r.files.Put("NUMBERS.TXT", Lines(4));
    r.Choose(5);
    r.Keys({key::kEnter, key::kEsc});
    r.RunUntilWaiting();
    // Both counts go back to zero and the mark to Saved, so the dropped tickets do not pass for
    // unsaved ones.
    EXPECT_EQ(r.p.store.viewCount, 0);
    EXPECT_EQ(r.p.store.loggedCount, 0);
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    EXPECT_FALSE(r.OnScreen("Tickets Found")) << r.Dump();
    EXPECT_TRUE(r.ItemShown(5, "LOAD TEXT FILE"));
}

TEST(UtilityScreen, AFileWithoutTicketsSaysNoneWereFound) {
    UtilityRig r;
    // Small letters separate numbers while capitals are numbers: DEAR READER would give 4, 5, 1,
    // 18, 18, 5 and so a ticket.
    r.files.Put("LETTER.TXT", "dear reader, this file holds no tickets at all.\r\n");
    r.Choose(5);
    r.input.Key(key::kEnter);
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("No Pick 6 Tickets Found")) << r.Dump();
    EXPECT_TRUE(r.OnScreen("in file: LETTER.TXT"));
    EXPECT_EQ(r.Beeps(), 1);
}

// A failure to plant under a picked file. Several cases share NOTES.TXT and differ in the error
// number and the moment, so name, not fileName, tells the tests apart.
struct ImportFailureCase {
    std::string name;
    std::string fileName;
    int number;
    bool atOpen = false;  // the file cannot be opened any more, else a block read fails
};

class ImportFailure : public ::testing::TestWithParam<ImportFailureCase> {};

// Whatever the picked file is called, a failure while reading it is the
// import's: the settings and wheels are not touched and no tickets are found.
// Picks the case's file for LOAD TEXT FILE, its read set to fail.
void PickFailingFile(UtilityRig& r, const ImportFailureCase& c) {
    // The rig has already put the settings file there, and ticket lines would replace the text
    // this case is about. Its 48 bytes, like the ten lines of the other files, reach past the 30
    // given to FailReadBeyond, so a read in blocks of 20 meets the failure before the end.
    if (c.fileName != kSettingsFileName) r.files.Put(c.fileName, Lines(10));
    r.files.blockLimit = 20;
    if (c.atOpen)
        r.files.FailNext(c.number);
    else
        r.files.FailReadBeyond(30, c.number);
    r.Choose(5);
    // The Downs are counted from the listing because the place depends on the name: NOTES.TXT
    // comes before VARNEK.SET and needs none, W6-10.WL comes after it and needs one. This relies
    // on the screen listing files in the order of Find.
    for (const FileEntry& e : r.files.Find("*.*")) {
        if (e.name == c.fileName) break;
        r.input.Key(kDown);
    }
    r.input.Key(key::kEnter);
}

TEST_P(ImportFailure, IsTheImportsFailureWhateverTheName) {
    const ImportFailureCase& c = GetParam();
    UtilityRig box;
    PickFailingFile(box, c);
    box.RunUntilWaiting();
    EXPECT_NE(box.Row(13).find(" FILE CANNOT BE LOADED AS TEXT "), std::string::npos) << box.Dump();
    // Still Found, even when the settings file is the one that failed: reading it as text must not
    // count as a fault in the settings.
    EXPECT_EQ(box.p.settings.settingsFileState, SettingsFileState::Found);

    UtilityRig r;
    PickFailingFile(r, c);
    r.input.Key(' ');
    r.RunUntilWaiting();
    EXPECT_TRUE(r.OnScreen("No Pick 6 Tickets Found")) << r.Dump();
    EXPECT_TRUE(r.OnScreen("in file: " + c.fileName));
    // In the ten-line files that fail during a read, the first 20 bytes already hold a whole
    // ticket, 2 to 7. It must not be kept, so the count is zero.
    EXPECT_EQ(r.p.store.viewCount, 0);
    EXPECT_EQ(r.files.OpenReaders(), 0);
    EXPECT_EQ(r.p.screenContext, ScreenContext::Utility);
}

INSTANTIATE_TEST_SUITE_P(
    UtilityScreen, ImportFailure,
    ::testing::Values(ImportFailureCase{"SettingsFile", kSettingsFileName, 62},
                      ImportFailureCase{"WheelDataFile", "WHEELS-6.DAT", 54},
                      ImportFailureCase{"WheelFile", "W6-10.WL", 59},
                      ImportFailureCase{"TextFile", "NOTES.TXT", 62},
                      ImportFailureCase{"DeviceError", "NOTES.TXT", 57},
                      ImportFailureCase{"NoLongerThere", "NOTES.TXT", 53, true},
                      ImportFailureCase{"NoLongerReadable", "NOTES.TXT", 70, true}),
    [](const auto& info) { return info.param.name; });

// Through the main menu: the text file's tickets open on the tickets screen
// and Save Tickets writes them as the new LOG file.
TEST(UtilityScreen, ImportedTicketsAreSavedAsANewLogFile) {
    // A plain Rig, since RunProgram takes the place of the LoadSettings and DrawTitleScreen calls
    // that UtilityRig makes by hand.
    Rig r;
    r.files.Put(kSettingsFileName, kSettings);
    r.files.Put("6-TIX.LOG", "not opened");
    r.files.Put("NUMBERS.TXT", Lines(25));
    r.input.Key(key::kEnd);
    r.input.Key(key::kUp);
    r.input.Key(key::kUp);
    r.input.Key(key::kEnter);  // UTILITY
    for (int i = 0; i < 4; ++i)
        r.input.Key(key::kDown);
    r.input.Key(key::kEnter);  // LOAD TEXT FILE
    r.input.Key(key::kDown);   // 6-TIX.LOG, NUMBERS.TXT, VARNEK.SET
    r.input.Key(key::kEnter);
    r.input.Type("SET25\r");
    r.input.Type("SY");  // Save Tickets, Yes
    EXPECT_THROW(RunProgram(r.p), ScriptExhausted);
    // The tickets screen of the new file, on the last imported ticket.
    EXPECT_TRUE(r.OnScreen("File: 6-SET25.LOG")) << r.Dump();
    EXPECT_TRUE(r.TextAt(4, 49, " 25 ")) << r.Dump();
    EXPECT_TRUE(r.TextAt(4, 57, " 25 ")) << r.Dump();
    EXPECT_EQ(r.p.store.ticketsChanged, ChangeMark::Saved);
    ASSERT_TRUE(r.files.Exists("6-SET25.LOG")) << r.Dump();
    // A separate store, so the numbers compared below come from the written file and not from the
    // program's memory.
    TicketStore saved;
    EXPECT_EQ(DecodeLogFile(r.files.Content("6-SET25.LOG"), "6-SET25.LOG", 6, saved), 25);
    for (int t = 1; t <= 25; ++t)
        for (int k = 1; k <= 6; ++k)
            ASSERT_EQ(saved.At(t, k), t + k) << t << "," << k;
    EXPECT_EQ(r.files.Content("6-TIX.LOG"), "not opened");
}
