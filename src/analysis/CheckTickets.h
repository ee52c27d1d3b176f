#pragma once
// Judging the tickets of the winnings screen against the draw.
#include <span>

#include "analysis/MatchRule.h"

struct Program;
struct WinningState;

// Counts one ticket (its pickSize numbers) against win.winningNumbers. Pick 3
// and 4 pair equal numbers, each ticket place at most once; Pick 5 to 7 count
// every equal pair, bonus places separately.
MatchCounts CountMatches(const WinningState& win, std::span<const int> ticket);
// Whether the counts win under the working win rule.
bool IsWinningMatch(const WinningState& win, const MatchCounts& counts);
// The working win rule's four values.
WinRule WinRuleOf(const WinningState& win);
// The working win rule of the current pick size into the four values of p.win.
void LoadWinRule(Program& p);

// Shows ticket viewCursor and judges it against the winning numbers.
void MatchTicket(Program& p);
// MatchTicket, with sound effect 5 for a winner: how browsing shows a ticket here.
void ShowJudgedTicket(Program& p);
// Draws the ticket and match boxes and shows ticket 1.
void ShowTickets(Program& p);
// Steps through the tickets after the current one to the next winner.
void SpeedSearch(Program& p);
// Judges every ticket and shows how many matched how many numbers.
void CheckAllTickets(Program& p);
