// Judging tickets against the draw, Speed Search and Check All.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "analysis/CheckTickets.h"
#include "core/Settings.h"
#include "kit/Screen.h"
#include "platform/KeyCodes.h"
#include "printing/PrintFixtures.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

void ApplyRule(WinningState& w, const std::string& rule) {
    // The digits are, in order, the matches needed, how many bonus numbers are drawn, and the
    // matches needed with one and with two bonus hits. "4133" asks for 4 matches, or 3 with the
    // bonus. The string must have four digits.
    w.winMatches = rule[0] - '0';
    w.bonusCount = rule[1] - '0';
    w.winMatchesWithOneBonus = rule[2] - '0';
    w.winMatchesWithTwoBonus = rule[3] - '0';
}

void SetDraw(WinningState& w, const std::vector<int>& draw) {
    // Places count from 1 and slot 0 stays 0. Bonus numbers follow the drawn ones directly, so in
    // pick 6 the seventh entry lands in place 7.
    w.winningNumbers.fill(0);
    for (size_t i = 0; i < draw.size(); ++i)
        w.winningNumbers[i + 1] = draw[i];
    w.winningNumbersComplete = true;
}

// One row of the table: a draw, a rule and a ticket, then the two counts and the verdict they must
// lead to. The draw may hold more numbers than the rule uses.
struct MatchCase {
    const char* what;
    std::vector<int> draw;  // drawn numbers, then the bonus numbers
    const char* rule;
    std::vector<int> ticket;
    int matches;
    int bonus;
    bool wins;
};

// The same draw runs under rules with and without a bonus number, so the rule's second digit alone
// decides whether the 7 counts.
const std::vector<int> kSix = {1, 2, 3, 4, 5, 6, 7};          // 7 is the bonus number
const std::vector<int> kSeven = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 8 and 9 are bonus numbers

// clang-format off
const MatchCase kMatchCases[] = {
    {"pick 3: the second 1 and the second 2 find no partner", {1, 2, 2}, "2022", {1, 1, 2}, 2, 0, true},
    {"pick 3: one pair does not win", {0, 7, 7}, "2022", {7, 1, 2}, 1, 0, false},
    {"pick 4: each ticket place pairs once", {5, 5, 5, 5}, "2022", {5, 0, 5, 1}, 2, 0, true},
    {"pick 4: positions play no part", {1, 2, 3, 4}, "4022", {4, 3, 2, 1}, 4, 0, true},
    {"pick 4: bonus numbers are not consulted", {1, 2, 3, 4, 9}, "3122", {9, 8, 7, 1}, 1, 0, false},
    {"pick 6 rule 4133: 3 and the bonus win", kSix, "4133", {1, 2, 3, 7, 20, 30}, 3, 1, true},
    {"pick 6 rule 4133: 3 alone does not", kSix, "4133", {1, 2, 3, 20, 30, 40}, 3, 0, false},
    {"pick 6 rule 4133: 4 win without the bonus", kSix, "4133", {1, 2, 3, 4, 20, 30}, 4, 0, true},
    {"pick 6 rule 4133: 4 win with the bonus", kSix, "4133", {1, 2, 3, 4, 7, 30}, 4, 1, true},
    {"pick 6 rule 4133: 2 and the bonus do not", kSix, "4133", {1, 2, 7, 20, 30, 40}, 2, 1, false},
    {"pick 6 default 3033: 3 win", kSix, "3033", {1, 2, 3, 20, 30, 40}, 3, 0, true},
    {"pick 6 default 3033: 2 do not", kSix, "3033", {1, 2, 20, 30, 40, 41}, 2, 0, false},
    {"pick 6 default 3033: place 7 is no bonus without bonus numbers", kSix, "3033", {1, 2, 7, 20, 30, 40}, 2, 0, false},
    {"pick 7 rule 5234: 2 and one bonus do not", kSeven, "5234", {1, 2, 8, 20, 30, 40, 41}, 2, 1, false},
    {"pick 7 rule 5234: 3 and one bonus win", kSeven, "5234", {1, 2, 3, 8, 30, 40, 41}, 3, 1, true},
    {"pick 7 rule 5234: 3 and two bonus do not", kSeven, "5234", {1, 2, 3, 8, 9, 40, 41}, 3, 2, false},
    {"pick 7 rule 5234: 4 and two bonus win", kSeven, "5234", {1, 2, 3, 4, 8, 9, 41}, 4, 2, true},
    {"pick 6: a repeated drawn number counts every pair", {5, 5, 5, 10, 11, 12}, "3033", {5, 20, 21, 22, 23, 24}, 3, 0, true},
    {"pick 6: more than two bonus matches judge by the first test alone", {1, 2, 3, 4, 5, 6, 8, 8}, "5211", {1, 2, 8, 8, 30, 40}, 2, 4, false},
};
// clang-format on

