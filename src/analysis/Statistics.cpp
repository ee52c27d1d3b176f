/*
 * Counts how often each number occurs in the current view of the tickets and shows the counts in a
 * window over the tickets screen. The layout is worked out first, since box, title, table and
 * notice line all take their rows from it. The tickets are then counted afresh, and a loop handles
 * printing, help and quitting until the covered screen is put back.
 */
#include "analysis/Statistics.h"

#include <cmath>
#include <string>

#include "core/Failures.h"
#include "core/Program.h"
#include "help/Help.h"
#include "kit/Button.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "printing/ReportPrinter.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

constexpr Button kPrintButton{24, 38, 18, "Print"};

}  // namespace

StatisticsLayout StatisticsLayoutFor(int smallestNumber, int largestNumber) {
    // Seven columns of largest / 7 rows hold 1 to largest; a game that starts
    // at 0 has one number more, so the rows come from the count of numbers
    // (0 to 49 takes 8 rows) and every number stays inside the box.
    int count = largestNumber - smallestNumber + 1;
    int rows = (std::max(largestNumber, count) + 6) / 7;
    // Five rows beyond the table: two borders, the title, a blank row and the notice line. For 1
    // to 49 that gives 7 rows, height 12 and top 7; for 0 to 49 it gives 8, 13 and 6.5, which
    // rounds to 6.
    int height = rows + 5;
    int top = static_cast<int>(std::nearbyint(13.0 - height / 2.0));  // halves to even
    return {rows, top, height};
}

void CountOccurrences(Program& p) {
    p.numberOccurrences.fill(0);
    bool filteredView = FilteredViewShown(p.filtered);
    for (int i = 1; i <= p.store.viewCount; ++i) {
        // In a filtered view position i leads to a ticket number through entries; otherwise it is
        // the ticket number itself.
        int t = filteredView ? p.filtered.entries[i] : i;
        for (int pos = 1; pos <= p.game().pickSize; ++pos) {
            int n = p.store.At(t, pos);
            // Numbers outside 0 to 99 are skipped, and one that a ticket holds twice counts twice.
            if (n >= 0 && n <= 99) ++p.numberOccurrences[n];
        }
    }
}

void ShowStatistics(Program& p) {
    const ColorScheme& c = p.kit.scheme;
    const GameDefinition& g = p.game();
    StatisticsLayout layout = StatisticsLayoutFor(g.smallestNumber, g.largestNumber);
    CellBuffer saved;
    SaveBlock(p.kit, 3, 2, 25, 78, saved);
    ClearBlock(p.kit, kTicketMenuAreaAboveQuit, c.screenAttr);
    SetColor(p.kit, c.textFg, c.windowBg);
    DrawBox(p.kit, layout.boxTop, 6, 69, layout.boxHeight, 2, 1);
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, layout.boxTop + 1,
                  std::string("OCCURRENCES OF ") +
                      (FilteredViewShown(p.filtered) ? "FILTERED" : "ALL") + " TICKET NUMBERS ");

    CountOccurrences(p);
    int firstRow = layout.boxTop + 3;
    int row = firstRow;
    int col = 10;
    for (int n = g.smallestNumber; n <= g.largestNumber; ++n) {
        SetColor(p.kit, c.textFg, c.windowBg);
        PrintAt(p.kit, row, col, FormatUsing(NumberText(n), "##") + ".");
        int count = p.numberOccurrences[n];
        SetColor(p.kit, count == 0 ? 0 : c.countFg, c.windowBg);
        PrintAt(p.kit, row, col + 3, FormatUsing(NumberText(count), "####"));
        // A full column sends the next number to the top row, 9 columns to the right: with 7 rows,
        // 8 stands beside 1 at column 19.
        if (++row == firstRow + layout.rowsPerColumn) {
            row = firstRow;
            col += 9;
        }
    }
    DrawButton(p.kit, kPrintButton, c.screenBg);

    int belowTable = layout.boxTop + layout.rowsPerColumn + 3;
    for (;;) {
        SetColor(p.kit, c.textFg, c.windowBg);
        // Blanks out the printing notice once the report is done or has failed.
        PrintCentered(p.kit, belowTable, std::string(30, ' '));
        int event = WaitForKeyOrClick(p.kit);
        bool click = IsClick(event);
        if (Presses(p.kit, kPrintButton, event)) {
            ShowBusyNotice(p.kit, belowTable, "... Printing ... ", true);
            try {
                PrintReport(p);
            } catch (const Failure& f) {
                // The window stays; its loop goes on after the message.
                HandleFailureHere(p, f);
            }
        } else if (IsHelpRequest(p.kit, event)) {
            ShowHelp(p, p.helpTopic);
        } else if (Presses(p.kit, kTicketsQuitButton, event)) {
            break;
        } else if (!click) {
            PlaySound(p.kit, SoundEffect::Refused);
        }
    }
    RestoreBlock(p.kit, 3, 2, 25, 78, saved);
}

std::span<const Button> StatisticsButtons() {
    return {&kPrintButton, 1};
}
