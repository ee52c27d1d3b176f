/*
 * Works out the odds of matching each count of numbers and shows them in a panel, for a single
 * ticket and, when there are tickets, for all of them together. OddsColumn does the arithmetic in
 * doubles and keeps the fractions; ShownOdds rounds down only when a value is printed. The screen
 * under the panel is saved first and put back at the end.
 */
#include "analysis/Odds.h"

#include <cmath>
#include <string>

#include "core/Program.h"
#include "help/Help.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "tickets/TicketPanel.h"

namespace {

// Exact for every game: C(99, 7) stays far below 2^53.
double Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    double r = 1;
    // Multiplying before dividing keeps r whole after each step, as it is then itself a binomial.
    // For Choose(49, 6) it runs 44, 990 and so on up to 13983816.
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return std::round(r);
}

void ShowColumn(Program& p, const std::vector<double>& odds, int headingCol, int labelCol,
                int oddsCol) {
    const ColorScheme& c = p.kit.scheme;
    // One text of 50 characters, cut into a heading of 25 and the line of 25 drawn beneath it;
    // changing either part's length shifts the cut.
    std::string rule = "To match    Odds are 1 in" + std::string(9, static_cast<char>(196)) +
                       "   " + std::string(13, static_cast<char>(196));
    SetColor(p.kit, c.textFg, c.windowBg);
    PrintAt(p.kit, 10, headingCol, rule.substr(0, 25));
    PrintAt(p.kit, 11, headingCol, rule.substr(rule.size() - 25));
    int pick = p.game().pickSize;
    for (size_t k = 0; k < odds.size(); ++k) {
        int row = 12 + static_cast<int>(k);
        PrintAt(p.kit, row, labelCol, NumText(pick - static_cast<int>(k)) + " Numbers");
        PrintAt(p.kit, row, oddsCol,
                FormatUsing(NumberText(ShownOdds(odds[k])), "##############,"));
    }
}

}  // namespace

std::vector<double> OddsColumn(const GameDefinition& game, double tickets) {
    int n = game.pickSize;
    int m = game.largestNumber;
    // Digit games draw with repeats and in order: every sequence is a ticket.
    double total = m <= 9 ? std::pow(10.0, n) : Choose(m, n);
    std::vector<double> odds{total / tickets};
    if (m <= 9) return odds;
    // The column ends at two matched numbers. For 6 of 49 and one ticket, k = 1 gives 13983816 /
    // (6 * 43), about 54200.8.
    for (int k = 1; n - k >= 2; ++k) {
        double value = 1;
        // A ticket cannot miss more numbers than the game leaves undrawn. Past that point Choose
        // would return 0 and the division would fail, so the value stays 1.
        if (k <= m - n) {
            double q = total / (Choose(n, n - k) * Choose(m - n, k) * tickets);
            // Matching fewer numbers is never harder than matching more.
            value = q > odds.back() ? 1 : q;
        }
        odds.push_back(value);
    }
    return odds;
}

long long ShownOdds(double odds) {
    long long whole = static_cast<long long>(std::floor(odds));
    return whole < 1 ? 1 : whole;
}

void ShowOdds(Program& p) {
    const ColorScheme& c = p.kit.scheme;
    CellBuffer saved;
    SaveBlock(p.kit, 6, 6, 25, 78, saved);
    ClearBlock(p.kit, kTicketMenuArea, c.screenAttr);
    SetColor(p.kit, c.textFg, c.windowBg);
    DrawBox(p.kit, 7, 6, 69, 14, 2, 1);

    int count = p.store.viewCount;
    SetColor(p.kit, c.titleFg, c.windowBg);
    PrintAt(p.kit, 8, 10, "Actual Lottery Odds:");
    if (count != 0)
        PrintAt(p.kit, 8, 46,
                "Odds with" + NumText(count) + " ticket" + (count > 1 ? "s" : "") + ":");
    PrintCentered(p.kit, 19, p.kit.continuePrompt);

    ShowColumn(p, OddsColumn(p.game(), 1), 10, 9, 20);
    // Skipped without tickets, since the total is divided by the count.
    if (count != 0) ShowColumn(p, OddsColumn(p.game(), count), 46, 45, 56);

    // A help request leaves the panel open; any other key or click closes it.
    for (;;) {
        int event = WaitForKeyOrClick(p.kit);
        if (!IsHelpRequest(p.kit, event)) break;
        ShowHelp(p, p.helpTopic);
    }
    RestoreBlock(p.kit, 6, 6, 25, 78, saved);
}
