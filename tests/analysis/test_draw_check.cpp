// The check for scripts: a LOG file judged against a draw in the working
// folder's game and win rule, reported as text, no file written.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DrawCheck.h"
#include "support/Rig.h"
#include "tickets/TicketFixtures.h"

namespace {

using Tickets = std::vector<std::vector<std::int16_t>>;

// The image is eight lines ended by CR LF: a TIX mark, the game line, then the win rules. Of the
// rules only the Pick 6 one varies, so a case names its game and, where a bonus number matters,
// that rule. The digit case relies on a fixed 2022 line, which makes 2 of 3 win.
std::string SettingsFor(const std::string& gameLine, const std::string& pick6Rule = "3033") {
    return "TIX\r\n" + gameLine + "\r\n101\r\n2022\r\n2022\r\n3033\r\n" + pick6Rule +
           "\r\n3033\r\n";
}

// The counts beside the tickets hold for the draw 1 2 3 4 5 6; cases with other draws get other
// counts. The 40 in ticket 3 also serves the 6 of 39 case, where it is the first number outside
// the game.
const Tickets kPick6{
    {1, 2, 3, 10, 11, 12},     // 3 of the draw
    {20, 21, 22, 23, 24, 25},  // none
    {1, 2, 3, 4, 5, 40},       // 5 of the draw
    {1, 2, 13, 14, 15, 16},    // 2
};

// One run of CheckDraw and everything it gives back. A case either has a report with an empty
// error, or an error with an empty report.
struct CheckCase {
    const char* what;
    // With no file the check falls back to Pick 6 of 1 to 49, where 3 matches win.
    std::optional<std::string> settings;  // VARNEK.SET, none when empty
    // Handed to CheckDraw as bytes, so the test puts no LOG file in the rig's folder.
    std::string log;                      // the LOG image
    // Text as typed, the drawn numbers first and the bonus numbers after them. Numbers are
    // compared by value but quoted back as typed: "06" repeats number 6, and the message still
    // says 06.
    std::vector<std::string> numbers;
    // 0 when at least one ticket wins, 1 when the check ran and none won, 2 when the input was
    // refused.
    int status;
    // The tally line counts each ticket once by its matches, winner or not, so its figures add up
    // to the number of tickets.
    std::string report;  // standard output, whole
    std::string error;   // the message, whole
};

// With the draw 1 2 3 30 31 32 and bonus 12, tickets 1 and 3 both match 3, so the tally says 3 of
// 6: 2. Ticket 1 also holds 12 and wins under 4133; ticket 3 does not, so there is one winner. In
// the digit case 1 1 2 against 1 2 2 pairs one 1 and one 2, giving 2, as a drawn number is used up
// by the ticket number it pairs with.
const CheckCase kCheckCases[] = {
    {"winners in the default game",
     std::nullopt,
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6"},
     0,
     "Ticket 1: 1 2 3 10 11 12 matches 3 of 6\n"
     "Ticket 3: 1 2 3 4 5 40 matches 5 of 6\n"
     "All Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 1, 3 of 6: 1, 4 of 6: 0, 5 of 6: 1, "
     "6 of 6: 0\n"
     "2 Total Winning Tickets\n",
     ""},
    {"one winner has no plural",
     SettingsFor("6 1 49"),
     fixture::LogBytes(kPick6, 6),
     {"20", "21", "22", "30", "31", "32"},
     0,
     "Ticket 2: 20 21 22 23 24 25 matches 3 of 6\n"
     "All Ticket Matches: 0 of 6: 3, 1 of 6: 0, 2 of 6: 0, 3 of 6: 1, 4 of 6: 0, 5 of 6: 0, "
     "6 of 6: 0\n"
     "1 Total Winning Ticket\n",
     ""},
    {"no winner",
     SettingsFor("6 1 49"),
     fixture::LogBytes(kPick6, 6),
     {"30", "31", "32", "33", "34", "1"},
     1,
     "All Ticket Matches: 0 of 6: 1, 1 of 6: 3, 2 of 6: 0, 3 of 6: 0, 4 of 6: 0, 5 of 6: 0, "
     "6 of 6: 0\n"
     "Sorry - No Winning Tickets\n",
     ""},
    {"an empty LOG file",
     std::nullopt,
     fixture::LogBytes({}, 6),
     {"1", "2", "3", "4", "5", "6"},
     1,
     "All Ticket Matches: 0 of 6: 0, 1 of 6: 0, 2 of 6: 0, 3 of 6: 0, 4 of 6: 0, 5 of 6: 0, "
     "6 of 6: 0\n"
     "Sorry - No Winning Tickets\n",
     ""},
    // Rule 4133: 4 win, or 3 with the bonus number; ticket 3's 3 without it do not.
    {"a bonus number makes 3 win",
     SettingsFor("6 1 49", "4133"),
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "30", "31", "32", "12"},
     0,
     "Ticket 1: 1 2 3 10 11 12 matches 3 of 6 + 1 bonus\n"
     "All Ticket Matches: 0 of 6: 1, 1 of 6: 0, 2 of 6: 1, 3 of 6: 2, 4 of 6: 0, 5 of 6: 0, "
     "6 of 6: 0\n"
     "1 Total Winning Ticket\n",
     ""},
    {"a digit game pairs repeated numbers",
     SettingsFor("3 0 9"),
     fixture::LogBytes({{1, 1, 2}, {0, 0, 7}, {2, 1, 9}}, 3),
     {"1", "2", "2"},
     0,
     "Ticket 1: 1 1 2 matches 2 of 3\n"
     "Ticket 3: 2 1 9 matches 2 of 3\n"
     "All Ticket Matches: 0 of 3: 1, 1 of 3: 0, 2 of 3: 2, 3 of 3: 0\n"
     "2 Total Winning Tickets\n",
     ""},
    {"too few numbers",
     std::nullopt,
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5"},
     2,
     "",
     "Pick 6 of 1 to 49 needs 6 numbers, not 5"},
    {"the bonus number missing",
     SettingsFor("6 1 49", "4133"),
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6"},
     2,
     "",
     "Pick 6 of 1 to 49 needs 7 numbers (6 drawn, then 1 bonus), not 6"},
    {"a number above the game",
     std::nullopt,
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "50", "4", "5", "6"},
     2,
     "",
     "50 (number 3) is outside 1 to 49"},
    {"a bonus number of 0",
     SettingsFor("6 1 49", "4133"),
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6", "0"},
     2,
     "",
     "0 (bonus number 1) is outside 1 to 49"},
    {"a repeated number",
     std::nullopt,
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "2", "6"},
     2,
     "",
     "2 (number 5) repeats number 2"},
    {"a bonus number repeating a drawn one",
     SettingsFor("6 1 49", "4133"),
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6", "06"},
     2,
     "",
     "06 (bonus number 1) repeats number 6"},
    {"not a number",
     std::nullopt,
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "x3", "4", "5", "6"},
     2,
     "",
     "\"x3\" (number 3) is not a number"},
    {"a LOG file of another pick size",
     std::nullopt,
     fixture::LogBytes({{1, 2, 3, 4, 5, 6, 7}}, 7),
     {"1", "2", "3", "4", "5", "6"},
     2,
     "",
     "6-TIX.LOG is not a LOG file of Pick 6 of 1 to 49: it holds Pick 7 tickets"},
    {"a text file",
     std::nullopt,
     "1,2,3,4,5,6\r\n",
     {"1", "2", "3", "4", "5", "6"},
     2,
     "",
     "6-TIX.LOG is not a LOG file of Pick 6 of 1 to 49"},
    {"a ticket outside the game",
     SettingsFor("6 1 39"),
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6"},
     2,
     "",
     "6-TIX.LOG is not a LOG file of Pick 6 of 1 to 39: ticket 3 holds 40"},
    {"a settings file that cannot be read",
     "TIX\r\n6 1 49\r\n",
     fixture::LogBytes(kPick6, 6),
     {"1", "2", "3", "4", "5", "6"},
     2,
     "",
     "VARNEK.SET cannot be read; start varnek here to set up the game"},
};

