#pragma once

struct Program;

// Removes ticket t and closes the gap; t becomes t - 1.
void RemoveTicket(Program& p, int& t);
void RemoveTickets(Program& p);
void SearchDuplicates(Program& p);
