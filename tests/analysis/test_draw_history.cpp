// Every ticket judged against every stored draw, figures worked out by hand;
// the quick count of common numbers against MatchTicket's rule; how often
// each number was drawn.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/CheckTickets.h"
#include "analysis/DrawHistory.h"
#include "analysis/WinningState.h"
#include "support/Scripted.h"

namespace {

// Turns lists counted from 0 into a store counted from 1 for both ticket and position, so
// tickets[0][0] lands in At(1, 1).
TicketStore Store(const std::vector<std::vector<int>>& tickets) {
    TicketStore s;
    for (std::size_t t = 0; t < tickets.size(); ++t)
        for (std::size_t i = 0; i < tickets[t].size(); ++i)
            s.At(static_cast<int>(t) + 1, static_cast<int>(i) + 1) =
                static_cast<std::int16_t>(tickets[t][i]);
    // Both counts are set to the whole list, although the checks here are also given the number of
    // tickets as an argument.
    s.loggedCount = s.viewCount = static_cast<int>(tickets.size());
    return s;
}

// A line that fails to parse marks the test as failed but still adds its Draw, so the position of
// a draw in the result always equals that of its line. The tests use those positions as indexes.
std::vector<Draw> Draws(const GameDefinition& g, const std::vector<std::string>& lines) {
    std::vector<Draw> draws;
    for (const std::string& line : lines) {
        Draw d;
        EXPECT_TRUE(ParseDrawLine(g, line, d)) << line;
        draws.push_back(d);
    }
    return draws;
}

const GameDefinition kSixOf49{6, 1, 49};
// 4 win; 3 with the bonus number win.
const WinRule kRule4133{4, 1, 3, 3};

// Worked out by hand, ticket by ticket:
//   12-19: T1 4 (wins), T2 3 + bonus (wins), T3 0, T4 0 + bonus: 2 winners, best 4 + 0
//   12-16: T2 3, T3 2 + bonus, T4 3: none, best 3 + 0
//   12-12: T4 5 + bonus (wins), T2 2 + bonus: 1 winner, best 5 + 1
//   12-09: T3 3 + bonus (wins): 1 winner, best 3 + 1
//   12-05: nothing matches: best 0
const std::vector<std::vector<int>> kTickets{
    {1, 2, 3, 4, 5, 6}, {1, 2, 3, 10, 11, 12}, {20, 21, 22, 23, 24, 25}, {7, 8, 9, 10, 11, 12}};
// Newest first, with a plus sign before the bonus number. The positions matter: bestDraw and
// perDraw count from 0 in this order, so 2026-12-12 is draw 2.
const std::vector<std::string> kDrawLines{
    "2026-12-19,1,2,3,4,40,41,+12", "2026-12-16,10,11,12,20,21,30,+22",
    "2026-12-12,7,8,9,10,11,13,+12", "2026-12-09,20,21,22,30,31,32,+23",
    "2026-12-05,40,41,42,43,44,45,+46"};

TEST(EveryDrawCheck, GivesTheFiguresWorkedOutByHand) {
    const TicketStore store = Store(kTickets);
    const std::vector<Draw> draws = Draws(kSixOf49, kDrawLines);
    // The 4 is the number of tickets to judge, counted from ticket 1.
    const EveryDrawSummary s = CheckEveryDraw(kSixOf49, kRule4133, store, 4, draws);
    EXPECT_EQ(s.drawsChecked, 5);
    EXPECT_EQ(s.drawsWithWinner, 3);
    // A ticket is counted once for every draw it wins: 2 + 0 + 1 + 1 + 0.
    EXPECT_EQ(s.winningTickets, 4);
    // Stops the test on a wrong index, because the next check looks up the date at that place.
    ASSERT_EQ(s.bestDraw, 2);
    EXPECT_EQ(IsoDate(s.perDraw[2].date), "2026-12-12");
    // Slot n holds the number of draws whose best ticket matched n: one draw at 0, 12-16 and 12-09
    // at 3, 12-19 at 4 and 12-12 at 5. The slots add up to the 5 draws checked.
    EXPECT_EQ((std::array<int, 8>{1, 0, 0, 2, 1, 1, 0, 0}), s.bestMatchDraws);
    // The loop below reads five entries, so a shorter list must end the test here.
    ASSERT_EQ(s.perDraw.size(), 5u);
    // clang-format off
    const struct { int winners, match, bonus; } want[] = {{2, 4, 0}, {0, 3, 0}, {1, 5, 1}, {1, 3, 1}, {0, 0, 0}};
    // clang-format on
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(s.perDraw[k].winners, want[k].winners) << kDrawLines[k];
        // The match count ranks before the bonus: on 12-16 ticket 3 has 2 + bonus, yet the best
        // stays at 3 + 0.
        EXPECT_EQ(s.perDraw[k].best.matchCount, want[k].match) << kDrawLines[k];
        EXPECT_EQ(s.perDraw[k].best.bonusMatchCount, want[k].bonus) << kDrawLines[k];
    }
    EXPECT_FALSE(s.stopped);

