// Every possible draw of a small game judged against a ticket set, checked
// against the plain way: each draw put into the winnings screen's draw and
// every ticket judged by the winnings screen's own count and rule.
#include <gtest/gtest.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/CheckTickets.h"
#include "analysis/PossibleDraws.h"
#include "analysis/WinningState.h"
#include "wheelcheck/WheelCheck.h"

namespace {

using Tickets = std::vector<std::vector<int>>;

// The digits are, in order, the matches that win alone, the bonus numbers drawn, the matches
// needed with one bonus and those needed with two. "4133" wins with 4, or with 3 and a bonus,
// where one bonus number is drawn. The text must hold four digits.
WinRule Rule(const std::string& digits) {
    return {digits[0] - '0', digits[1] - '0', digits[2] - '0', digits[3] - '0'};
}

// count tickets of the game; repeats allows a number twice on a ticket.
Tickets RandomTickets(const GameDefinition& g, int count, bool repeats, unsigned seed) {
    // A fixed seed lets a failing case be repeated with the same tickets.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> number(g.smallestNumber, g.largestNumber);
    Tickets out;
    while (static_cast<int>(out.size()) < count) {
        std::vector<int> t;
        // A number already on the ticket is thrown away and drawn again. Without repeats the game
        // must therefore offer at least as many numbers as the pick, or this loop would not end.
        // Two whole tickets may still be equal.
        while (static_cast<int>(t.size()) < g.pickSize) {
            const int n = number(random);
            if (repeats || std::find(t.begin(), t.end(), n) == t.end()) t.push_back(n);
        }
        out.push_back(t);
    }
    return out;
}

// Every draw as the winnings screen would take it: in digit games every
// sequence with repeats, else every set of distinct numbers, the bonus
// numbers (where Pick 5 to 7 consult them) drawn from those left.
void ForEveryDraw(const GameDefinition& g, int bonus,
                  const std::function<void(const std::vector<int>&)>& f) {
    // The largest number decides, not the tickets: a game up to 15 is drawn without repeats even
    // where its tickets hold a number twice.
    const bool digits = g.largestNumber <= 9;
    if (g.pickSize <= 4) bonus = 0;
    std::vector<int> draw;
    // Kept in a std::function so that it can call itself. Each level fills one place of the draw,
    // the main numbers first and the bonus numbers behind them.
    std::function<void(int)> next = [&](int place) {
        if (place == g.pickSize + bonus) {
            f(draw);
            return;
        }
        // The first main number and the first bonus number start again from the smallest. At place
        // 0 the draw is still empty, so there is no last number to go on from.
        int from = g.smallestNumber;
        // Distinct numbers in ascending order, the main draw and the bonus draw each.
        if (!digits && place != 0 && place != g.pickSize) from = draw.back() + 1;
        for (int n = from; n <= g.largestNumber; ++n) {
            // Ascending order keeps each group free of repeats, but the bonus group starts from
            // the bottom again and could meet a main number. Pick 5 of 1 to 14 with 2 bonus
            // numbers gives 2002 * 36 = 72072 draws.
            if (!digits && std::find(draw.begin(), draw.end(), n) != draw.end()) continue;
            draw.push_back(n);
            next(place + 1);
            // Takes the number back, so the next one is tried with the earlier places unchanged.
            draw.pop_back();
        }
    };
    next(0);
}

// The slow reference: each ticket is judged for each draw, with no shortcut that could share a
// mistake with the code under test.
PossibleDrawResult BruteForce(const GameDefinition& g, const WinRule& rule,
                              const Tickets& tickets) {
    WinningState w;
    w.winMatches = rule.winMatches;
    w.bonusCount = rule.bonusCount;
    w.winMatchesWithOneBonus = rule.winMatchesWithOneBonus;
    w.winMatchesWithTwoBonus = rule.winMatchesWithTwoBonus;
    PossibleDrawResult r;
    r.pickSize = g.pickSize;
    // Higher than any pick size, so the first draw judged replaces it.
    r.guarantee = 99;
    ForEveryDraw(g, rule.bonusCount, [&](const std::vector<int>& draw) {
        // The winning numbers are counted from 1, and the bonus numbers follow straight after the
        // main ones: with Pick 6 the first bonus is number 7.
        for (std::size_t i = 0; i < draw.size(); ++i)
            w.winningNumbers[i + 1] = draw[i];
        int best = 0, winners = 0;
        for (const auto& t : tickets) {
            const MatchCounts m = CountMatches(w, t);
            best = std::max(best, m.matchCount);
            winners += IsWinningMatch(w, m);
        }
        // Capped before it serves as an index into bestMatch, so a count above the pick size is
        // entered as a full match.
        best = std::min(best, g.pickSize);
        ++r.judgedDraws;
        ++r.bestMatch[static_cast<std::size_t>(best)];
        r.guarantee = std::min(r.guarantee, best);
        // A draw counts once here however many tickets win, while the next line adds up every
        // winning ticket.
        r.drawsWithWinner += winners > 0;
        r.winningTickets += static_cast<std::uint64_t>(winners);
    });
    r.possibleDraws = r.judgedDraws;
    return r;
}

// One game, one rule and one random ticket set. The description also becomes the name of the test,
// so two descriptions may not be alike once their punctuation is replaced.
struct ExactCase {
    const char* what;
    GameDefinition game;
    const char* rule;
    int tickets;
    // Allows a number twice on a ticket; whether the draw may repeat a number follows from the
    // game alone.
    bool repeats;
};

// clang-format off
const ExactCase kExactCases[] = {
    {"Pick 3 of 0 to 9, digits paired",             {3, 0, 9},  "2022", 25, true},
    {"Pick 4 of 0 to 9, digits paired",             {4, 0, 9},  "3022", 40, true},
    {"Pick 5 of 0 to 9, every equal pair, 1 bonus", {5, 0, 9},  "4133", 8, true},
    {"Pick 5 of 1 to 15, numbers repeated",         {5, 1, 15}, "3033", 30, true},
    {"Pick 5 of 1 to 15, distinct numbers",         {5, 1, 15}, "3033", 30, false},
    {"Pick 6 of 1 to 20, 1 bonus, 4 or 3 + bonus",  {6, 1, 20}, "4133", 25, false},
    {"Pick 5 of 1 to 14, 2 bonus",                  {5, 1, 14}, "4232", 30, false},
    {"Pick 5 of 1 to 14, 2 bonus, only both help",  {5, 1, 14}, "4253", 30, false},
    {"Pick 5 of 1 to 14, 2 bonus, one or two help", {5, 1, 14}, "4233", 30, false},
    {"Pick 6 of 1 to 16, 1 bonus that never helps", {6, 1, 16}, "3133", 30, false},
    {"Pick 7 of 1 to 16, 2 bonus, 25 tickets",      {7, 1, 16}, "5243", 25, false},
    {"Pick 6 of 1 to 15, 2 bonus, one only helps",  {6, 1, 15}, "5245", 40, false},
    {"Pick 5 of 1 to 12, 2 bonus, repeats",         {5, 1, 12}, "4232", 20, true},
    {"Pick 6 of 1 to 13, 1 bonus, repeats",         {6, 1, 13}, "5144", 20, true},
    {"Pick 3 of 1 to 30, bonus never consulted",    {3, 1, 30}, "2111", 50, false},
    {"Pick 3 of 0 to 9, bonus never consulted",     {3, 0, 9},  "2112", 20, true},
    {"Pick 4 of 1 to 12, numbers repeated",         {4, 1, 12}, "3022", 30, true},
    {"Pick 7 of 1 to 16, 100 tickets",              {7, 1, 16}, "4033", 100, false},
    {"every ticket wins when none must match",      {5, 1, 15}, "0000", 3, false},
    {"no ticket can win",                           {5, 1, 15}, "6066", 10, false},
    {"no tickets",                                  {6, 1, 20}, "3033", 0, false},
};
// clang-format on

class PossibleDrawsExact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(PossibleDrawsExact, FiguresMatchEveryTicketJudgedOneDrawAtATime) {
    const ExactCase& c = GetParam();
    const WinRule rule = Rule(c.rule);
    const Tickets tickets = RandomTickets(c.game, c.tickets, c.repeats, 7);
    // Worked out once per case, because it does not depend on the threads.
    const PossibleDrawResult want = BruteForce(c.game, rule, tickets);
    // 40: more threads than the pieces of some games, so that some have none.
    for (int threads : {1, 5, 40}) {
        SCOPED_TRACE(threads);
        // The method is left to the code, so the case also checks that games of this size are
        // counted and not sampled.
        PossibleDrawRequest request{c.game, rule, tickets, PossibleDrawMethod::Automatic, threads};
        const PossibleDrawResult got = JudgePossibleDraws(request);
        EXPECT_FALSE(got.estimated);
        EXPECT_FALSE(got.stopped);
        EXPECT_TRUE(got.HasFigures());
        // All figures are compared for equality: splitting the work over threads must neither skip
        // a draw nor judge one twice.
        EXPECT_EQ(got.possibleDraws, want.possibleDraws);
        EXPECT_EQ(got.judgedDraws, want.judgedDraws);
        EXPECT_EQ(got.drawsWithWinner, want.drawsWithWinner);
        EXPECT_EQ(got.bestMatch, want.bestMatch);
        EXPECT_EQ(got.guarantee, want.guarantee);
        EXPECT_EQ(got.winningTickets, want.winningTickets);
    }
}

INSTANTIATE_TEST_SUITE_P(PossibleDraws, PossibleDrawsExact, ::testing::ValuesIn(kExactCases),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so other characters become underscores. The cast below is
                             // needed because isalnum is undefined for a negative char.
                             std::string name;
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Digit games count ordered sequences, 10 * 10 * 10 = 1000 for Pick 3, and the others count sets
// of distinct numbers.
TEST(PossibleDraws, PossibleDrawsCountAsTheOddsWindowDoes) {
    // clang-format off
    EXPECT_EQ(CountPossibleDraws({3, 0, 9}, Rule("2022")), 1000u);
    EXPECT_EQ(CountPossibleDraws({4, 0, 9}, Rule("2122")), 10000u);  // Pick 4 never consults the bonus
    EXPECT_EQ(CountPossibleDraws({6, 1, 49}, Rule("3033")), 13983816u);
    // Each set of six leaves 49 - 6 = 43 numbers for the bonus.
    EXPECT_EQ(CountPossibleDraws({6, 1, 49}, Rule("3133")), 13983816u * 43u);
    // More than 32 bits can hold, so the count needs a 64-bit type.
    EXPECT_EQ(CountPossibleDraws({7, 1, 99}, Rule("3033")), 14887031544u);
    // Five digits and two bonus digits, each free to repeat, make 10 to the power of 7.
    EXPECT_EQ(CountPossibleDraws({5, 0, 9}, Rule("3233")), 10000000u);
    // clang-format on
}

TEST(PossibleDraws, GamesTooLargeToCountAreSampled) {
    // No tickets are given, so the answers here rest on the game and the rule.
    const auto every = [](GameDefinition g, const char* rule) {
        PossibleDrawRequest request;
        request.game = g;
        request.rule = Rule(rule);
        return JudgesEveryPossibleDraw(request);
    };
    // clang-format off
    EXPECT_TRUE(every({6, 1, 49}, "3033"));
    EXPECT_TRUE(every({6, 1, 49}, "4133"));
    // As sequences these would be 10 to the power of 9 draws, more than the 601304088 of the case
    // before.
    EXPECT_TRUE(every({7, 0, 9}, "4233"));   // digits: counted by their multisets
    EXPECT_FALSE(every({7, 1, 99}, "3033"));
    // 1120529256 draws are already sampled.
    EXPECT_FALSE(every({6, 1, 99}, "3033"));
    EXPECT_FALSE(every({7, 1, 59}, "4133"));
    // clang-format on
    EXPECT_TRUE(JudgesEveryPossibleDraw({{7, 1, 99}, Rule("3033"), {}, PossibleDrawMethod::Exact}));
    // A method asked for by name wins over the size: the largest game is counted and the 1000
    // draws of Pick 3 are sampled.
    EXPECT_FALSE(
        JudgesEveryPossibleDraw({{3, 0, 9}, Rule("2022"), {}, PossibleDrawMethod::Estimate}));
}

// Pick 6 of 1 to 16 with the shipped 16-number wheels logged on 1 to 16: every
// draw takes 6 of the wheel's numbers, so the least best match is the
// checker's guarantee for 6 drawn.
TEST(PossibleDraws, ShippedWheelGuaranteesWhatTheCheckerProves) {
    for (const char* name : {"W16-3.6WL", "W16-4.6WL", "W16-5.6WL"}) {
        SCOPED_TRACE(name);
        std::string dir = VARNEK_WHEELS_DIR;
        const wheelcheck::Directory directory = [&] {
            // Opened as binary so that the line ends arrive unchanged. If the file is missing the
            // text stays empty, no entry matches, and the check on the ticket count ends the test.
            FILE* f = std::fopen((dir + "/WHEELS-6.DAT").c_str(), "rb");
            std::string text;
            // An int, because EOF must stay distinct from each possible byte.
            for (int ch; f != nullptr && (ch = std::fgetc(f)) != EOF;)
                text += static_cast<char>(ch);
            if (f != nullptr) std::fclose(f);
            return wheelcheck::ParseDirectory(text);
        }();
        // The directory lists a wheel without its extension: W16-3.6WL is looked up as W16-3.
        const std::string base = std::string(name).substr(0, std::string(name).find('.'));
        int count = 0;
        for (const auto& e : directory.entries)
            if (e.name == base) count = e.ticketCount;
        ASSERT_GT(count, 0);
        FILE* f = std::fopen((dir + "/" + name).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::string text;
        for (int ch; (ch = std::fgetc(f)) != EOF;)
            text += static_cast<char>(ch);
        std::fclose(f);
        const auto wheel = wheelcheck::ParsePattern(text, count, 6);
        // Indexed by how many of the wheel's numbers are drawn, so entry 6 is the guarantee when
        // all six drawn numbers are among the 16.
        const std::vector<int> table = wheelcheck::GuaranteeTable(wheel, 16, 6);

        PossibleDrawRequest request{{6, 1, 16}, Rule("3033"), wheel};
        const PossibleDrawResult r = JudgePossibleDraws(request);
        // 6 of 16 can be drawn in 8008 ways.
        EXPECT_EQ(r.possibleDraws, 8008u);
        EXPECT_EQ(r.guarantee, table[6]);
        // Some draw must reach just the guaranteed match and no more; otherwise the guarantee
        // would be higher.
        EXPECT_EQ(r.bestMatch[static_cast<std::size_t>(table[6])] > 0, true);
    }
}

// A game small enough to count: 100 samples, each stopped at its margin,
// hold the exact share within their margins at least 90 times.
TEST(PossibleDraws, EstimatesHoldTheExactFiguresWithinTheirMargins) {
    // 134596 draws, few enough to be counted for the exact shares that the samples are held
    // against.
    const GameDefinition game{6, 1, 24};
    const WinRule rule = Rule("4033");
    const Tickets tickets = RandomTickets(game, 60, false, 11);
    const PossibleDrawResult exact = JudgePossibleDraws({game, rule, tickets});
    ASSERT_FALSE(exact.estimated);
    // A share close to 0 or 1 would say little about the margins, so the tickets must give one
    // well between.
    ASSERT_GT(exact.WinnerShare(), 0.1);
    ASSERT_LT(exact.WinnerShare(), 0.9);

    int winnersHeld = 0, perDrawHeld = 0;
    std::array<int, 8> bestHeld{};
    // Fixed seeds make the hundred samples the same on each run, so the test does not fail by
    // chance now and then.
    for (std::uint64_t seed = 1001; seed <= 1100; ++seed) {
        PossibleDrawRequest request{game, rule, tickets, PossibleDrawMethod::Estimate,
                                    3,    seed, 0.02};
        const PossibleDrawResult e = JudgePossibleDraws(request);
        ASSERT_TRUE(e.estimated);
        ASSERT_FALSE(e.stopped);
        ASSERT_LT(e.winnerShareMargin, 0.02);
        // The number of possible draws is calculated even for a sample; only the shares are
        // estimates.
        EXPECT_EQ(e.possibleDraws, exact.possibleDraws);
        // The comparison adds 1 when the exact share lies within the margin the sample claims for
        // itself.
        winnersHeld += std::abs(e.WinnerShare() - exact.WinnerShare()) <= e.winnerShareMargin;
        perDrawHeld += std::abs(e.WinningTicketsPerDraw() - exact.WinningTicketsPerDraw()) <=
                       e.winningTicketsPerDrawMargin;
        for (int d = 0; d <= 6; ++d)
            bestHeld[d] += std::abs(e.BestMatchShare(d) - exact.BestMatchShare(d)) <=
                           e.bestMatchShareMargin[d];
    }
    EXPECT_GE(winnersHeld, 90);
    EXPECT_GE(perDrawHeld, 90);
    for (int d = 0; d <= 6; ++d) {
        // Rare outcomes are left out, because a sample meets too few of them for a dependable
        // margin.
        if (exact.BestMatchShare(d) > 0.02) {
            EXPECT_GE(bestHeld[d], 90) << d;
        }
    }
}

TEST(PossibleDraws, TheSameSeedGivesTheSameSampleOnAnyNumberOfThreads) {
    const GameDefinition game{7, 1, 99};
    const Tickets tickets = RandomTickets(game, 30, false, 3);
    // Seed 42 and a margin of 0.01. The copy differs in its thread count alone.
    PossibleDrawRequest one{game, Rule("3033"), tickets, PossibleDrawMethod::Automatic,
                            1,    42,           0.01};
    PossibleDrawRequest many = one;
    many.threads = 6;
    const PossibleDrawResult a = JudgePossibleDraws(one), b = JudgePossibleDraws(many);
    EXPECT_TRUE(a.estimated);
    EXPECT_EQ(a.possibleDraws, 14887031544u);
    // Equal counts of judged draws show that the point where sampling stops does not depend on the
    // threads either; the other figures could not agree without it.
    EXPECT_EQ(a.judgedDraws, b.judgedDraws);
    EXPECT_EQ(a.drawsWithWinner, b.drawsWithWinner);
    EXPECT_EQ(a.bestMatch, b.bestMatch);
    EXPECT_EQ(a.winningTickets, b.winningTickets);
}

#if defined(__linux__)
TEST(PossibleDraws, OneThreadForEachCoreTheProcessMayRunOn) {
    // On a thread of its own narrowed to two of its cores, as taskset narrows a process.
    unsigned seen = 0, wanted = 0;
    // Sched_setaffinity with 0 narrows only the calling thread, so the tests that follow keep all
    // their cores.
    std::thread([&] {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        // A failed ASSERT here leaves the lambda and not the test. The count wanted then stays 0,
        // which the check after the join reports.
        ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
        cpu_set_t two;
        CPU_ZERO(&two);
        // Takes the first two cores that are allowed. A machine may offer only one, so the number
        // wanted is counted from the set and not taken as 2.
        for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++c)
            if (CPU_ISSET(c, &cpus)) CPU_SET(c, &two);
        ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
        wanted = static_cast<unsigned>(CPU_COUNT(&two));
        // Must be asked on this thread, after the narrowing, to see the smaller set.
        seen = PossibleDrawCores();
    }).join();
    EXPECT_GT(wanted, 0u);
    EXPECT_EQ(seen, wanted);
}
#endif

TEST(PossibleDraws, StopEndsAnExactCountWithoutFiguresAndKeepsASample) {
    // 386206920 draws against 500 tickets take long enough for a stop to arrive before the count
    // is done.
    const GameDefinition game{7, 1, 60};
    const Tickets tickets = RandomTickets(game, 500, false, 5);
    {
        PossibleDrawRun run({game, Rule("3033"), tickets, PossibleDrawMethod::Exact, 2});
        run.Stop();
        // An exact count that was cut short has judged only some of the draws, and a guarantee
        // over a part proves nothing, so it reports no figures.
        const PossibleDrawResult r = run.Result();
        EXPECT_TRUE(r.stopped);
        EXPECT_FALSE(r.HasFigures());
        EXPECT_TRUE(run.Progress().finished);
    }
    {
        PossibleDrawRun run({game, Rule("3033"), tickets, PossibleDrawMethod::Exact, 2});
        // Waits until some work is done, so that the progress is looked at in the middle of the
        // run and not before its start.
        while (run.Progress().shareDone <= 0)
            std::this_thread::yield();
        const PossibleDrawProgress part = run.Progress();
        EXPECT_FALSE(part.finished);
        EXPECT_FALSE(part.estimated);
        EXPECT_LT(part.shareDone, 1.0);
        run.Stop();
        // Waits for the stopped run to end before the next block begins.
        run.Result();
    }
    {
        // Only 3003 draws, so this run ends by itself, and its progress must then be at exactly 1
        // with no seconds left.
        PossibleDrawRun run({{5, 1, 15}, Rule("3033"), tickets, PossibleDrawMethod::Exact, 2});
        const PossibleDrawResult r = run.Result();
        EXPECT_FALSE(r.stopped);
        const PossibleDrawProgress end = run.Progress();
        EXPECT_TRUE(end.finished);
        EXPECT_EQ(end.shareDone, 1.0);
        EXPECT_EQ(end.secondsLeft, 0.0);
    }
    {
        // A margin of one in a million would take an enormous sample, so the run is still going
        // when it is stopped.
        PossibleDrawRun run(
            {{7, 1, 99}, Rule("3033"), tickets, PossibleDrawMethod::Estimate, 2, 1, 1e-6});
        while (run.Progress().shareDone <= 0)
            std::this_thread::yield();
        run.Stop();
        const PossibleDrawResult r = run.Result();
        EXPECT_TRUE(r.estimated);
        EXPECT_TRUE(r.stopped);
        // Unlike a partial count, a sample cut short is still a sample: its figures stand, with a
        // wider margin.
        EXPECT_TRUE(r.HasFigures());
        EXPECT_GT(r.judgedDraws, 0u);
        // The margin is still above the one asked for, which shows that the stop ended the run and
        // not the target.
        EXPECT_GT(r.winnerShareMargin, 1e-6);
    }
}

}  // namespace
