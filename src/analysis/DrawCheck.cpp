/*
 * Runs the ticket check for use without a screen and hands back a report, an error line and a
 * status. Both checks take the same order: settings, win rule, input, judging. Each step needs the
 * one before it, as the game picks the rule, the rule's bonus count fixes how many numbers a draw
 * needs, and the pick size decides how the LOG image is decoded. The helpers that take input
 * return a message, empty when all went well, and Bad turns it into an outcome. CheckDraw judges
 * the tickets itself; CheckEveryStoredDraw leaves that to CheckEveryDraw and words its summary.
 */
#include "analysis/DrawCheck.h"

#include <algorithm>
#include <array>
#include <span>

#include "analysis/CheckTickets.h"
#include "analysis/DrawHistory.h"
#include "analysis/Draws.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "tickets/LogFile.h"

namespace {

DrawCheckOutcome Bad(const std::string& message) {
    // The status keeps its initial 2, the value for bad input.
    DrawCheckOutcome o;
    o.error = message;
    return o;
}

std::string GameText(const GameDefinition& g) {
    return "Pick " + std::to_string(g.pickSize) + " of " + std::to_string(g.smallestNumber) +
           " to " + std::to_string(g.largestNumber);
}

// "number 3", or "bonus number 1" past the pick size.
std::string PlaceText(int place, int pick) {
    return place <= pick ? "number " + std::to_string(place)
                         : "bonus number " + std::to_string(place - pick);
}

// Takes the typed numbers into the draw; an empty text when they are good.
std::string TakeDraw(Program& p, const std::vector<std::string>& numbers) {
    const GameDefinition& g = p.game();
    WinningState& w = p.win;
    const int pick = g.pickSize;
    const int wanted = pick + w.bonusCount;
    // Checked before the loop below, which reads numbers by place up to wanted.
    if (static_cast<int>(numbers.size()) != wanted) {
        std::string need = GameText(g) + " needs " + std::to_string(wanted) + " numbers";
        if (w.bonusCount > 0)
            need += " (" + std::to_string(pick) + " drawn, then " + std::to_string(w.bonusCount) +
                    " bonus)";
        return need + ", not " + std::to_string(numbers.size());
    }
    // Digit games draw with repeats; in the others a number is drawn once.
    const bool repeatsAllowed = IsUnsortedGame(g);
    for (int k = 1; k <= wanted; ++k) {
        const std::string& text = numbers[static_cast<std::size_t>(k - 1)];
        const std::string where = PlaceText(k, pick);
        // Three digits at most keep std::stoi from overflowing, and digits alone keep out signs
        // and blanks. "007" passes as 7.
        if (text.empty() || text.size() > 3 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "\"" + text + "\" (" + where + ") is not a number";
        const int value = std::stoi(text);
        if (value < g.smallestNumber || value > g.largestNumber)
            return text + " (" + where + ") is outside " + std::to_string(g.smallestNumber) +
                   " to " + std::to_string(g.largestNumber);
        // Slots below k were filled by this call, so no number of an earlier draw is compared.
        // Bonus numbers are held against the drawn ones too.
        for (int j = 1; j < k && !repeatsAllowed; ++j)
            if (w.winningNumbers[j] == value)
                return text + " (" + where + ") repeats " + PlaceText(j, pick);
        w.winningNumbers[k] = value;
    }
    return {};
}

}  // namespace

std::string TakeLogTickets(Program& p, const std::string& logName, const std::string& bytes) {
    const GameDefinition& g = p.game();
    const std::string notOurs = logName + " is not a LOG file of " + GameText(g);
    // The length word tells which pick size wrote the file.
    if (bytes.size() >= 7 && static_cast<unsigned char>(bytes[0]) == 0xFD) {
        // The length is stored low byte first: 0xE0 0x2E reads as 0x2EE0, or 12000, and 12000 /
        // 2000 is Pick 6. The casts keep bytes above 127 from turning negative.
        const int length =
            static_cast<unsigned char>(bytes[5]) | static_cast<unsigned char>(bytes[6]) << 8;
        // Serves only for a clearer message about a file of another pick size; everything else is
        // left to DecodeLogFile.
        if (length % 2000 == 0 && length / 2000 >= 3 && length / 2000 <= 7 &&
            length / 2000 != g.pickSize)
            return notOurs + ": it holds Pick " + std::to_string(length / 2000) + " tickets";
    }
    try {
        // When decoding throws, viewCount is not assigned. Any Failure gives the same plain
        // message.
        p.store.viewCount = DecodeLogFile(bytes, logName, g.pickSize, p.store);
    } catch (const Failure&) {
        return notOurs;
    }
    p.store.loggedCount = p.store.viewCount;
    // A number outside the game's range refuses the whole file, but the decoded tickets are
    // already in the store by then; both checks return on the message before they use them.
    for (int t = 1; t <= p.store.viewCount; ++t)
        for (int i = 1; i <= g.pickSize; ++i) {
            const int n = p.store.At(t, i);
            if (n < g.smallestNumber || n > g.largestNumber)
                return notOurs + ": ticket " + std::to_string(t) + " holds " + std::to_string(n);
        }
    return {};
}

namespace {

// Gives "4 of 6 + 1 bonus", or just "4 of 6" when the rule has no bonus numbers.
std::string MatchText(const WinningState& w, const MatchCounts& m, int pick) {
    std::string text = std::to_string(m.matchCount) + " of " + std::to_string(pick);
    if (w.bonusCount > 0) text += " + " + std::to_string(m.bonusMatchCount) + " bonus";
    return text;
}

}  // namespace

DrawCheckOutcome CheckDraw(Program& p, const std::string& logName, const std::string& logBytes,
                           const std::vector<std::string>& numbers) {
    LoadSettings(p);
    if (p.settings.settingsFileState == SettingsFileState::Unreadable)
        return Bad(std::string(kSettingsFileName) +
                   " cannot be read; start varnek here to set up the game");
    LoadWinRule(p);
    if (std::string why = TakeDraw(p, numbers); !why.empty()) return Bad(why);
    if (std::string why = TakeLogTickets(p, logName, logBytes); !why.empty()) return Bad(why);

    WinningState& w = p.win;
    const int pick = p.game().pickSize;
    w.matchHistogram.fill(0);
    w.winnerCount = 0;
    DrawCheckOutcome o;
    for (int t = 1; t <= p.store.viewCount; ++t) {
        // The store counts tickets and places from 1, this copy from 0; its seven entries are room
        // for the largest pick.
        std::array<int, 7> ticket{};
        for (int i = 1; i <= pick; ++i)
            ticket[static_cast<std::size_t>(i - 1)] = p.store.At(t, i);
        const MatchCounts m = CountMatches(w, std::span<const int>(ticket.data(), pick));
        // Counted before losers are skipped, so the summary covers each ticket and its figures add
        // up to viewCount.
        ++w.matchHistogram[static_cast<std::size_t>(std::min(m.matchCount, pick))];
        if (!IsWinningMatch(w, m)) continue;
        ++w.winnerCount;
        o.report += "Ticket " + std::to_string(t) + ":";
        for (int i = 0; i < pick; ++i)
            o.report += " " + std::to_string(ticket[static_cast<std::size_t>(i)]);
        o.report += " matches " + MatchText(w, m, pick) + "\n";
    }

    o.report += "All Ticket Matches:";
    for (int d = 0; d <= pick; ++d)
        o.report += (d > 0 ? ", " : " ") + std::to_string(d) + " of " + std::to_string(pick) +
                    ": " + std::to_string(w.matchHistogram[static_cast<std::size_t>(d)]);
    o.report += "\n";
    if (w.winnerCount > 0) {
        o.report += std::to_string(w.winnerCount) + " Total Winning Ticket" +
                    (w.winnerCount > 1 ? "s" : "") + "\n";
        o.status = 0;
    } else {
        o.report += "Sorry - No Winning Tickets\n";
        o.status = 1;
    }
    return o;
}

DrawCheckOutcome CheckEveryStoredDraw(Program& p, const std::string& logName,
                                      const std::string& logBytes) {
    LoadSettings(p);
    if (p.settings.settingsFileState == SettingsFileState::Unreadable)
        return Bad(std::string(kSettingsFileName) +
                   " cannot be read; start varnek here to set up the game");
    LoadWinRule(p);
    if (std::string why = TakeLogTickets(p, logName, logBytes); !why.empty()) return Bad(why);
    DrawsFile file;
    try {
        file = LoadDrawsFile(p.os.files, p.game());
    } catch (const Failure& f) {
        return Bad("cannot read " + f.fileName + ": " + FailureWords(f.number));
    }
    // The list goes in newest first, because CheckEveryDraw lets the earlier entry win a tie.
    const std::vector<Draw> draws = DrawListNewestFirst(file);
    const WinningState& w = p.win;
    const int pick = p.game().pickSize;
    const EveryDrawSummary s =
        CheckEveryDraw(p.game(), WinRuleOf(w), p.store, p.store.viewCount, draws);

    DrawCheckOutcome o;
    // Draws without a winner get no line but still count in the totals below.
    for (const DrawOutcome& d : s.perDraw) {
        if (d.winners == 0) continue;
        o.report += IsoDate(d.date) + ": " + std::to_string(d.winners) + " winning ticket" +
                    (d.winners > 1 ? "s" : "") + ", best " + MatchText(w, d.best, pick) + "\n";
    }
    o.report += "Draws checked: " + std::to_string(s.drawsChecked) + "\n";
    o.report += "Draws with a winner: " + std::to_string(s.drawsWithWinner) + "\n";
    // Negative when there is nothing to choose from, as with no tickets or no draws.
    if (s.bestDraw >= 0) {
        const DrawOutcome& best = s.perDraw[static_cast<std::size_t>(s.bestDraw)];
        o.report +=
            "Best draw: " + IsoDate(best.date) + ", " + MatchText(w, best.best, pick) + "\n";
    }
    o.report += "Best Ticket Matches:";
    // Each draw counts once here, by its best ticket, whereas CheckDraw's list counts tickets.
    for (int d = 0; d <= pick; ++d)
        o.report += (d > 0 ? ", " : " ") + std::to_string(d) + " of " + std::to_string(pick) +
                    ": " + std::to_string(s.bestMatchDraws[static_cast<std::size_t>(d)]);
    o.report += "\n";
    // Sums over draws: one ticket that wins in three draws counts three times.
    if (s.winningTickets > 0) {
        o.report += std::to_string(s.winningTickets) + " Total Winning Ticket" +
                    (s.winningTickets > 1 ? "s" : "") + "\n";
        o.status = 0;
    } else {
        o.report += "Sorry - No Winning Tickets\n";
        o.status = 1;
    }
    // These notes go along with the finished report and leave its status as it is; an empty draws
    // file has already got 1, since no ticket won.
    if (file.drawCount == 0)
        o.error = "no draws are stored in " + file.fileName;
    else if (file.unreadableCount > 0)
        o.error = file.fileName + ": " + std::to_string(file.unreadableCount) +
                  (file.unreadableCount == 1 ? " line cannot be read" : " lines cannot be read");
    return o;
}

std::string FailureWords(int number) {
    switch (number) {
        case failure::kFileNotFound:
            return "no such file";
        case failure::kBadFileMode:
            return "not a plain file";
        case failure::kDeviceIo:
            return "a device error";
        case failure::kDiskFull:
            return "the disk is full";
        case failure::kBadFileName:
            return "a bad file name";
        case failure::kTooManyFiles:
            return "too many open files";
        case failure::kPermissionDenied:
            return "the disk is write protected";
        case failure::kDiskNotReady:
            return "the disk is not ready";
        case failure::kPathNotFound:
            return "no such folder";
        default:
            // Other numbers are still reported, by their value.
            return "failure " + std::to_string(number);
    }
}