    // Without the bonus in the rule (3033), 3 of 6 wins and bonus numbers count nothing.
    const EveryDrawSummary plain = CheckEveryDraw(kSixOf49, {3, 0, 3, 3}, store, 4, draws);
    // By draw from the newest: T1 and T2, T2 and T4, T4, T3, and none for 12-05. The draw of 12-16
    // gains two winners because a plain 3 is now enough.
    EXPECT_EQ(plain.winningTickets, 2 + 2 + 1 + 1);
    // The stored draw carries +12 and ticket 4 holds 12, but a rule without bonus numbers leaves
    // it uncounted.
    EXPECT_EQ(plain.perDraw[2].best.bonusMatchCount, 0);
}

// Order plays no part in the pairing: 0 0 7 matches all of 7 0 0. What counts is how often a
// number stands on each side.
TEST(EveryDrawCheck, ADigitGamePairsRepeatedNumbers) {
    const GameDefinition digits{3, 0, 9};
    const TicketStore store = Store({{1, 1, 2}, {0, 0, 7}, {2, 1, 9}});
    // 1 2 2: T1 pairs 1 and 2 (2), T3 2 and 1 (2); 7 0 0: T2 3; 5 5 5: none.
    const std::vector<Draw> draws =
        Draws(digits, {"2026-12-19,1,2,2", "2026-12-18,7,0,0", "2026-12-17,5,5,5"});
    const EveryDrawSummary s = CheckEveryDraw(digits, {2, 0, 2, 2}, store, 3, draws);
    EXPECT_EQ(s.winningTickets, 3);
    EXPECT_EQ(s.drawsWithWinner, 2);
    EXPECT_EQ(s.perDraw[0].winners, 2);
    EXPECT_EQ(s.perDraw[1].best.matchCount, 3);
    EXPECT_EQ(s.bestDraw, 1);
    // The draw 5 5 5 goes to slot 0, 1 2 2 to slot 2 and 7 0 0 to slot 3.
    EXPECT_EQ((std::array<int, 8>{1, 0, 1, 1, 0, 0, 0, 0}), s.bestMatchDraws);
}

TEST(EveryDrawCheck, RunsInStepsAndStopsWhenAsked) {
    const TicketStore store = Store(kTickets);
    std::vector<Draw> draws;
    // The five draws are repeated 25 times, which makes 125. Any run that ends on a multiple of 5
    // then has a known result, 4 winning tickets for each round.
    for (int k = 0; k < 25; ++k)
        for (const Draw& d : Draws(kSixOf49, kDrawLines))
            draws.push_back(d);
    std::vector<std::pair<int, int>> calls;
    // The last argument is the number of draws in a step. The callback is asked after a step and
    // ends the run by returning false, here once 40 draws are done.
    const EveryDrawSummary s = CheckEveryDraw(
        kSixOf49, kRule4133, store, 4, draws,
        [&calls](int done, int total) {
            calls.emplace_back(done, total);
            return done < 40;
        },
        20);
    // There is no call for a third step, so the answer false takes effect at once.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{20, 125}, {40, 125}}));
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(s.drawsChecked, 40);
    // A stopped run keeps the figures of the draws it judged: 40 draws are 8 rounds of 4 winners.
    EXPECT_EQ(s.winningTickets, 8 * 4);

    // The same work driven by the caller, step by step, as a screen that must stay responsive can
    // do it.
    EveryDrawCheck check(kSixOf49, kRule4133, store, 4, draws);
    int steps = 0;
    // Step returns true while draws remain. Steps of 50 reach 50 and 100 with true, and the last
    // one does the remaining 25 and returns false, so the loop body runs twice.
    while (check.Step(50))
        ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(check.Done(), 125);
    EXPECT_EQ(check.Summary().winningTickets, 25 * 4);
    EXPECT_FALSE(check.Summary().stopped);
}

