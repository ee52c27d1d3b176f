// The annealing of "t if t+1" wheels one number at a time: every wheel it hands back is whole,
// as proved by the separate checker, smaller than its start, the same for the same seed, and it
// refuses what it cannot serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>
#include <string>

#include "WheelFixture.h"
#include "wheelcheck/WheelCheck.h"
#include "wheelgen/CoveringSearch.h"
#include "wheelgen/LotteryAnnealing.h"
#include "wheelgen/WheelFiles.h"

namespace {

using wheelfixture::EveryTicket;
using wheelfixture::ReadBack;

wheelgen::SearchRequest Request(int v, int k, int t, int target, std::uint64_t steps) {
    return wheelfixture::LotteryRequest(v, k, t, target, steps, 7);
}

void ExpectWhole(const std::vector<wheelgen::TicketMask>& wheel, int v, int k, int t) {
    const std::vector<std::vector<int>> tickets = ReadBack(wheel, k);
    EXPECT_EQ(wheelcheck::TicketFault(tickets, v, k), "");
    EXPECT_TRUE(wheelcheck::MeetsEvery(tickets, v, t + 1, t));
}

// "2 if 3" of Pick 3 on 14 numbers at its least, 14 tickets (two Fano planes), annealed from the
// greedy wheel; empty if the annealing fails to get there.
std::vector<wheelgen::TicketMask> TwoFanoPlanes() {
    return wheelgen::ShrinkLotteryWheel(Request(14, 3, 2, 14, 3'000'000),
                                        wheelgen::GreedyWheel(14, 3, 2, 3, 3))
        .tickets;
}

TEST(LotteryAnnealing, ReachesTheSmallestWheelsAndPassesTheCheck) {
    // "2 if 3" of Pick 3 on 2n numbers: the pairs no ticket holds may not hold a triangle, so
    // at most n * n of them, and each ticket holds 3 pairs; two affine or Fano planes reach that
    // bound, so these sizes are the least there is.
    struct Case {
        int v, k, t, smallest;
        bool fromEvery;  // else from the greedy wheel
    };
    // clang-format off
    const Case cases[] = {
        {14, 3, 2, 14, false},  // two Fano planes
        {18, 3, 2, 24, false},  // two affine planes of order 3
        {6, 3, 2, 2, true},     // two triangles
    };
    // clang-format on
    // The plain walk, and the warmer one weighing six moves a step.
    const wheelgen::LotteryAnnealingTuning tunings[] = {{}, {1.2, 2'000'000, 6}};
    for (const wheelgen::LotteryAnnealingTuning& tuning : tunings)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.t + 1) + " on " +
                         std::to_string(c.v) + ", " + std::to_string(tuning.tries) + " tries");
            const std::vector<wheelgen::TicketMask> start =
                c.fromEvery ? EveryTicket(c.v, c.k)
                            : wheelgen::GreedyWheel(c.v, c.k, c.t, c.t + 1, 3);
            const wheelgen::SearchResult result = wheelgen::ShrinkLotteryWheel(
                Request(c.v, c.k, c.t, c.smallest, 3'000'000), start, tuning);
            EXPECT_EQ(static_cast<int>(result.tickets.size()), c.smallest);
            EXPECT_EQ(result.greedySize, static_cast<int>(start.size()));
            EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
            ExpectWhole(result.tickets, c.v, c.k, c.t);
        }
}

