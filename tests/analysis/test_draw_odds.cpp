// Every possible draw for scripts: a LOG file judged against every draw of
// the working folder's game and win rule, one figure a line, no file written.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "analysis/DrawOdds.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

std::string SettingsFor(const std::string& gameLine, const std::string& rule = "3033") {
    std::string pick5 = gameLine[0] == '5' ? rule : "3033";
    std::string pick6 = gameLine[0] == '6' ? rule : "3033";
    return "TIX\r\n" + gameLine + "\r\n101\r\n2022\r\n2022\r\n" + pick5 + "\r\n" + pick6 +
           "\r\n3033\r\n";
}

struct OddsCase {
    const char* what;
    std::optional<std::string> settings;
    std::string log;
    int status;
    std::string report;
    std::string error;
};

// One ticket of Pick 5 of 1 to 15: the draws matching d of its numbers are
// C(5, d) x C(10, 5 - d) of the 3003.
const OddsCase kOddsCases[] = {
    {"one ticket", SettingsFor("5 1 15"), fixture::LogBytes({{1, 2, 3, 4, 5}}, 5), 0,
     "Possible draws: 3,003\n"
     "Draws with a winner: 501 (1 in 6.0)\n"
     "Best match 5 of 5: 1\n"
     "Best match 4 of 5: 50\n"
     "Best match 3 of 5: 450\n"
     "Best match 2 of 5: 1,200\n"
     "Best match 1 of 5: 1,050\n"
     "Best match 0 of 5: 252\n"
     "Guarantee: 0 of 5\n"
     "Winning tickets per draw: 0.1668\n",
     ""},
    // With the bonus: 4 of 5 wins alone, 3 of 5 with the bonus, drawn from the 10 left:
    // 10 x (1 + 50) + 450 x 2 (the bonus among the ticket's 2 not drawn) of 30,030.
    {"one ticket, a bonus number", SettingsFor("5 1 15", "4133"),
     fixture::LogBytes({{1, 2, 3, 4, 5}}, 5), 0,
     "Possible draws: 30,030\n"
     "Draws with a winner: 1,410 (1 in 21.3)\n"
     "Best match 5 of 5: 10\n"
     "Best match 4 of 5: 500\n"
     "Best match 3 of 5: 4,500\n"
     "Best match 2 of 5: 12,000\n"
     "Best match 1 of 5: 10,500\n"
     "Best match 0 of 5: 2,520\n"
     "Guarantee: 0 of 5\n"
     "Winning tickets per draw: 0.0470\n",
     ""},
    {"no tickets", SettingsFor("5 1 15"), fixture::LogBytes({}, 5), 1,
     "Possible draws: 3,003\n"
     "Draws with a winner: 0\n"
     "Best match 5 of 5: 0\n"
     "Best match 4 of 5: 0\n"
     "Best match 3 of 5: 0\n"
     "Best match 2 of 5: 0\n"
     "Best match 1 of 5: 0\n"
     "Best match 0 of 5: 3,003\n"
     "Guarantee: 0 of 5\n"
     "Winning tickets per draw: 0.0000\n",
     ""},
    {"a LOG file of another pick size", SettingsFor("5 1 15"),
     fixture::LogBytes({{1, 2, 3, 4, 5, 6}}, 6), 2, "",
     "6-TIX.LOG is not a LOG file of Pick 5 of 1 to 15: it holds Pick 6 tickets"},
    {"a ticket outside the game", SettingsFor("5 1 15"), fixture::LogBytes({{1, 2, 3, 4, 16}}, 5),
     2, "", "6-TIX.LOG is not a LOG file of Pick 5 of 1 to 15: ticket 1 holds 16"},
    {"a settings file that cannot be read", "TIX\r\n5 1 15\r\n",
     fixture::LogBytes({{1, 2, 3, 4, 5}}, 5), 2, "",
     "VARNEK.SET cannot be read; start varnek here to set up the game"},
};

class DrawOddsCase : public ::testing::TestWithParam<OddsCase> {};

TEST_P(DrawOddsCase, PrintsEveryFigureOneALineAndWritesNothing) {
    const OddsCase& c = GetParam();
    Rig r;
    if (c.settings) r.files.Put("VARNEK.SET", *c.settings);
    const auto before = r.files.Names();
    const DrawOddsOutcome got = ReportPossibleDraws(r.p, "6-TIX.LOG", c.log);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.report, c.report);
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(r.files.Names(), before);
    EXPECT_TRUE(r.printer.output.empty());
}

INSTANTIATE_TEST_SUITE_P(DrawOdds, DrawOddsCase, ::testing::ValuesIn(kOddsCases),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A sample's figures are its shares of the whole game, each with its margin in
// the same unit; the guarantee says how many draws it rests on.
TEST(DrawOdds, EstimatesCarryTheirMargins) {
    PossibleDrawResult r;
    r.estimated = true;
    r.pickSize = 3;
    r.possibleDraws = 1'000'000'000;
    r.judgedDraws = 1'000'000;
    r.drawsWithWinner = 1'234;
    r.bestMatch = {600'000, 399'000, 766, 234};
    r.guarantee = 0;
    r.winningTickets = 1'300;
    r.winnerShareMargin = 0.0000689;
    r.bestMatchShareMargin = {0.00096, 0.00096, 0.0000542, 0.00003};
    r.winningTicketsPerDrawMargin = 0.0000712;
    EXPECT_EQ(PossibleDrawReport(r),
              "Possible draws: 1,000,000,000\n"
              "Draws with a winner: 1,234,000 (1 in 810.4) (estimated, 95 % margin 68,900)\n"
              "Best match 3 of 3: 234,000 (estimated, 95 % margin 30,000)\n"
              "Best match 2 of 3: 766,000 (estimated, 95 % margin 54,200)\n"
              "Best match 1 of 3: 399,000,000 (estimated, 95 % margin 960,000)\n"
              "Best match 0 of 3: 600,000,000 (estimated, 95 % margin 960,000)\n"
              "Guarantee: 0 of 3 (estimated, the least in 1,000,000 random draws)\n"
              "Winning tickets per draw: 0.00130 (estimated, 95 % margin 0.0000712)\n");
}

}  // namespace