TEST(EveryDrawCheck, NoTicketsOrNoDrawsGiveEmptyFigures) {
    const std::vector<Draw> draws = Draws(kSixOf49, kDrawLines);
    const EveryDrawSummary noTickets = CheckEveryDraw(kSixOf49, kRule4133, TicketStore{}, 0, draws);
    // Draws count as checked even when there is no ticket to judge them against.
    EXPECT_EQ(noTickets.drawsChecked, 5);
    EXPECT_EQ(noTickets.winningTickets, 0);
    // With no ticket there is no best draw, and -1 says so; 0 would name the first draw.
    EXPECT_EQ(noTickets.bestDraw, -1);
    // The draws are not entered under 0 matches either, because no ticket gave that result.
    EXPECT_EQ(noTickets.bestMatchDraws, (std::array<int, 8>{}));
    const EveryDrawSummary noDraws = CheckEveryDraw(kSixOf49, kRule4133, Store(kTickets), 4, {});
    EXPECT_EQ(noDraws.drawsChecked, 0);
    EXPECT_EQ(noDraws.bestDraw, -1);
}

// The quick count must give what MatchTicket gives, for every kind of game,
// tickets and draws with repeated numbers included.
TEST(EveryDrawCheck, AgreesWithTheMatchingRuleTicketByTicket) {
    // A fixed seed gives the same tickets and draws on each run with the same library, so a
    // failure can be repeated.
    std::mt19937 rng(7);
    // clang-format off
    const struct { GameDefinition game; WinRule rule; } games[] = {
        {{3, 0, 9}, {2, 0, 2, 2}}, {{4, 0, 9}, {2, 1, 2, 2}}, {{5, 1, 15}, {3, 2, 2, 1}},
        {{6, 1, 49}, {4, 1, 3, 3}}, {{7, 1, 99}, {3, 2, 2, 1}}, {{5, 1, 50}, {2, 2, 1, 1}},
    };
    // clang-format on
    for (const auto& [game, rule] : games) {
        // Numbers are picked independently, so repeats turn up even in games that would not draw
        // them. Both ways of counting must agree there too.
        std::uniform_int_distribution<int> number(game.smallestNumber, game.largestNumber);
        TicketStore store;
        for (int t = 1; t <= 200; ++t)
            for (int i = 1; i <= game.pickSize; ++i)
                store.At(t, i) = static_cast<std::int16_t>(number(rng));
        std::vector<Draw> draws(300);
        for (Draw& d : draws) {
            // The date has no part in the matching, so one date serves all 300 draws.
            d.date = {2026, 1, 1};
            // The draws do not go through ParseDrawLine here, so both counts have to be filled in
            // by hand.
            d.drawnCount = game.pickSize;
            d.bonusCount = rule.bonusCount;
            for (int i = 0; i < game.pickSize; ++i)
                d.drawn[static_cast<std::size_t>(i)] = number(rng);
            for (int i = 0; i < rule.bonusCount; ++i)
                d.bonus[static_cast<std::size_t>(i)] = number(rng);
        }
        const EveryDrawSummary s = CheckEveryDraw(game, rule, store, 200, draws);
        long winners = 0;
        for (std::size_t k = 0; k < draws.size(); ++k) {
            // The same draw in the form the matching rule takes. Numbers start at slot 1 and bonus
            // numbers follow the drawn ones: in the 7 of 99 game with two bonus numbers they are
            // in slots 8 and 9.
            WinningState w;
            w.winMatches = rule.winMatches;
            w.bonusCount = rule.bonusCount;
            w.winMatchesWithOneBonus = rule.winMatchesWithOneBonus;
            w.winMatchesWithTwoBonus = rule.winMatchesWithTwoBonus;
            for (int i = 0; i < game.pickSize; ++i)
                w.winningNumbers[static_cast<std::size_t>(i + 1)] =
                    draws[k].drawn[static_cast<std::size_t>(i)];
            for (int i = 0; i < rule.bonusCount; ++i)
                w.winningNumbers[static_cast<std::size_t>(game.pickSize + i + 1)] =
                    draws[k].bonus[static_cast<std::size_t>(i)];
            int drawWinners = 0, best = 0;
            for (int t = 1; t <= 200; ++t) {
                std::array<int, 7> ticket{};
                for (int i = 1; i <= game.pickSize; ++i)
                    ticket[static_cast<std::size_t>(i - 1)] = store.At(t, i);
                // The span ends at the pick size. The unused places of the array hold 0, which is
                // a real number in the digit games and could be counted as a match.
                const MatchCounts m =
                    CountMatches(w, std::span<const int>(ticket.data(), game.pickSize));
                if (IsWinningMatch(w, m)) ++drawWinners;
                // Only the match count of the best ticket is compared, so no bonus count is kept
                // beside it.
                best = std::max(best, m.matchCount);
            }
            EXPECT_EQ(s.perDraw[k].winners, drawWinners)
                << game.pickSize << "/" << game.largestNumber;
            EXPECT_EQ(s.perDraw[k].best.matchCount, best)
                << game.pickSize << "/" << game.largestNumber;
            winners += drawWinners;
        }
        // The total is compared as well as the single draws, to catch an error in the adding up.
        EXPECT_EQ(s.winningTickets, winners);
    }
}