TEST(MatchTicket, CountsAndJudgesEveryRule) {
    // In picks 3 and 4 each place pairs once, so 1 1 2 against 1 2 2 gives 2. In the larger games
    // every equal pair counts: a single 5 against three drawn 5s gives 3.
    for (const MatchCase& c : kMatchCases) {
        SCOPED_TRACE(c.what);
        WinningState w;
        ApplyRule(w, c.rule);
        SetDraw(w, c.draw);
        // Nothing here sets a pick size, so the length of the ticket has to carry it. Counting and
        // judging are separate calls, and each is checked by itself.
        MatchCounts m = CountMatches(w, c.ticket);
        EXPECT_EQ(m.matchCount, c.matches);
        EXPECT_EQ(m.bonusMatchCount, c.bonus);
        EXPECT_EQ(IsWinningMatch(w, m), c.wins);
    }
}

// A Pick N game on the scripted platform with the winnings screen active.
struct CheckRig : Rig {
    // An empty rule means the default one for the pick size. The screen is blanked last, so text
    // found later was drawn by the code under test.
    explicit CheckRig(int pick = 6, int largest = 49, const std::string& rule = "") {
        fixture::UseGame(p, pick, largest);
        p.screenContext = ScreenContext::Winnings;
        ApplyRule(p.win, rule.empty() ? DefaultWinRule(pick) : rule);
        ClearBlock(p.kit, 1, 1, 25, 80, p.kit.scheme.screenAttr);
    }
    // Writes straight into the table, whose tickets and positions count from 1, then sets both
    // counts alike. An empty list gives a file of no tickets.
    void Log(const std::vector<std::vector<int>>& tickets) {
        for (size_t t = 0; t < tickets.size(); ++t)
            for (size_t k = 0; k < tickets[t].size(); ++k)
                p.store.At(static_cast<int>(t) + 1, static_cast<int>(k) + 1) =
                    static_cast<std::int16_t>(tickets[t][k]);
        p.store.loggedCount = p.store.viewCount = static_cast<int>(tickets.size());
    }
    // The Check All summary counter of d matches.
    int Histogram(int d) const {
        // The left column of the first box by pick size; boxes follow every 9 columns. For pick 6
        // and 3 matches the number is read from column 10 + 1 + 27 = 38, four cells wide.
        static const int kFirst[] = {0, 0, 0, 24, 19, 14, 10, 6};
        return std::stoi(Row(19, kFirst[p.game().pickSize] + 1 + 9 * d, 4));
    }
    // A row's text without the blanks around it.
    std::string Centred(int row) const {
        std::string s = Trimmed(row);
        size_t first = s.find_first_not_of(' ');
        // A blank row has no first character, and substr would throw on npos.
        return first == std::string::npos ? std::string() : s.substr(first);
    }
};

