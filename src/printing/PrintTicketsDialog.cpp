/*
 * Asks in a box over the screen whether to print, prints on Yes and puts the screen back.
 * PrintTicketsDialog repeats DrawQuestion and AskAndPrint until the latter returns true, so a
 * printer failure leads back to the question, while No, a finished list and a list stopped with
 * Esc all leave.
 */
#include "printing/PrintTicketsDialog.h"

#include <string>

#include "core/Failures.h"
#include "core/Program.h"
#include "kit/Button.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "printing/ReportPrinter.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

constexpr YesNoButton kYesNo{14, 36};

// Redraws the whole inside of the box each round, because AskAndPrint clears it before printing.
void DrawQuestion(Program& p) {
    const ColorScheme& c = p.kit.scheme;
    ClearBlock(p.kit, 11, 18, 16, 61, c.windowAttr);
    SetColor(p.kit, c.textFg, c.windowBg);
    PrintCentered(p.kit, 16, "Make sure your printer is Ready");
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintCentered(p.kit, 12,
                  std::string("Print All ") +
                      (FilteredViewShown(p.filtered) ? "FILTERED" : "Logged") + " Tickets?");
    DrawButton(p.kit, kYesNo.Drawn(), c.windowBg);
}

// True when the list was printed or the user said No; false after a printer
// failure, when the question comes again.
bool AskAndPrint(Program& p) {
    // Esc is No; other keys and clicks browse the tickets to be printed.
    const Answer answer =
        AskYesNo(p.kit, kYesNo, p.kit.scheme.windowBg, {.drawn = true, .otherEvent = [&p](int) {
                                                            BrowseLoggedTickets(p);
                                                            // An empty optional is no answer, so the question
                                                            // stays open after browsing.
                                                            return std::optional<Answer>();
                                                        }});
    if (answer == Answer::No) return true;
    ClearBlock(p.kit, 11, 18, 16, 61, p.kit.scheme.windowAttr);
    ShowBusyNotice(p.kit, 14, "... Printing ... ", true);
    try {
        // Each Yes starts a new report from its heading, so a retry repeats pages that came out
        // before the failure.
        PrintReport(p);
        return true;
    } catch (const Failure& f) {
        HandleFailureHere(p, f);
        return false;
    }
}

}  // namespace

void PrintTicketsDialog(Program& p) {
    const ColorScheme& c = p.kit.scheme;
    ClearBlock(p.kit, kTicketMenuArea, c.screenAttr);
    CellBuffer under;
    // Saved before the box is drawn, so that restoring the same corners takes the box away.
    SaveBlock(p.kit, 4, 6, 25, 76, under);
    SetColor(p.kit, c.textFg, c.windowBg);
    DrawBox(p.kit, 10, 17, 46, 8, 2, 1);
    do {
        DrawQuestion(p);
    } while (!AskAndPrint(p));
    RestoreBlock(p.kit, 4, 6, 25, 76, under);
}