TEST(DrawnNumbers, CountsOverAllOrTheLastDraws) {
    const std::vector<Draw> draws = Draws(kSixOf49, kDrawLines);
    const DrawnNumberCounts all = CountDrawnNumbers(draws);
    EXPECT_EQ(all.drawsCounted, 5);
    EXPECT_EQ(all.drawn[40], 2);  // 12-19 and 12-05
    EXPECT_EQ(all.drawn[20], 2);
    // Drawn and bonus numbers are counted apart: 12 was drawn once, on 12-16, and was the bonus
    // number on 12-19 and 12-12.
    EXPECT_EQ(all.drawn[12], 1);
    EXPECT_EQ(all.bonus[12], 2);
    int sum = 0;
    for (int n : all.drawn)
        sum += n;
    // Five draws of six numbers; the five bonus numbers are not in this sum.
    EXPECT_EQ(sum, 30);
    // The last two draws are the first two of the list, 12-19 and 12-16, so this count depends on
    // the list being newest first.
    const DrawnNumberCounts last2 = CountDrawnNumbers(draws, 2);
    EXPECT_EQ(last2.drawsCounted, 2);
    EXPECT_EQ(last2.drawn[40], 1);
    // 10 was also drawn on 12-12, which is outside the last two; over all the draws it would be 2.
    EXPECT_EQ(last2.drawn[10], 1);
    EXPECT_EQ(last2.drawn[45], 0);
    // Asking for more draws than there are counts those that exist.
    EXPECT_EQ(CountDrawnNumbers(draws, 99).drawsCounted, 5);
}

TEST(WinningNumbers, BecomeADrawAndADrawBecomesThem) {
    WinningState w;
    w.bonusCount = 1;
    // Fills slots 1 to 7 with 11 to 17. With a pick size of 6 and one bonus number, slot 7 is the
    // bonus, which the line shows as +17.
    for (int k = 1; k <= 7; ++k)
        w.winningNumbers[static_cast<std::size_t>(k)] = 10 + k;
    const Draw d = DrawOfWinningNumbers(w, 6, {2026, 12, 19});
    EXPECT_EQ(DrawLine(d), "2026-12-19,11,12,13,14,15,16,+17");

    WinningState screen;
    screen.bonusCount = 1;
    Draw stored;
    ASSERT_TRUE(ParseDrawLine(kSixOf49, "2026-12-12,7,8,9,10,11,13,+12", stored));
    // ASSERT, because the slots checked next mean something only if the draw was taken.
    ASSERT_TRUE(TakeDrawAsWinningNumbers(stored, 6, screen));
    // Taking a draw also marks the numbers as complete, which the fresh state did not say.
    EXPECT_TRUE(screen.winningNumbersComplete);
    EXPECT_EQ(screen.winningNumbers[1], 7);
    EXPECT_EQ(screen.winningNumbers[6], 13);
    EXPECT_EQ(screen.winningNumbers[7], 12);

    // Two bonus numbers asked, one stored: the numbers stay as they were.
    screen.bonusCount = 2;
    // Cleared first, so that a refused call which still set the mark would show.
    screen.winningNumbersComplete = false;
    EXPECT_FALSE(TakeDrawAsWinningNumbers(stored, 6, screen));
    EXPECT_FALSE(screen.winningNumbersComplete);
    EXPECT_FALSE(TakeDrawAsWinningNumbers(stored, 5, screen));
}

}  // namespace