TEST(MatchTicket, ShowsTheTicketInTheColumnsOfItsPickSize) {
    struct Layout {
        int pick;
        std::vector<int> columns;
    };
    // Up to pick 6 the numbers stand 6 columns apart and the first moves 3 to the left for each
    // number added. Pick 7 keeps the start at column 25 and closes up to steps of 5.
    const Layout layouts[] = {{3, {34, 40, 46}},
                              {4, {31, 37, 43, 49}},
                              {5, {28, 34, 40, 46, 52}},
                              {6, {25, 31, 37, 43, 49, 55}},
                              {7, {25, 30, 35, 40, 45, 50, 55}}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.pick);
        CheckRig r(l.pick, 49);
        // Cut to the pick size, each ticket still begins with 3 and 14, the only two numbers it
        // shares with the draw, so every layout must show 2 matches. The 3 also tests the padding
        // of a single digit.
        std::vector<int> ticket = {3, 14, 25, 36, 47, 48, 49};
        ticket.resize(l.pick);
        r.Log({ticket, ticket});
        SetDraw(r.p.win, {3, 14, 1, 2, 4, 5, 6});
        // With two equal tickets and the cursor on the second, the number shown must come from the
        // cursor.
        r.p.store.viewCursor = 2;
        MatchTicket(r.p);
        for (int i = 0; i < l.pick; ++i) {
            std::string text =
                ticket[i] < 10 ? " " + std::to_string(ticket[i]) : std::to_string(ticket[i]);
            EXPECT_TRUE(r.TextAt(14, l.columns[i], text)) << i << "\n" << r.Dump();
            // The second cell of a number holds a digit whether the number has one or two, so the
            // colour is read there.
            EXPECT_EQ(r.Fg(14, l.columns[i] + 1), r.p.kit.scheme.titleFg);
        }
        // Row 13 holds the ticket number and row 14 the match count; both happen to be 2.
        EXPECT_TRUE(r.TextAt(13, 42, " 2"));
        EXPECT_TRUE(r.TextAt(14, 8, " 2"));
        EXPECT_EQ(r.Fg(14, 9), r.p.kit.scheme.countFg);
        EXPECT_EQ(r.p.win.matchCount, 2);
    }
}

TEST(MatchTicket, ShowsTheBonusCountOnlyWithBonusNumbers) {
    // Three matches win under 4133 only because the 7 is a bonus hit, so the verdict below depends
    // on the bonus count as well.
    CheckRig r(6, 49, "4133");
    r.Log({{1, 2, 3, 7, 20, 30}});
    SetDraw(r.p.win, kSix);
    ShowTickets(r.p);
    EXPECT_TRUE(r.TextAt(15, 8, " 1"));
    EXPECT_TRUE(r.TextAt(15, 11, "Bonus"));
    EXPECT_TRUE(r.p.win.isWinner);
    EXPECT_EQ(r.p.kit.screen.CharAt(16, 7), 192) << "the match box is 4 rows high";

    // The same ticket and draw without bonus numbers: only the rule differs, and the bonus line
    // and its extra row must be gone.
    CheckRig plain(6, 49, "3033");
    plain.Log({{1, 2, 3, 7, 20, 30}});
    SetDraw(plain.p.win, kSix);
    ShowTickets(plain.p);
    EXPECT_FALSE(plain.OnScreen("Bonus"));
    EXPECT_EQ(plain.p.kit.screen.CharAt(15, 7), 192) << "the match box is 3 rows high";
}

TEST(ShowTickets, DrawsTheBoxesAndJudgesTicketOneWithItsSound) {
    CheckRig r;
    r.Log({{1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}, {20, 21, 22, 23, 24, 25}});
    SetDraw(r.p.win, {1, 2, 3, 4, 5, 6});
    // The cursor starts on the last ticket to prove that ShowTickets sets it back to 1.
    r.p.store.viewCursor = 3;
    ShowTickets(r.p);
    EXPECT_TRUE(r.TextAt(13, 28, " Ticket Number 1   of   3 "));
    EXPECT_TRUE(r.TextAt(13, 10, " Match "));
    EXPECT_TRUE(r.TextAt(14, 11, "out of 6"));
    EXPECT_EQ(r.p.kit.screen.CharAt(14, 21), 26);
    EXPECT_EQ(r.p.store.viewCursor, 1);
    // Six matches: the winner's tones climb in six steps of 200 Hz.
    std::vector<ScriptedSound::Played> expected;
    for (int k = 1; k <= 6; ++k)
        expected.push_back({200 * k, 2});
    EXPECT_EQ(r.sound.tones, expected);
    EXPECT_TRUE(r.TextAt(13, 64, "Up")) << "scroll box at row 12, column 61\n" << r.Dump();
}

