/*
 * Judges the tickets of a LOG file against the possible draws of a game and writes the figures as
 * text, one a line. ReportPossibleDraws fills the Program step by step with the game, the win rule
 * and the tickets, PossibleDrawRequestFor copies them into a request, and PossibleDrawReport turns
 * the judged result into lines. When the result is estimated, the margins held as shares are
 * scaled up to draws and printed beside the figures.
 */
#include "analysis/DrawOdds.h"

#include <cmath>
#include <cstdio>

#include "analysis/CheckTickets.h"
#include "analysis/DrawCheck.h"
#include "core/Program.h"
#include "core/Settings.h"

namespace {

// 13983816 as 13,983,816.
std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits left is a multiple of three: 13983816 gets
        // one with 6 left and one with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::uint64_t Rounded(double value) {
    return value <= 0 ? 0 : static_cast<std::uint64_t>(std::llround(value));
}

// 53.654 as 53.7, 1234.56 as 1,234.6.
std::string OneDecimal(double value) {
    // Rounding to tenths before splitting lets the carry through: 9.96 gives 100 tenths and prints
    // 10.0.
    const std::uint64_t tenths = Rounded(value * 10);
    return Grouped(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Four decimals, or three significant digits for what they would show as nothing.
std::string PerDraw(double value) {
    int decimals = 4;
    // 0.000123456 has a log10 near -3.9, floored to -4, so 2 + 4 = 6 decimals print 0.000123. The
    // limit of 15 bounds the text for tiny values.
    if (value > 0 && value < 0.01)
        decimals = std::min(15, 2 - static_cast<int>(std::floor(std::log10(value))));
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Margin(const std::string& amount) {
    return " (estimated, 95 % margin " + amount + ")";
}

}  // namespace

PossibleDrawRequest PossibleDrawRequestFor(const Program& p) {
    PossibleDrawRequest r;
    r.game = p.game();
    r.rule = WinRuleOf(p.win);
    const int pick = r.game.pickSize;
    for (int t = 1; t <= p.store.viewCount; ++t) {
        std::vector<int> ticket;
        for (int i = 1; i <= pick; ++i)
            ticket.push_back(p.store.At(t, i));
        r.tickets.push_back(std::move(ticket));
    }
    return r;
}

std::string PossibleDrawReport(const PossibleDrawResult& r) {
    const bool e = r.estimated;
    const auto total = static_cast<double>(r.possibleDraws);
    const std::string of = " of " + std::to_string(r.pickSize);
    std::string out = "Possible draws: " + Grouped(r.possibleDraws) + "\n";

    const std::uint64_t winners = e ? Rounded(r.WinnerDraws()) : r.drawsWithWinner;
    out += "Draws with a winner: " + Grouped(winners);
    // With no winner among the judged draws the share is no basis for odds, so the part in
    // brackets is left out.
    if (r.drawsWithWinner > 0) out += " (1 in " + OneDecimal(1 / r.WinnerShare()) + ")";
    if (e) out += Margin(Grouped(Rounded(r.winnerShareMargin * total)));
    out += "\n";

    for (int d = r.pickSize; d >= 0; --d) {
        const auto i = static_cast<std::size_t>(d);
        out += "Best match " + std::to_string(d) + of + ": " +
               Grouped(e ? Rounded(r.BestMatchDraws(d)) : r.bestMatch[i]);
        if (e) out += Margin(Grouped(Rounded(r.bestMatchShareMargin[i] * total)));
        out += "\n";
    }

    out += "Guarantee: " + std::to_string(r.guarantee) + of;
    // A sample only shows how low the best match can go, not that it goes no lower.
    if (e) out += " (estimated, the least in " + Grouped(r.judgedDraws) + " random draws)";
    out += "\n";

    out += "Winning tickets per draw: " + PerDraw(r.WinningTicketsPerDraw());
    if (e) out += Margin(PerDraw(r.winningTicketsPerDrawMargin));
    out += "\n";
    return out;
}

DrawOddsOutcome ReportPossibleDraws(Program& p, const std::string& logName,
                                    const std::string& logBytes) {
    DrawOddsOutcome o;
    LoadSettings(p);
    // The early returns keep the initial status 2. The request below reads the game, the win rule
    // and the tickets from p, so it is made after all three are loaded.
    if (p.settings.settingsFileState == SettingsFileState::Unreadable) {
        o.error = std::string(kSettingsFileName) +
                  " cannot be read; start varnek here to set up the game";
        return o;
    }
    LoadWinRule(p);
    if (std::string why = TakeLogTickets(p, logName, logBytes); !why.empty()) {
        o.error = why;
        return o;
    }
    const PossibleDrawResult r = JudgePossibleDraws(PossibleDrawRequestFor(p));
    o.report = PossibleDrawReport(r);
    o.status = r.drawsWithWinner > 0 ? 0 : 1;
    return o;
}
