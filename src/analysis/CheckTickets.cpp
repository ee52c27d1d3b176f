/*
 * Judges the stored tickets against the winning numbers in p.win and paints the results on the
 * winnings screen. MatchTicket does the judging for browsing, the speed search and Check All
 * alike: the caller sets store.viewCursor, and the verdict comes back in matchCount,
 * bonusMatchCount and isWinner of p.win. LoadWinRule has to run before any of them, because its
 * bonus count decides how many winning numbers are read and how tall the match box is. Check All
 * gathers the verdicts into winnerCount, winnerRecords and matchHistogram, and a winnerCount above
 * zero also marks results that can be printed again.
 */
#include "analysis/CheckTickets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/Failures.h"
#include "core/Program.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/Button.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "printing/ReportPrinter.h"

namespace {

// Drawn 9 wide; a click elsewhere than on Yes answers No.
constexpr YesNoButton kPrintWinners{15, 35, 9};
constexpr int kScrollTop = 12, kScrollLeft = 61;

// Column of a ticket's first number on row 14 and the step between numbers.
int TicketColumn(int pickSize, int place) {
    // Indexed by pick size, with 3 as the smallest in use. Pick 7 steps by 5 so that its last
    // number lands on 25 + 6 * 5 = 55, the same column as the last of Pick 6, 25 + 5 * 6.
    static constexpr std::array<int, 8> kFirst{0, 0, 0, 34, 31, 28, 25, 25};
    int step = pickSize == 7 ? 5 : 6;
    return kFirst[pickSize] + (place - 1) * step;
}

// Column of the first summary box, so that the row of boxes is centred.
int SummaryColumn(int pickSize) {
    static constexpr std::array<int, 8> kFirst{0, 0, 0, 24, 19, 14, 10, 6};
    return kFirst[pickSize];
}

void ClearMessageRows(Program& p) {
    ClearBlock(p.kit, 23, 2, 24, 79, p.kit.scheme.screenAttr);
}

void ShowContinuePrompt(Program& p) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 24, p.kit.continuePrompt);
    WaitForKeyOrClick(p.kit);
}

void ReportNoWinners(Program& p) {
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 23, "Sorry - No Winning Tickets");
    PlaySound(p.kit, SoundEffect::NoWin);
    ShowContinuePrompt(p);
}

// No still runs the check and only leaves out the printing; Cancel skips both.
enum class CheckAnswer { Yes, No, Cancel };

// The "CHECK ALL TICKETS" question; the screen under it is restored after.
CheckAnswer AskCheckAll(Program& p) {
    CellBuffer under;
    SaveBlock(p.kit, 10, 17, 18, 65, under);
    DrawDialog(p.kit, 10, 17, 47, 8, 11, "CHECK ALL TICKETS");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 13, "Send Winning tickets to the printer?");
    // No is also Enter and any click; Esc and Q leave Check All.
    const ScopedHelpTopic help(p, HelpTopic::Winnings);
    const Answer answer = AskYesNo(p.kit, kPrintWinners, p.kit.scheme.windowBg,
                                   {.onEsc = Answer::Cancel,
                                    .onEnter = Answer::No,
                                    .defaultLetter = 'N',
                                    .otherEvent = [&p](int ev) -> std::optional<Answer> {
                                        if (IsClick(ev)) return Answer::No;
                                        if (ev == 'Q' || ev == 'q') return Answer::Cancel;
                                        PlaySound(p.kit, SoundEffect::Refused);
                                        return std::nullopt;
                                    }});
    RestoreBlock(p.kit, 10, 17, 18, 65, under);
    if (answer == Answer::Yes) return CheckAnswer::Yes;
    return answer == Answer::No ? CheckAnswer::No : CheckAnswer::Cancel;
}

void DrawSummary(Program& p) {
    int pick = p.game().pickSize;
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 17, "All Ticket Matches");
    int x = SummaryColumn(pick);
    for (int d = 0; d <= pick; ++d, x += 9) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        DrawBox(p.kit, 18, x, 6, 3, 1, 0);
        PrintAt(p.kit, 21, x - 1, NumText(d) + " of" + NumText(pick));
        SetColor(p.kit, p.kit.scheme.countFg, p.kit.scheme.screenBg);
        PrintAt(p.kit, 19, x + 1, FormatUsing(NumberText(p.win.matchHistogram[d]), "####"));
    }
}