TEST(ShowTickets, NoScrollBoxForOneTicket) {
    CheckRig r;
    r.Log({{1, 2, 3, 4, 5, 6}});
    // The draw shares no number with the ticket, so no winner's tones may sound either.
    SetDraw(r.p.win, {7, 8, 9, 10, 11, 12});
    ShowTickets(r.p);
    EXPECT_FALSE(r.OnScreen("Up"));
    EXPECT_FALSE(r.p.win.isWinner);
    EXPECT_TRUE(r.sound.tones.empty());
}

// Speed Search from a start ticket over tickets whose winners are listed.
struct SpeedCase {
    const char* what;
    int tickets;
    std::vector<int> winners;
    int start;
    int stopsAt;
    bool sorry;
};

const SpeedCase kSpeedCases[] = {
    {"the only winner is the start ticket: all the way round", 5, {1}, 1, 1, false},
    {"the start ticket is judged last", 5, {1, 3}, 1, 3, false},
    {"from the last ticket the search goes on at ticket 1", 5, {2}, 5, 2, false},
    {"no winner anywhere", 5, {}, 2, 2, true},
    {"one ticket that wins is judged once", 1, {1}, 1, 1, false},
    {"one ticket that loses", 1, {}, 1, 1, true},
};

TEST(SpeedSearch, StopsOnTheNextWinnerAfterTheStartTicket) {
    for (const SpeedCase& c : kSpeedCases) {
        SCOPED_TRACE(c.what);
        CheckRig r;
        std::vector<std::vector<int>> tickets;
        for (int t = 1; t <= c.tickets; ++t) {
            // Winners hold three drawn numbers and losers two, one on each side of what the
            // default pick 6 rule asks. The 30 + t makes every ticket different without touching
            // the draw.
            bool wins = std::find(c.winners.begin(), c.winners.end(), t) != c.winners.end();
            tickets.push_back(wins ? std::vector<int>{1, 2, 3, 30 + t, 40, 41}
                                   : std::vector<int>{1, 2, 20, 30 + t, 40, 41});
        }
        r.Log(tickets);
        SetDraw(r.p.win, {1, 2, 3, 4, 5, 6});
        r.p.store.viewCursor = c.start;
        r.input.Key('x');  // the key that acknowledges "Sorry"
        SpeedSearch(r.p);
        EXPECT_EQ(r.p.store.viewCursor, c.stopsAt);
        EXPECT_TRUE(r.TextAt(13, 42, " " + std::to_string(c.stopsAt)));
        EXPECT_EQ(r.OnScreen("Sorry - No Winning Tickets"), c.sorry) << r.Dump();
        // The same key is queued in every case, so whether the script is used up tells if the
        // search waited for an acknowledgement.
        EXPECT_EQ(r.input.Done(), c.sorry) << "only Sorry waits for a key";
        // A winner's three tones climb from 200 Hz; Sorry's fall from 600 Hz.
        ASSERT_EQ(r.sound.tones.size(), 3u);
        EXPECT_EQ(r.sound.tones.front().hz, c.sorry ? 600 : 200);
    }
}

TEST(SpeedSearch, EscStopsAtTheNextTicket) {
    CheckRig r;
    r.Log({{1, 2, 20, 31, 40, 41},
           {1, 2, 20, 32, 40, 41},
           {1, 2, 20, 33, 40, 41},
           {1, 2, 3, 34, 40, 41}});
    SetDraw(r.p.win, {1, 2, 3, 4, 5, 6});
    r.p.store.viewCursor = 1;
    // Esc is waiting before the search starts. Ticket 2 is still reached, but the winner at ticket
    // 4 is not, and the stop brings neither message nor tones.
    r.input.TypeAheadNow(key::kEsc);
    SpeedSearch(r.p);
    EXPECT_EQ(r.p.store.viewCursor, 2);
    EXPECT_FALSE(r.OnScreen("Sorry"));
    EXPECT_TRUE(r.sound.tones.empty());
}