TEST(LotteryAnnealing, ShrinksAThreeIfFourWheelOfPickFive) {
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(13, 5, 3, 4, 5);
    // A step weighing six moves costs about six plain ones.
    const struct {
        wheelgen::LotteryAnnealingTuning tuning;
        std::uint64_t steps;
    } runs[] = {{{}, 2'000'000}, {{1.2, 2'000'000, 6}, 300'000}};
    for (const auto& [tuning, steps] : runs) {
        SCOPED_TRACE(std::to_string(tuning.tries) + " tries");
        const wheelgen::SearchResult result =
            wheelgen::ShrinkLotteryWheel(Request(13, 5, 3, 1, steps), greedy, tuning);
        ASSERT_FALSE(result.tickets.empty());
        EXPECT_LT(result.tickets.size(), greedy.size());
        EXPECT_LE(result.stepsUsed, steps);
        ExpectWhole(result.tickets, 13, 5, 3);
    }
}

TEST(LotteryAnnealing, TheSameArgumentsGiveTheSameTicketsAndAnotherSeedOthers) {
    wheelgen::SearchRequest request = Request(16, 5, 3, 1, 300'000);
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(16, 5, 3, 4, 9);
    const wheelgen::SearchResult first = wheelgen::ShrinkLotteryWheel(request, greedy);
    const wheelgen::SearchResult second = wheelgen::ShrinkLotteryWheel(request, greedy);
    ASSERT_FALSE(first.tickets.empty());
    EXPECT_EQ(wheelgen::PatternText(first.tickets), wheelgen::PatternText(second.tickets));
    EXPECT_EQ(first.stepsUsed, second.stepsUsed);
    // Weighing more moves a step takes other moves, again the same each time.
    wheelgen::LotteryAnnealingTuning choosing;
    choosing.tries = 4;
    wheelgen::SearchRequest shorter = request;
    shorter.stepBudget = 60'000;
    const wheelgen::SearchResult chosen = wheelgen::ShrinkLotteryWheel(shorter, greedy, choosing);
    ASSERT_FALSE(chosen.tickets.empty());
    EXPECT_EQ(
        wheelgen::PatternText(chosen.tickets),
        wheelgen::PatternText(wheelgen::ShrinkLotteryWheel(shorter, greedy, choosing).tickets));
    EXPECT_NE(wheelgen::PatternText(chosen.tickets), wheelgen::PatternText(first.tickets));
    request.seed = 8;
    EXPECT_NE(wheelgen::PatternText(wheelgen::ShrinkLotteryWheel(request, greedy).tickets),
              wheelgen::PatternText(first.tickets));
}

TEST(LotteryAnnealing, StopsAtTheTargetAndGivesNothingBelowTheLeastThereIs) {
    const wheelgen::SearchResult stopped =
        wheelgen::ShrinkLotteryWheel(Request(14, 3, 2, 30, 3'000'000), EveryTicket(14, 3));
    EXPECT_EQ(stopped.tickets.size(), 30u);
    ExpectWhole(stopped.tickets, 14, 3, 2);
    const std::vector<wheelgen::TicketMask> least = TwoFanoPlanes();
    ASSERT_EQ(least.size(), 14u);
    const wheelgen::SearchResult none =
        wheelgen::ShrinkLotteryWheel(Request(14, 3, 2, 1, 200'000), least);
    EXPECT_TRUE(none.tickets.empty());
    EXPECT_EQ(none.stepsUsed, 200'000u);
}

TEST(LotteryAnnealing, RunsKeepTheSmallestWheelAndStopAtTheTarget) {
    const std::vector<wheelgen::TicketMask> greedy = wheelgen::GreedyWheel(20, 5, 3, 4, 9);
    const wheelgen::SearchRequest request = Request(20, 5, 3, 1, 20'000);
    const wheelgen::LotteryAnnealingTuning tuning{1.2, 5'000, 6};
    // Each run is the plain search from the start with a seed of its own; the smallest is kept.
    std::size_t smallest = greedy.size();
    std::vector<std::string> found;
    for (int runs = 1; runs <= 4; ++runs) {
        const wheelgen::SearchResult result =
            wheelgen::ShrinkLotteryWheelInRuns(request, greedy, tuning, runs);
        ASSERT_FALSE(result.tickets.empty());
        EXPECT_LE(result.tickets.size(), smallest);
        smallest = result.tickets.size();
        EXPECT_EQ(result.greedySize, static_cast<int>(greedy.size()));
        EXPECT_EQ(result.stepsUsed, 20'000u * runs);
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        ExpectWhole(result.tickets, 20, 5, 3);
        found.push_back(wheelgen::PatternText(result.tickets));
    }
    EXPECT_LT(smallest, greedy.size());
    EXPECT_EQ(found.back(),
              wheelgen::PatternText(
                  wheelgen::ShrinkLotteryWheelInRuns(request, greedy, tuning, 4).tickets));
    // The runs are not one walk again and again.
    EXPECT_NE(std::set<std::string>(found.begin(), found.end()).size(), 1u);
    // Reaching the target ends the runs; a start no run can shrink gives nothing.
    wheelgen::SearchRequest near = request;
    near.target = static_cast<int>(greedy.size()) - 1;
    const wheelgen::SearchResult reached =
        wheelgen::ShrinkLotteryWheelInRuns(near, greedy, tuning, 4);
    EXPECT_EQ(static_cast<int>(reached.tickets.size()), near.target);
    EXPECT_LT(reached.stepsUsed, 20'000u);
    const std::vector<wheelgen::TicketMask> least = TwoFanoPlanes();
    ASSERT_EQ(least.size(), 14u);
    const wheelgen::SearchResult none =
        wheelgen::ShrinkLotteryWheelInRuns(Request(14, 3, 2, 1, 10'000), least, tuning, 3);
    EXPECT_TRUE(none.tickets.empty());
    EXPECT_EQ(none.stepsUsed, 30'000u);
}

TEST(LotteryAnnealing, WeighingTheDrawsReachesTheSmallestWheelsTheSameEachTime) {
    wheelgen::LotteryAnnealingTuning weighed;
    weighed.breakout = 1000;
    struct Case {
        int v, k, t, target;
    };
    // clang-format off
    const Case cases[] = {
        {14, 3, 2, 14},  // two Fano planes, the least there is
        {18, 3, 2, 24},  // two affine planes of order 3, the least there is
        {13, 5, 3, 1},   // as far as it gets
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " if " + std::to_string(c.t + 1) + " on " +
                     std::to_string(c.v));
        const std::vector<wheelgen::TicketMask> greedy =
            wheelgen::GreedyWheel(c.v, c.k, c.t, c.t + 1, 3);
        const wheelgen::SearchRequest request = Request(c.v, c.k, c.t, c.target, 2'000'000);
        const wheelgen::SearchResult result =
            wheelgen::ShrinkLotteryWheel(request, greedy, weighed);
        ASSERT_FALSE(result.tickets.empty());
        if (c.target > 1) {
            EXPECT_EQ(static_cast<int>(result.tickets.size()), c.target);
        }
        EXPECT_LT(result.tickets.size(), greedy.size());
        EXPECT_TRUE(std::is_sorted(result.tickets.begin(), result.tickets.end()));
        ExpectWhole(result.tickets, c.v, c.k, c.t);
        const wheelgen::SearchResult again = wheelgen::ShrinkLotteryWheel(request, greedy, weighed);
        EXPECT_EQ(wheelgen::PatternText(again.tickets), wheelgen::PatternText(result.tickets));
        EXPECT_EQ(again.stepsUsed, result.stepsUsed);
    }
}

TEST(LotteryAnnealing, AWheelOnOneNumberFewerWidenedByGreedyTicketsAnnealsWhole) {
    // The wheel on 15 with tickets added for the draws holding the 16th.
    const std::vector<wheelgen::TicketMask> narrower =
        wheelgen::ShrinkLotteryWheel(Request(15, 5, 3, 1, 1'000'000),
                                     wheelgen::GreedyWheel(15, 5, 3, 4, 4))
            .tickets;
    ASSERT_FALSE(narrower.empty());
    const std::vector<wheelgen::TicketMask> widened =
        wheelgen::GreedyWheel(16, 5, 3, 4, 5, {}, narrower);
    ASSERT_GT(widened.size(), narrower.size());
    for (wheelgen::TicketMask ticket : narrower)
        EXPECT_NE(std::find(widened.begin(), widened.end(), ticket), widened.end());
    ExpectWhole(widened, 16, 5, 3);
    const wheelgen::SearchResult shrunk = wheelgen::ShrinkLotteryWheelInRuns(
        Request(16, 5, 3, 1, 200'000), widened, {1.2, 10'000'000, 6}, 2);
    ASSERT_FALSE(shrunk.tickets.empty());
    EXPECT_LT(shrunk.tickets.size(), widened.size());
    ExpectWhole(shrunk.tickets, 16, 5, 3);
}

TEST(LotteryAnnealing, RefusesWheelsItDoesNotServeAndBadStarts) {
    const std::vector<wheelgen::TicketMask> every = EveryTicket(9, 5);
    // A covering, and a wheel two drawn beyond its match.
    wheelgen::SearchRequest covering = Request(9, 5, 3, 1, 1000);
    covering.drawn = 3;
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(covering, every), std::invalid_argument);
    wheelgen::SearchRequest wide = Request(9, 5, 3, 1, 1000);
    wide.drawn = 5;
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(wide, every), std::invalid_argument);
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(Request(41, 5, 3, 1, 1000), {}),
                 std::invalid_argument);
    // A ticket of the wrong size, one past the numbers, and a start missing a draw.
    std::vector<wheelgen::TicketMask> bad = every;
    bad.push_back(0b111);
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(Request(9, 5, 3, 1, 1000), bad),
                 std::invalid_argument);
    bad.back() = wheelgen::TicketMask{0b11111} << 5;
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(Request(9, 5, 3, 1, 1000), bad),
                 std::invalid_argument);
    const std::vector<wheelgen::TicketMask> one = {0b11111};
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(Request(9, 5, 3, 1, 1000), one),
                 std::invalid_argument);
    const std::vector<wheelgen::TicketMask> holed = {0b11111, 0b111110000};
    EXPECT_THROW(wheelgen::ShrinkLotteryWheel(Request(9, 5, 3, 1, 1000), holed),
                 std::invalid_argument);
}

}  // namespace
