/*
 * Prints three reports on the draw history, each built the same way: a local PrintStream takes the
 * banner, a centred title and the body rows, then a form feed, and Finish sends it off. The
 * callers hand over finished results, so nothing is counted here. Two of the reports break their
 * pages by pageLine; the table of drawn numbers leaves its rows to PrintOccurrenceRows and stays
 * on one page.
 */
#include "printing/DrawReports.h"

#include "analysis/DrawHistory.h"
#include "analysis/DrawOdds.h"
#include "analysis/PossibleDraws.h"
#include "core/Program.h"
#include "kit/FormatUsing.h"
#include "kit/Screen.h"
#include "printing/PrintStream.h"
#include "printing/ReportPrinter.h"

void PrintEveryDrawReport(Program& p, const EveryDrawSummary& s, const std::string& logFileName,
                          int bonusCount) {
    PrintStream out(p);
    out.Heading();
    out.Centred(Digits(s.drawsWithWinner) + " Winning Draw(s) of " + Digits(s.drawsChecked) +
                " for File: " + logFileName);
    out.EndLine();
    out.Line(" (Draw Date)   [Winners]   [ Best Match ]");
    out.EndLine();
    out.pageLine = 12;

    for (const DrawOutcome& d : s.perDraw) {
        if (d.winners == 0) continue;
        // Tested after the skip and before the row, so a page breaks only when another winning
        // draw follows.
        if (out.PageFull()) out.NewPage(true);
        // The winners end under the "s" of [Winners], the match under its heading.
        std::string entry = " " + IsoDate(d.date) + "        " +
                            FormatUsing(NumberText(d.winners), "####") + "    [ " +
                            Digits(d.best.matchCount);
        if (bonusCount > 0) entry += " + " + Digits(d.best.bonusMatchCount) + " Bonus";
        entry += " ]";
        out.Put(entry);
        out.EndBodyLine();
    }
    // As the winners report, its closing form feed pauses a LASER printer too.
    out.NewPage(true);
    out.Finish();
}

void PrintDrawnNumbers(Program& p, const DrawnNumberCounts& counts, int storedDraws) {
    PrintStream out(p);
    out.Heading();
    const Settings& st = p.settings;
    std::string title = Digits(counts.drawsCounted);
    if (counts.drawsCounted < storedDraws) title = "Last " + title + " of " + Digits(storedDraws);
    // Singular only when the one stored draw is the one counted; 1 of 200 gives "Last 1 of 200
    // Draws".
    title += std::string(storedDraws == 1 && counts.drawsCounted == 1 ? " Draw" : " Draws") +
             " for " + st.pickText + " /" + st.largestText;
    out.Centred(title);
    out.EndLine();
    out.Line(" [Times Each Lottery Number Was Drawn]");
    out.EndLine();
    out.pageLine = 12;
    PrintOccurrenceRows(out, p.game(), counts.drawn);
    out.NewPage(false);
    out.Finish();
}

void PrintPossibleDrawReport(Program& p, const PossibleDrawResult& result,
                             const std::string& logFileName) {
    PrintStream out(p);
    out.Heading();
    out.Centred((result.estimated ? "Estimated Over Random Draws" : "Every Possible Draw") +
                std::string(" for File: ") + logFileName);
    out.EndLine();
    out.EndLine();
    out.pageLine = 12;
    const std::string report = PossibleDrawReport(result);
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        if (out.PageFull()) out.NewPage(true);
        out.Put(" " + report.substr(start, end - start));
        out.EndBodyLine();
        // Without a final newline the last line ends the loop here; with one, start reaches the
        // size and no empty row is added.
        start = end == std::string::npos ? report.size() : end + 1;
    }
    out.NewPage(false);
    out.Finish();
}