// Check All over tickets of which those listed win (3 of 1 to 6 drawn).
struct CheckAllRig : CheckRig {
    // Builds the log, sets the draw and shows ticket 1, so a test has only to queue its keys and
    // start the check.
    explicit CheckAllRig(int tickets, const std::vector<int>& winners, int pick = 6)
        : CheckRig(pick, 49) {
        std::vector<std::vector<int>> log;
        for (int t = 1; t <= tickets; ++t) {
            bool wins = std::find(winners.begin(), winners.end(), t) != winners.end();
            // Losers match 0, 1 or 2 numbers in turn; winners 3.
            std::vector<int> n = {40, 41, 42, 43, 44, 45, 46};
            // Ticket 1 matches 1 number, ticket 2 matches 2, ticket 3 none, and so on, unless the
            // ticket is listed as a winner. The fillers from 40 up are never drawn.
            int matches = wins ? 3 : (t % 3);
            for (int k = 0; k < matches; ++k)
                n[k] = k + 1;
            n.resize(pick);
            log.push_back(n);
        }
        Log(log);
        // Seven numbers serve every pick size. Tickets take nothing but 1, 2 and 3 from them, so
        // the surplus places change no count.
        SetDraw(p.win, {1, 2, 3, 4, 5, 6, 7});
        ShowTickets(p);
    }
};

TEST(CheckAll, CountsThreeWinnersOfTenAndSumsTheHistogram) {
    CheckAllRig r(10, {2, 5, 9});
    // The first key answers the printer question with No; the second acknowledges the summary.
    r.input.Key('n');
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Centred(23), "3 Total Winning Tickets");
    EXPECT_EQ(r.Centred(24), "Strike any key to continue");
    EXPECT_EQ(r.Centred(17), "All Ticket Matches");
    int sum = 0;
    for (int d = 0; d <= 6; ++d)
        sum += r.Histogram(d);
    // Every ticket must land in exactly one box, so the boxes add up to the number of tickets.
    EXPECT_EQ(sum, 10);
    // Losers 1, 3, 4, 6, 7, 8, 10 match 1, 0, 1, 0, 1, 2, 1 numbers.
    EXPECT_EQ(r.Histogram(0), 2);
    EXPECT_EQ(r.Histogram(1), 4);
    EXPECT_EQ(r.Histogram(2), 1);
    EXPECT_EQ(r.Histogram(3), 3);
    EXPECT_EQ(r.p.win.winnerCount, 3);
    // Records are indexed by ticket number: ticket 5 has 3 matches and no bonus, 10 x 3 + 0 = 30,
    // while the losing ticket 4 keeps 0.
    EXPECT_EQ(r.p.win.winnerRecords[5], 30);
    EXPECT_EQ(r.p.win.winnerRecords[4], 0);
    EXPECT_EQ(r.p.store.viewCursor, 10);
    EXPECT_TRUE(r.TextAt(21, 36, " 3 of 6"));
    EXPECT_EQ(r.sound.Count(600), 1) << "the winners' fanfare";
}

TEST(CheckAll, OneWinnerReadsTicketWithoutS) {
    CheckAllRig r(4, {3});
    // Enter is taken as an answer to the question too, so the check runs without a letter being
    // typed.
    r.input.Key(key::kEnter);
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Centred(23), "1 Total Winning Ticket");
}

TEST(CheckAll, NoWinnerSaysSorry) {
    CheckAllRig r(4, {});
    // The capital letter must work like the small one used elsewhere.
    r.input.Key('N');
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Centred(23), "Sorry - No Winning Tickets");
    EXPECT_EQ(r.p.win.winnerCount, 0);
}

