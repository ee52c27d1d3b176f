#pragma once
// The report printer: every printed report starts with the VARNEK banner and
// today's date, counts its lines and breaks its pages with form feeds.
// Printer failures are thrown as Failure for the screen's continuation point.
#include <array>

struct Program;
struct GameDefinition;
class PrintStream;

// Prints the report of the active screen whole: the winners on the winnings
// screen, the occurrences from the statistics window, otherwise the ticket
// list of the tickets screen's view. The wheel's report is a WheelReport.
void PrintReport(Program& p);

// The view's tickets in blocks of ten, two to a line; Esc between lines stops
// the list where it is, without a closing form feed.
void PrintTicketList(Program& p);
// How often each number occurs (the counters the statistics window counted).
void PrintOccurrences(Program& p);
// The tickets Check All found winning, with their matches.
void PrintWinners(Program& p);
// The occurrences report's rows: each number of the game and its counter,
// in columns of 33 numbers.
void PrintOccurrenceRows(PrintStream& out, const GameDefinition& game,
                         const std::array<int, 100>& counts);