// Judges every ticket and shows the summary; false when Esc stopped it.
bool CheckEveryTicket(Program& p) {
    WinningState& w = p.win;
    TicketStore& s = p.store;
    w.winnerCount = 0;
    w.matchHistogram.fill(0);
    std::fill(w.winnerRecords.begin(), w.winnerRecords.end(), 0);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 23, "Checking All Tickets");

    int pick = p.game().pickSize;
    for (int t = 1; t <= s.viewCount; ++t) {
        if (PollKey(p.kit) == key::kEsc) {
            // A count left standing would pass for a finished check, and the next Yes would print
            // it without judging the rest.
            w.winnerCount = 0;
            // Before the first ticket the ticket shown before the check stays.
            if (t > 1) s.viewCursor = t - 1;
            return false;
        }
        s.viewCursor = t;
        MatchTicket(p);
        // Repeated typed numbers can count past the pick size; such tickets
        // join the last box.
        ++w.matchHistogram[std::min(w.matchCount, pick)];
        if (w.isWinner) {
            ++w.winnerCount;
            // Both counts go into one number: 4 matches and 1 bonus match become 41.
            w.winnerRecords[t] = 10 * w.matchCount + w.bonusMatchCount;
        }
    }

    if (s.viewCount > 0) s.viewCursor = s.viewCount;
    DrawSummary(p);
    return true;
}

// One Check All from its question to its result line.
void CheckAllOnce(Program& p) {
    ClearMessageRows(p);
    CheckAnswer answer = AskCheckAll(p);
    if (answer == CheckAnswer::Cancel) return;
    WinningState& w = p.win;
    const bool print = answer == CheckAnswer::Yes;
    // Results still kept from the last check are printed again unchecked.
    if (!(print && w.winnerCount > 0) && !CheckEveryTicket(p)) return;

    if (print && w.winnerCount > 0) {
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
        PrintCentered(p.kit, 23, "Printing Winning Tickets");
        PresentScreen(p.kit);
        PrintReport(p);
        // The notice is longer than a result such as "1 Total Winning Ticket", 24 characters
        // against 22, so its ends would show beside the centred line.
        ClearMessageRows(p);
    }
    if (w.winnerCount > 0) {
        SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
        std::string line = Digits(w.winnerCount) + " Total Winning Ticket";
        if (w.winnerCount > 1) line += "s";
        PrintCentered(p.kit, 23, line);
        PlaySound(p.kit, SoundEffect::Success);
        ShowContinuePrompt(p);
    } else {
        ReportNoWinners(p);
    }
}

}  // namespace

// The settings file does not check the rule, so the bonus count is held to
// the two places the screen has.
void LoadWinRule(Program& p) {
    // The rule is read by position: "5243" gives 5 matches to win, 2 bonus numbers, 4 matches with
    // one bonus and 3 with two.
    const std::string& rule = p.settings.winRules[p.game().pickSize];
    // A missing or non-digit character counts as 0, so a short text is no error. The cast is
    // needed because std::isdigit is undefined for a negative char.
    auto digit = [&rule](size_t i) {
        return i < rule.size() && std::isdigit(static_cast<unsigned char>(rule[i])) ? rule[i] - '0'
                                                                                    : 0;
    };
    p.win.winMatches = digit(0);
    p.win.bonusCount = std::min(digit(1), 2);
    p.win.winMatchesWithOneBonus = digit(2);
    p.win.winMatchesWithTwoBonus = digit(3);
}

// The pick size is taken from the ticket's length, so callers pass exactly the ticket's numbers.
// Slot 0 of winningNumbers is not used: in Pick 6 with one bonus number the drawn numbers are
// slots 1 to 6 and the bonus is slot 7.
MatchCounts CountMatches(const WinningState& win, std::span<const int> ticket) {
    const std::size_t pick = ticket.size();
    const std::span<const int> places(win.winningNumbers.data() + 1, pick + win.bonusCount);
    return CountMatches(places.first(pick), places.subspan(pick), ticket);
}

bool IsWinningMatch(const WinningState& win, const MatchCounts& counts) {
    return IsWinningMatch(WinRuleOf(win), counts);
}

// Fills WinRule by position, so the order here has to follow the order of its fields.
WinRule WinRuleOf(const WinningState& win) {
    return {win.winMatches, win.bonusCount, win.winMatchesWithOneBonus, win.winMatchesWithTwoBonus};
}