TEST(CheckAll, YesPrintsTheWinnersAndASecondYesReprintsThemUnchecked) {
    CheckAllRig r(4, {1, 2});
    r.p.win.logFileName = "6-TIX.LOG";
    r.input.Key('y');
    r.input.Key('x');
    // The second answer is a click on the Yes at row 15, column 36. All four inputs are queued
    // now; each call of the check takes two of them.
    r.input.Click(15, 36);
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Centred(23), "2 Total Winning Tickets");
    // An assertion that ends the test, as does the one on the line count, because the text is
    // indexed by line afterwards.
    ASSERT_EQ(r.printer.reportsEnded, 1);
    const std::string first = r.printer.output;
    const auto lines = fixture::PrintedLines(first);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[7].substr(lines[7].find_first_not_of(' ')),
              "2 Winning Ticket(s) in File: 6-TIX.LOG");
    EXPECT_EQ(lines[9], " Winning Numbers :  1  2  3  4  5  6 ");
    // Ticket 1 would match one number as a loser; as a listed winner it holds 1, 2 and 3 with the
    // fillers from 43 on.
    EXPECT_EQ(lines[12], " (1)    1   2   3  43  44  45   [ 3 ]");
    EXPECT_EQ(lines[13], " (2)    1   2   3  43  44  45   [ 3 ]");
    EXPECT_EQ(lines[14], "\f");

    // The kept results are printed again: no ticket is checked this time.
    r.p.store.viewCursor = 3;
    CheckAllTickets(r.p);
    // A new check would have moved the cursor to ticket 4, the last one. That it stays on 3 shows
    // that the kept results were used.
    EXPECT_EQ(r.p.store.viewCursor, 3);
    // The printer's output accumulates, so an identical reprint doubles the text.
    EXPECT_EQ(r.printer.output, first + first);
    EXPECT_EQ(r.Centred(23), "2 Total Winning Tickets");
}

TEST(CheckAll, NoPrintsNothingAndYesWithoutWinnersPrintsNothing) {
    CheckAllRig r(4, {1});
    r.input.Key('n');
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_TRUE(r.printer.output.empty());
    // A second rig answers Yes, to show that without winners even that sends nothing to the
    // printer.
    CheckAllRig none(4, {});
    none.input.Key('y');
    none.input.Key('x');
    CheckAllTickets(none.p);
    EXPECT_EQ(none.Centred(23), "Sorry - No Winning Tickets");
    EXPECT_TRUE(none.printer.output.empty());
}

TEST(CheckAll, APrinterFailureDiscardsTheResultsAndAsksAgain) {
    CheckAllRig r(4, {1, 2});
    // The message box is gone by the time the call ends, so every presented frame is kept and
    // searched afterwards.
    r.console.keepFrames = true;
    r.printer.FailNext(failure::kDeviceTimeout);
    r.input.Key('y');
    r.input.Key(key::kEnter);  // the message box
    // After the message the question returns and waits, but the script has no key left. The
    // exception is how the test gets out with the box still on the screen.
    EXPECT_THROW(CheckAllTickets(r.p), ScriptExhausted);
    bool message = false;
    for (const auto& frame : r.console.frames) {
        std::string row;
        // A frame is one flat array of cells, row after row from index 0, with the character in
        // the low byte. Column 1 of row 13 is therefore cell 12 x kScreenCols.
        for (int c = 1; c <= kScreenCols; ++c)
            row += static_cast<char>(frame[(13 - 1) * kScreenCols + c - 1] & 0xFF);
        message = message || row.find("PRINTER NOT RESPONDING") != std::string::npos;
    }
    EXPECT_TRUE(message);
    // Two tickets won, so a count of 0 shows that the results were thrown away.
    EXPECT_EQ(r.p.win.winnerCount, 0);
    EXPECT_TRUE(r.TextAt(13, 23, "Send Winning tickets to the printer?")) << r.Dump();
}

TEST(CheckAll, TheQuestionBoxAndItsKeys) {
    CheckAllRig r(4, {1});
    ClearBlock(r.p.kit, 10, 17, 18, 65, r.p.kit.scheme.screenAttr);
    // The marker lies inside the area the box will cover, so the comparison of the dumps fails if
    // the cells beneath are not put back.
    PrintAt(r.p.kit, 12, 20, "under the box");
    std::string before = r.Dump();
    r.input.Key('z');  // means nothing here
    r.input.Key('q');
    // Counted before the call, so that beeps from setting up the rig do not matter; the 'z' must
    // add exactly one.
    int beeps = r.Beeps();
    // The box as it waits is seen on the last present, before 'q'.
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Beeps(), beeps + 1);
    EXPECT_EQ(r.Dump(), before) << "cancel restores the screen and checks nothing";
    EXPECT_EQ(r.p.win.winnerCount, 0);
}

