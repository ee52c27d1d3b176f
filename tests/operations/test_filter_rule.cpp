// The test of one ticket against the filter's marked numbers and mode.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "operations/Filter.h"

namespace {

// Builds a filter that is switched on, with its marks from slot 1 up. The count is not set here
// but counted up, so it relies on a new TicketFilter having markedCount 0.
TicketFilter Filter(int mode, const std::vector<int>& marks) {
    TicketFilter f;
    f.active = true;
    f.mode = mode;
    for (int n : marks)
        f.marked[++f.markedCount] = static_cast<std::int16_t>(n);
    return f;
}

struct RuleCase {
    std::string what;
    int mode;
    std::vector<int> marks;
    std::vector<int> ticket;
    // Goes to TicketPasses unchanged; true for games whose tickets keep the drawing order and may
    // repeat a number.
    bool unsorted;
    bool passes;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the same namespace
// as RuleCase. It names the case in the output.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.what;
}

class FilterRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FilterRule, JudgesTheTicket) {
    const RuleCase& c = GetParam();
    const TicketFilter f = Filter(c.mode, c.marks);
    // TicketPasses takes a pointer and a length, and the first number is at index 0 here, unlike
    // the work ticket's slots, which start at 1. The copy also turns the ints into the 16-bit
    // numbers it wants.
    std::vector<std::int16_t> numbers(c.ticket.begin(), c.ticket.end());
    EXPECT_EQ(TicketPasses(f, numbers.data(), static_cast<int>(numbers.size()), c.unsorted),
              c.passes)
        << c.what;
}

using namespace filtermode;
// Ten marks are more than the pick size of 6 and so turn the Every Number question round.
const std::vector<int> kOneToTen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// In the case names c is the count of marks and P the pick size. Below P each mark must be on the
// ticket, so 1 1 5 fails marks 1 and 2 for want of the 2. From P upward each number of the ticket
// must be marked, so 2 1 0 fails marks 1 to 4 because of the 0. The Out modes give the opposite
// answer to the same test.
INSTANTIATE_TEST_SUITE_P(
    Pick6Of49AndPick3Of0To9, FilterRule,
    ::testing::Values(
        // Every Number In with fewer marks than the pick size: both marks must occur.
        RuleCase{
            "every in, c<P, both marks", kEveryIn, {7, 13}, {2, 7, 13, 20, 30, 41}, false, true},
        RuleCase{"every in, c<P, first mark missing",
                 kEveryIn,
                 {7, 13},
                 {2, 8, 13, 20, 30, 41},
                 false,
                 false},
        RuleCase{"every in, c<P, last mark missing",
                 kEveryIn,
                 {7, 13},
                 {2, 7, 14, 20, 30, 41},
                 false,
                 false},
        RuleCase{"every in, c<P, one mark", kEveryIn, {41}, {2, 7, 14, 20, 30, 41}, false, true},
        // Exactly the pick size: only the marked set itself.
        RuleCase{"every in, c=P, the set",
                 kEveryIn,
                 {3, 9, 15, 22, 31, 44},
                 {3, 9, 15, 22, 31, 44},
                 false,
                 true},
        RuleCase{"every in, c=P, one off",
                 kEveryIn,
                 {3, 9, 15, 22, 31, 44},
                 {3, 9, 15, 22, 31, 45},
                 false,
                 false},
        // More marks than the pick size: every number of the ticket must be marked.
        RuleCase{
            "every in, c>P, all marked", kEveryIn, kOneToTen, {1, 3, 5, 7, 9, 10}, false, true},
        RuleCase{"every in, c>P, last not marked",
                 kEveryIn,
                 kOneToTen,
                 {1, 3, 5, 7, 9, 11},
                 false,
                 false},
        RuleCase{"every in, c>P, first not marked",
                 kEveryIn,
                 kOneToTen,
                 {0, 3, 5, 7, 9, 10},
                 false,
                 false},
        // Every Number Out is the opposite of Every Number In.
        RuleCase{"every out, c<P, only one mark",
                 kEveryOut,
                 {7, 13},
                 {2, 7, 14, 20, 30, 41},
                 false,
                 true},
        RuleCase{
            "every out, c<P, both marks", kEveryOut, {7, 13}, {2, 7, 13, 20, 30, 41}, false, false},
        RuleCase{
            "every out, c>P, all marked", kEveryOut, kOneToTen, {1, 3, 5, 7, 9, 10}, false, false},
        // Any Number In and Out.
        RuleCase{"any in, one mark", kAnyIn, {7, 13}, {2, 8, 13, 20, 30, 41}, false, true},
        RuleCase{"any in, no mark", kAnyIn, {7, 13}, {2, 8, 14, 20, 30, 41}, false, false},
        RuleCase{"any out, no mark", kAnyOut, kOneToTen, {11, 12, 13, 14, 15, 16}, false, true},
        RuleCase{"any out, one mark", kAnyOut, kOneToTen, {11, 12, 13, 14, 15, 10}, false, false},
        // Unsorted game, Pick 3 of 0 to 9, marks 1 to 4: repeated marked digits count.
        RuleCase{"unsorted every in 1 1 2", kEveryIn, {1, 2, 3, 4}, {1, 1, 2}, true, true},
        RuleCase{"unsorted every in 1 5 2", kEveryIn, {1, 2, 3, 4}, {1, 5, 2}, true, false},
        RuleCase{"unsorted every in 4 4 4", kEveryIn, {1, 2, 3, 4}, {4, 4, 4}, true, true},
        RuleCase{"unsorted every in 2 1 0", kEveryIn, {1, 2, 3, 4}, {2, 1, 0}, true, false},
        RuleCase{"unsorted every out 1 5 2", kEveryOut, {1, 2, 3, 4}, {1, 5, 2}, true, true},
        RuleCase{"unsorted every in, c<P, 1 1 2", kEveryIn, {1, 2}, {1, 1, 2}, true, true},
        RuleCase{"unsorted every in, c<P, 1 1 5", kEveryIn, {1, 2}, {1, 1, 5}, true, false},
        RuleCase{"unsorted any in 0 0 9", kAnyIn, {9}, {0, 0, 9}, true, true}));

// With no marks the statement that each mark is on the ticket would hold for any ticket, yet Every
// Number In must give false here. The Out modes, being the opposites of the In modes, then pass.
TEST(FilterRule, AFilterWithoutMarksPassesOnlyTheOutModes) {
    const std::vector<std::int16_t> t = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(TicketPasses(Filter(kEveryIn, {}), t.data(), 6, false));
    EXPECT_FALSE(TicketPasses(Filter(kAnyIn, {}), t.data(), 6, false));
    EXPECT_TRUE(TicketPasses(Filter(kEveryOut, {}), t.data(), 6, false));
    EXPECT_TRUE(TicketPasses(Filter(kAnyOut, {}), t.data(), 6, false));
}

}  // namespace
