/*
 * Prints the ticket list, the occurrences and the winners, with PrintReport choosing among them
 * from the active screen and ticket action. Each report owns a PrintStream for its duration:
 * heading first, then pageLine set to the line the body starts on, then rows that EndBodyLine
 * counts, or uncounted rows where the table fits one page. The data comes ready from Program; the
 * tickets, counters and winner records must be filled in before the call.
 */
#include "printing/ReportPrinter.h"

#include <algorithm>
#include <string>

#include "core/Program.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "printing/PrintStream.h"
#include "tickets/TicketFilter.h"

namespace {

// Position 80 ends the first page: 8 blocks under the heading.
constexpr int kFirstPageLastPosition = 80;

std::string Two(int n) {
    return FormatUsing(NumberText(n), "##");
}

// "25 Logged Tickets for TIX 6 /49"
std::string TitleLine(const Program& p) {
    const Settings& st = p.settings;
    return Digits(p.store.viewCount) + " " +
           (FilteredViewShown(p.filtered) ? "Filtered" : "Logged") + " Tickets for " +
           st.logBaseName + " " + st.pickText + " /" + st.largestText;
}

// Turns a place in the view, counted from 1, into the ticket's number in the store. With filter
// entries 3 and 17, position 2 gives 17, so a filtered list keeps the logged ticket numbers.
int TicketAtPosition(const Program& p, int position) {
    return FilteredViewShown(p.filtered) ? p.filtered.entries[position] : position;
}

// " (7)   3  11  17  25  32  40  [128]"
void PutTicketEntry(PrintStream& out, const Program& p, int t) {
    std::string entry = " (" + Digits(t) + ") ";
    // Gives tickets 1 to 99 the same width; from 100 on an entry is one column wider, which
    // PrintTicketList takes off its gap.
    if (t < 10) entry += ' ';
    int sum = 0;
    for (int k = 1; k <= p.game().pickSize; ++k) {
        const int n = p.store.At(t, k);
        sum += n;
        entry += Two(n) + "  ";
    }
    entry += "[" + FormatUsing(NumberText(sum), "###") + "]";
    out.Put(entry);
}

}  // namespace

// The winnings screen is tested first, so it prints the winners whatever ticketAction holds.
void PrintReport(Program& p) {
    if (p.screenContext == ScreenContext::Winnings)
        PrintWinners(p);
    else if (p.ticketAction == TicketAction::Statistics)
        PrintOccurrences(p);
    else
        PrintTicketList(p);
}

void PrintTicketList(Program& p) {
    PrintStream out(p);
    out.Heading();
    out.Centred(TitleLine(p));
    out.EndLine();
    out.Line(" (Ticket Number)  [Sum of Numbers]");
    out.EndLine();
    out.pageLine = 12;

    const int count = p.store.viewCount;
    const int pick = p.game().pickSize;
    // A block's first five tickets go down the left and the next five down the right. With 17
    // tickets the second block pairs 11 with 16 and 12 with 17, then prints 13 to 15 alone.
    for (int first = 1; first <= count; first += 10) {
        for (int line = 0; line < 5 && first + line <= count; ++line) {
            const int left = first + line;
            const int leftTicket = TicketAtPosition(p, left);
            PutTicketEntry(out, p, leftTicket);
            // For pick 6, ticket 7 takes 35 columns and gets 6 blanks, ticket 107 takes 36 and
            // gets 5; both make 41.
            if (left + 5 <= count) {
                // The right entry starts at column 42.
                out.PutBlanks(29 - 4 * pick + (leftTicket < 100 ? 1 : 0));
                PutTicketEntry(out, p, TicketAtPosition(p, left + 5));
            }
            out.EndBodyLine();

            const bool blockDone = line == 4 || left == count;
            const bool more = !blockDone || first + 10 <= count;
            // The blank between blocks counts as a line too, and is left out at the foot of the
            // page and after the last block.
            if (blockDone && more && out.pageLine < kLastPageLine) {
                out.EndLine();
                ++out.pageLine;
            }
            const bool firstPageDone = blockDone && first + 9 == kFirstPageLastPosition;
            if (more && (firstPageDone || out.PageFull())) out.NewPage(true);
            if (PollKey(p.kit) == key::kEsc) {
                // Stopped: what is printed goes out as it stands.
                out.Finish();
                return;
            }
        }
    }
    out.NewPage(false);
    // Needed on every way out, since the stream does not send its gathered text when it is
    // destroyed.
    out.Finish();
}

void PrintOccurrences(Program& p) {
    PrintStream out(p);
    out.Heading();
    out.Centred(TitleLine(p));
    out.EndLine();
    out.Line(" [Occurrences of Each Lottery Number]");
    out.EndLine();
    out.pageLine = 12;

    PrintOccurrenceRows(out, p.game(), p.numberOccurrences);
    out.NewPage(false);
    out.Finish();
}

void PrintOccurrenceRows(PrintStream& out, const GameDefinition& g,
                         const std::array<int, 100>& counts) {
    // Rows of 33 for games from 1 (1, 34, 67); a game from 0 has one number
    // more, so its 34 rows step by 34 and every number is printed once.
    const int step = g.smallestNumber == 0 ? 34 : 33;
    const int lastRow = std::min(33, g.largestNumber);
    for (int r = g.smallestNumber; r <= lastRow; ++r) {
        for (int n = r; n <= g.largestNumber; n += step) {
            out.Put(" " + Two(n) + ". [" + FormatUsing(NumberText(counts[n]), "####") + "]");
            // An entry is 11 columns wide, so with this gap the columns start at 1, 27 and 53.
            if (n + step <= g.largestNumber) out.PutBlanks(15);
        }
        out.EndLine();
    }
}

void PrintWinners(Program& p) {
    const WinningState& w = p.win;
    const int pick = p.game().pickSize;
    PrintStream out(p);
    out.Heading();
    out.Centred(Digits(w.winnerCount) + " Winning Ticket(s) in File: " + w.logFileName);
    out.EndLine();
    std::string numbers = " Winning Numbers : ";
    // The bonus numbers follow the drawn ones in the same array, which is read from index 1.
    for (int k = 1; k <= pick + w.bonusCount; ++k)
        numbers += NumText(w.winningNumbers[k]) + " ";
    out.Line(numbers);
    out.Line(" (Ticket Number)  [ Matched Numbers ]");
    out.EndLine();
    out.pageLine = 13;

    for (int t = 1; t <= p.store.viewCount; ++t) {
        const int record = w.winnerRecords[t];
        if (record == 0) continue;
        if (out.PageFull()) out.NewPage(true);
        std::string entry = " (" + Digits(t) + ") ";
        if (t < 100) entry += ' ';
        if (t < 10) entry += ' ';
        for (int k = 1; k <= pick; ++k)
            entry += Two(p.store.At(t, k)) + "  ";
        // A record holds the matches in its tens and the bonus matches in its units: 41 prints as
        // 4 + 1 Bonus, and 0 means the ticket did not win.
        entry += " [ " + Digits(record / 10);
        if (w.bonusCount > 0) entry += " + " + Digits(record % 10) + " Bonus";
        entry += " ]";
        out.Put(entry);
        out.EndBodyLine();
    }
    // The winners' closing form feed pauses a LASER printer too.
    out.NewPage(true);
    out.Finish();
}
