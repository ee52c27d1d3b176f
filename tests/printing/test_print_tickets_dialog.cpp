/*
 * Drives the question that comes before the ticket list is printed, from its wording to the
 * printer's output. Each test queues its keys and clicks first, then opens the tickets screen,
 * which works through them. Afterwards the tests look in three places: the frames the console
 * kept, for what was shown on the way; the screen as it stands, for what is left; and the captured
 * printer output.
 */
#include <gtest/gtest.h>

#include "printing/PrintFixtures.h"
#include "support/ScreenRows.h"
#include "tickets/TicketsRig.h"

namespace {

// The tickets screen on a LOG file of count tickets, Print Tickets chosen.
struct PrintRig : TicketsRig {
    // Frames must be kept from the start, because FrameShowing searches only those. The two keys
    // queued here lead to the question, so the next input a test queues is the answer to it.
    explicit PrintRig(int count = 7) {
        console.keepFrames = true;
        PutLog(count);
        input.Key(key::kEnter);
        input.Key('P');
    }
};

}  // namespace

TEST(PrintTickets, TheQuestionThenYesPrintsTheListAndRestoresTheMenu) {
    PrintRig r;
    r.input.Key('y');
    r.Open();
    // The box starts on row 10 and the question is its third row, hence row 12.
    const int question = r.FrameShowing("Print All Logged Tickets?", 12);
    ASSERT_GE(question, 0) << r.Dump();
    EXPECT_TRUE(RowsAre(r.console.frames[question], 10, 17, R"(
        |╔════════════════════════════════════════════╗|
        |║                                            ║|
        |║          Print All Logged Tickets?         ║|
        |║                                            ║|
        |║                   Yes/ No ▄                ║|
        |║                   ▀▀▀▀▀▀▀▀▀                ║|
        |║       Make sure your printer is Ready      ║|
        |╚════════════════════════════════════════════╝|
    )"));
    const int printing = r.FrameShowing("... Printing ... ", 14);
    // The printing notice must come in a later frame than the question; a notice never shown gives
    // -1 and fails here too.
    ASSERT_GT(printing, question);
    EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("list-7.prn")));
    // Back in the key loop with the ticket menu where the box was.
    EXPECT_TRUE(r.TextAt(19, 39, "Print Tickets")) << r.Dump();
    EXPECT_FALSE(r.OnScreen("Make sure your printer is Ready"));
}

TEST(PrintTickets, NoEscAndAClickOnNoPrintNothing) {
    struct Case {
        const char* name;
        void (*answer)(ScriptedInput&);
    } cases[] = {
        {"n", [](ScriptedInput& in) { in.Key('n'); }},
        {"N", [](ScriptedInput& in) { in.Key('N'); }},
        {"Esc", [](ScriptedInput& in) { in.Key(key::kEsc); }},
        {"click No", [](ScriptedInput& in) { in.Click(14, 43); }},
    };
    for (const Case& c : cases) {
        PrintRig r;
        c.answer(r.input);
        r.Open();
        EXPECT_TRUE(r.printer.output.empty()) << c.name;
        EXPECT_FALSE(r.OnScreen("Make sure your printer is Ready")) << c.name;
    }
    // The counter-check: a click on the same row does print when it lands on Yes, so the empty
    // output above is not due to clicks being ignored.
    PrintRig yes;
    yes.input.Click(14, 37);
    yes.Open();
    EXPECT_FALSE(yes.printer.output.empty()) << "a click on Yes prints";
}

TEST(PrintTickets, OtherKeysBrowseTheTicketsWhileTheQuestionWaits) {
    PrintRig r;
    // No answer is queued after this key, so the box must still be open at the end.
    r.input.Key(key::kUp);
    r.Open();
    EXPECT_FALSE(r.ShowsTicket(7)) << r.Dump();
    EXPECT_TRUE(r.ShowsTicket(1)) << r.Dump();
    EXPECT_TRUE(r.OnScreen("Make sure your printer is Ready"));
}

TEST(PrintTickets, AFilteredViewAsksForTheFilteredTickets) {
    PrintRig r;
    // The filtered list counts from 1: its positions 1 and 2 hold tickets 2 and 5.
    r.p.filtered.entries[1] = 2;
    r.p.filtered.entries[2] = 5;
    r.Open();
    // The screen opened without a filter; show one now and ask again.
    r.p.filtered.length = 2;
    // The view count goes with the filter's length, so both are set before the question is asked
    // again.
    r.p.store.viewCount = 2;
    r.input.Key('P');
    r.input.Key('Y');
    r.Loop();
    EXPECT_GE(r.FrameShowing("Print All FILTERED Tickets?", 12), 0);
    auto lines = fixture::PrintedLines(r.printer.output);
    ASSERT_GE(lines.size(), 13u);
    // The blanks that centre the title are skipped, so only its wording is compared. The two lines
    // checked next carry the tickets' own numbers, 2 and 5, not their positions in the filtered
    // list.
    EXPECT_EQ(lines[7].substr(lines[7].find_first_not_of(' ')), "2 Filtered Tickets for TIX 6 /49");
    EXPECT_EQ(lines[11].substr(0, 4), " (2)");
    EXPECT_EQ(lines[12].substr(0, 4), " (5)");
}

TEST(PrintTickets, APrinterFailureShowsItsMessageAndAsksAgain) {
    PrintRig r;
    // The failure meets the first Y only; the Y after the message box finds a working printer.
    r.printer.FailNext(failure::kDeviceFault);
    r.input.Key('Y');
    r.input.Key(key::kEnter);  // the message box
    r.input.Key('Y');          // the question again
    r.Open();
    const int message = r.FrameShowing("PRINTER NOT RESPONDING", 13);
    ASSERT_GE(message, 0) << r.Dump();
    // This finds the first question, from before the failure, so it cannot show that the question
    // came back. The loop below therefore looks only at frames after the message.
    const int again = r.FrameShowing("Print All Logged Tickets?", 12);
    ASSERT_GE(again, 0);
    bool askedAfter = false;
    for (size_t f = static_cast<size_t>(message) + 1; f < r.console.frames.size(); ++f) {
        std::string row;
        // Frames are flat arrays of cells counted from 0, so row 12 starts at 11 * kScreenCols.
        // The low byte of a cell is its character.
        for (int c = 1; c <= kScreenCols; ++c)
            row += static_cast<char>(r.console.frames[f][11 * kScreenCols + c - 1] & 0xFF);
        askedAfter = askedAfter || row.find("Print All Logged Tickets?") != std::string::npos;
    }
    EXPECT_TRUE(askedAfter);
    // The second answer printed the whole list.
    EXPECT_TRUE(SameStream(r.printer.output, fixture::PrintedStream("list-7.prn")));
}