class DrawCheckCase : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DrawCheckCase, ReportsAsCheckAllShowsAndWritesNothing) {
    const CheckCase& c = GetParam();
    Rig r;
    // Left out for cases without settings, since an empty file would be a settings file that
    // cannot be read, not a missing one.
    if (c.settings) r.files.Put("VARNEK.SET", *c.settings);
    // Taken after the settings are in place, so that a file the check adds or removes is the only
    // thing that can change the list.
    const auto before = r.files.Names();
    // The name is used in the messages only as far as these cases show; even the digit game's
    // tickets go under 6-TIX.LOG.
    const DrawCheckOutcome got = CheckDraw(r.p, "6-TIX.LOG", c.log, c.numbers);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.report, c.report);
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(r.files.Names(), before);
    // The list of names would not show a file rewritten in place, so the contents are compared
    // too. A case without settings expects empty content for the absent file.
    EXPECT_EQ(r.files.Content("VARNEK.SET"), c.settings.value_or(""));
    EXPECT_TRUE(r.printer.output.empty());
}

INSTANTIATE_TEST_SUITE_P(DrawCheck, DrawCheckCase, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) {
                             // Google Test takes only letters, digits and underscores in a test
                             // name, and the names must differ within the suite. "no winner"
                             // becomes no_winner, so two descriptions that differ only in
                             // punctuation would clash.
                             std::string name;
                             // The cast below keeps a negative char away from isalnum, whose
                             // behaviour is undefined for such values.
                             for (char c : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