TEST(CheckAll, TheQuestionReadsAsWritten) {
    CheckAllRig r(4, {1});
    // No key is queued, so the wait for an answer throws and leaves the question on the screen to
    // be examined.
    try {
        CheckAllTickets(r.p);
        FAIL() << "waits for an answer";
    } catch (const ScriptExhausted&) {
    }
    EXPECT_TRUE(r.TextAt(11, 32, "CHECK ALL TICKETS"));
    EXPECT_TRUE(r.TextAt(13, 23, "Send Winning tickets to the printer?"));
    EXPECT_EQ(r.p.kit.screen.CharAt(10, 17), 201);
    EXPECT_TRUE(r.TextAt(15, 36, "Yes/ No"));
    EXPECT_TRUE(r.TextAt(15, 46, "N"));
    EXPECT_TRUE(r.Blinks(15, 46));
}

TEST(CheckAll, EscBeforeTheFirstTicketKeepsTheTicketShown) {
    CheckAllRig r(6, {2});
    // Set away from ticket 1, so that an unchanged cursor can be told from one that was reset.
    r.p.store.viewCursor = 4;
    r.input.Key('n');
    // Esc is already pending when the check looks for a key before its first ticket, so none is
    // judged and no summary appears.
    r.input.ThenPending({key::kEsc});
    CheckAllTickets(r.p);
    EXPECT_EQ(r.p.store.viewCursor, 4);
    EXPECT_EQ(r.p.win.winnerCount, 0);
    EXPECT_FALSE(r.OnScreen("All Ticket Matches"));
}

TEST(CheckAll, EscBetweenTicketsStopsAtTheLastTicketChecked) {
    CheckAllRig r(6, {1, 2});
    r.input.Key('n');
    // One pending key is used up before each ticket: 'a' before ticket 1, 'b' before ticket 2, and
    // Esc before ticket 3. The cursor therefore stays on 2.
    r.input.ThenPending({'a', 'b', key::kEsc});
    CheckAllTickets(r.p);
    EXPECT_EQ(r.p.store.viewCursor, 2);
    // Both tickets checked so far are winners, so the 0 comes from the interruption and not from a
    // lack of winners.
    EXPECT_EQ(r.p.win.winnerCount, 0) << "an interrupted check keeps no results";
    EXPECT_FALSE(r.OnScreen("All Ticket Matches"));
    EXPECT_FALSE(r.OnScreen("Total Winning"));
}

TEST(CheckAll, TheSummaryBoxesAreCentredForEveryPickSize) {
    const int firstColumn[] = {0, 0, 0, 24, 19, 14, 10, 6};
    for (int pick = 3; pick <= 7; ++pick) {
        SCOPED_TRACE(pick);
        CheckAllRig r(3, {1}, pick);
        r.input.Key('n');
        r.input.Key('x');
        CheckAllTickets(r.p);
        int x = firstColumn[pick];
        // The left edge of the last of pick + 1 boxes. For pick 6 it is 10 + 54 = 64, with the
        // right edge at 69, and the middle of 10 and 69 is 39.5, within the one column allowed.
        int last = x + 9 * pick;
        EXPECT_EQ(r.p.kit.screen.CharAt(18, x), 218);
        EXPECT_EQ(r.p.kit.screen.CharAt(20, last + 5), 217);
        // The cells just outside the outer boxes must be blank, which rules out a box too many on
        // either side.
        EXPECT_EQ(r.p.kit.screen.CharAt(18, x - 1), ' ');
        EXPECT_EQ(r.p.kit.screen.CharAt(18, last + 6), ' ');
        EXPECT_NEAR((x + last + 5) / 2.0, 40, 1.0);
        std::string p = std::to_string(pick);
        // The labels begin one column left of their boxes.
        EXPECT_TRUE(r.TextAt(21, x - 1, " 0 of " + p));
        EXPECT_TRUE(r.TextAt(21, last - 1, " " + p + " of " + p));
        int sum = 0;
        for (int d = 0; d <= pick; ++d)
            sum += r.Histogram(d);
        EXPECT_EQ(sum, 3);
    }
}

