#pragma once
// The draw history's printed reports, in the layouts of the winners and the
// occurrences reports. Printer failures are thrown as Failure.
#include <string>

struct Program;
struct EveryDrawSummary;
struct DrawnNumberCounts;
struct PossibleDrawResult;

// The draws that had a winner: their date, how many tickets won and the best
// match; bonusCount is the win rule's, as the winners report shows it.
void PrintEveryDrawReport(Program& p, const EveryDrawSummary& summary,
                          const std::string& logFileName, int bonusCount);
// How often each number of the game was drawn over the draws counted, of
// storedDraws in the history.
void PrintDrawnNumbers(Program& p, const DrawnNumberCounts& counts, int storedDraws);
// The figures of every possible draw for the LOG file, one a line as the
// screen shows them.
void PrintPossibleDrawReport(Program& p, const PossibleDrawResult& result,
                             const std::string& logFileName);
