#pragma once

struct Program;

// Shows ticket viewCursor and judges it against the winning numbers.
void MatchTicket(Program& p);
void ShowTickets(Program& p);
void SpeedSearch(Program& p);
void CheckAllTickets(Program& p);