// One Check All over two tickets, a winner and a loser: the winner's record
// holds 10 x its drawn matches + its bonus matches, and the histogram counts
// drawn matches only.
TEST(CheckAll, RecordsAndHistogramForEveryBonusCount) {
    // The loser of each case falls short of the rule in spite of any bonus hits it has, so a check
    // that judged by the wrong digit would count two winners or none.
    struct Case {
        const char* what;
        int pick;
        const char* rule;
        std::vector<int> draw;
        std::vector<int> winner, loser;
        int record;         // the winner's record
        int winnerMatches;  // its histogram box
        int loserMatches;
    };
    // clang-format off
    const Case cases[] = {
        {"no bonus numbers", 6, "3033", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, {1, 2, 40, 41, 42, 43}, 30, 3, 2},
        {"one bonus number", 6, "4133", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 7, 41, 42}, {1, 2, 7, 40, 41, 42}, 31, 3, 2},
        {"two bonus numbers", 6, "5232", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 7, 8, 41, 42}, {1, 7, 40, 41, 42, 43}, 22, 2, 1},
        {"pick 7 with two bonus numbers", 7, "5234", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 8, 9, 41}, {1, 2, 3, 8, 9, 40, 41}, 42, 4, 3},
        {"pick 4 does not consult the bonus number", 4, "3122", {1, 2, 3, 4, 5}, {1, 2, 3, 5}, {1, 2, 5, 5}, 30, 3, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckRig r(c.pick, 49, c.rule);
        // The loser goes first, which makes the winner ticket 2 and shows that the record is
        // stored under the ticket's number and not in order of winning.
        r.Log({c.loser, c.winner});
        SetDraw(r.p.win, c.draw);
        ShowTickets(r.p);
        r.input.Key('n');
        r.input.Key('x');
        CheckAllTickets(r.p);
        EXPECT_EQ(r.p.win.winnerCount, 1);
        EXPECT_EQ(r.p.win.winnerRecords[1], 0);
        EXPECT_EQ(r.p.win.winnerRecords[2], c.record);
        // Each comparison adds 1 to the box it names, so every other box must be 0.
        for (int d = 0; d <= c.pick; ++d)
            EXPECT_EQ(r.Histogram(d), (d == c.winnerMatches) + (d == c.loserMatches)) << d;
        EXPECT_EQ(r.Centred(23), "1 Total Winning Ticket");
    }
}

TEST(CheckAll, RepeatedNumbersBeyondThePickSizeJoinTheLastBox) {
    CheckRig r(5, 12);
    // An unsorted game: the ticket's 5 repeats and so does the draw's.
    r.Log({{5, 5, 5, 1, 2}});
    // Three 5s on the ticket against three in the draw give 3 x 3 = 9 pairs; 1 and 2 find none.
    SetDraw(r.p.win, {5, 5, 5, 9, 10});
    r.input.Key('n');
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.p.win.matchCount, 9);
    // The boxes end at the pick size, so 9 matches are counted under 5, while the match box below
    // still shows the full 9.
    EXPECT_EQ(r.Histogram(5), 1);
    EXPECT_EQ(r.Centred(23), "1 Total Winning Ticket");
    EXPECT_TRUE(r.TextAt(14, 8, " 9 "));
}

TEST(CheckAll, AnEmptyFileHasNoWinnersAndSpeedSearchDoesNotRunForever) {
    CheckRig r;
    // Both counts are 0, so there is no ticket to judge and no start ticket for the search to come
    // round to.
    r.Log({});
    SetDraw(r.p.win, {1, 2, 3, 4, 5, 6});
    ShowTickets(r.p);
    r.input.Key('n');
    r.input.Key('x');
    CheckAllTickets(r.p);
    EXPECT_EQ(r.Centred(23), "Sorry - No Winning Tickets");
    EXPECT_EQ(r.Histogram(0), 0);
    // The earlier keys went to Check All; this one acknowledges the search's own message, which
    // has to come although no ticket was judged.
    r.input.Key('x');
    SpeedSearch(r.p);
    EXPECT_EQ(r.Centred(23), "Sorry - No Winning Tickets");
}

}  // namespace
