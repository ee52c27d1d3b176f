#pragma once
#include <span>

struct Program;
struct Button;

// Removes ticket t and closes the gap; t becomes t - 1.
void RemoveTicket(Program& p, int& t);
void RemoveTickets(Program& p);
void SearchDuplicates(Program& p);
// The buttons of the remove question (the duplicate prompt's are its Yes and No).
std::span<const Button> RemoveButtons();