// Draws and judges in one go, and always overwrites the previous verdict in p.win. With a cursor
// outside 1 to viewCount no numbers are drawn and isWinner ends up false.
void MatchTicket(Program& p) {
    int pick = p.game().pickSize;
    int t = p.store.viewCursor;
    WinningState& w = p.win;
    MatchCounts counts;
    // Only a ticket of the file is shown and judged; an empty file has none.
    if (t >= 1 && t <= p.store.viewCount) {
        std::array<int, 7> numbers{};
        SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
        for (int i = 1; i <= pick; ++i) {
            numbers[i - 1] = p.store.At(t, i);
            PrintAt(p.kit, 14, TicketColumn(pick, i),
                    FormatUsing(NumberText(numbers[i - 1]), "##"));
        }
        counts = CountMatches(w, std::span<const int>(numbers.data(), pick));
    }
    w.matchCount = counts.matchCount;
    w.bonusMatchCount = counts.bonusMatchCount;

    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    // Blanked first, because ticket 1 shown after ticket 1200 would leave old digits standing.
    PrintAt(p.kit, 13, 43, "    ");
    PrintAt(p.kit, 13, 42, NumText(t));
    SetColor(p.kit, p.kit.scheme.countFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 14, 8, "   ");
    PrintAt(p.kit, 14, 8, NumText(w.matchCount));
    if (w.bonusCount > 0) {
        PrintAt(p.kit, 15, 8, "   ");
        PrintAt(p.kit, 15, 8, NumText(w.bonusMatchCount));
    }
    // The range is tested once more so that a lax rule cannot turn a missing ticket into a winner.
    w.isWinner = t >= 1 && t <= p.store.viewCount && IsWinningMatch(w, counts);
}

void ShowJudgedTicket(Program& p) {
    MatchTicket(p);
    if (p.win.isWinner)
        PlaySound(p.kit, SoundEffect::Winner, p.win.matchCount + p.win.bonusMatchCount);
}

void ShowTickets(Program& p) {
    int pick = p.game().pickSize;
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    // The frames come first, since MatchTicket later writes the ticket number into the title and
    // the counts into the match box.
    DrawBox(p.kit, 13, 23, 36, 3, 1, 0);
    PrintCentered(p.kit, 13, " Ticket Number     of     ");
    PrintAt(p.kit, 13, 49, FormatUsing(NumberText(p.store.viewCount), "####"));
    DrawBox(p.kit, 13, 7, 14, p.win.bonusCount > 0 ? 4 : 3, 1, 0);
    PrintAt(p.kit, 13, 10, " Match ");
    PrintAt(p.kit, 14, 11, "out of" + NumText(pick));
    PrintAt(p.kit, 14, 21, "\x1a");
    if (p.win.bonusCount > 0) PrintAt(p.kit, 15, 11, "Bonus");

    p.store.viewCursor = p.store.viewCount > 0 ? 1 : 0;
    ShowJudgedTicket(p);
    if (p.store.viewCount >= 2) DrawScrollButtons(p.kit, kScrollTop, kScrollLeft);
}

void SpeedSearch(Program& p) {
    ClearMessageRows(p);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 23, "Speed Searching");

    TicketStore& s = p.store;
    // Without tickets there is nothing to go round.
    bool stopped = false;
    if (s.viewCount > 0) {
        // A cursor off the list moves to the last ticket, so that the first step goes to ticket 1.
        if (s.viewCursor < 1 || s.viewCursor > s.viewCount) s.viewCursor = s.viewCount;
        const int start = s.viewCursor;
        // Goes round the list once and judges the starting ticket last: with 5 tickets and a start
        // at 3 the order is 4, 5, 1, 2, 3. A lone winner is therefore found again from its own
        // place.
        do {
            s.viewCursor = s.viewCursor >= s.viewCount ? 1 : s.viewCursor + 1;
            // The ticket is still judged after Esc, so the screen and the cursor agree.
            if (PollKey(p.kit) == key::kEsc) stopped = true;
            MatchTicket(p);
            if (p.win.isWinner) {
                PlaySound(p.kit, SoundEffect::Winner, p.win.matchCount + p.win.bonusMatchCount);
                stopped = true;
            }
        } while (!stopped && s.viewCursor != start);
    }
    if (!stopped) ReportNoWinners(p);
}

void CheckAllTickets(Program& p) {
    for (;;) {
        try {
            CheckAllOnce(p);
            return;
        } catch (const Failure& f) {
            // The printer failed while the winners were printed: the results
            // are discarded and the question comes again.
            if (!IsPrinterFailure(f.number)) throw;
            HandleFailureHere(p, f);
            // With the count at 0 a new Yes judges all tickets again, as CheckAllOnce prints kept
            // results only while the count is above 0.
            p.win.winnerCount = 0;
        }
    }
}
