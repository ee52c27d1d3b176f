#pragma once
// Every possible draw for scripts: the tickets of a LOG file judged against
// every draw of the working folder's game, reported one figure a line. It
// shows nothing and writes nothing.
#include <string>

#include "analysis/PossibleDraws.h"

struct Program;

struct DrawOddsOutcome {
    int status = 2;      // 0 some draw has a winner, 1 none has, 2 bad input
    std::string report;  // for standard output
    std::string error;   // one line for standard error when status is 2
};

// What p holds: its game, the working win rule of p.win and the tickets in
// the store's view.
PossibleDrawRequest PossibleDrawRequestFor(const Program& p);

// The figures one a line: "Possible draws: 13,983,816", "Draws with a
// winner: 260,624 (1 in 53.7)", "Best match d of N: ...", "Guarantee: 0 of 6",
// "Winning tickets per draw: 0.0186"; estimates add their margin.
std::string PossibleDrawReport(const PossibleDrawResult& result);

// Reads the game and win rule from VARNEK.SET through p's file system (the
// default game when there is none) and the tickets from the LOG image
// logBytes (logName names it in messages), then judges every draw.
DrawOddsOutcome ReportPossibleDraws(Program& p, const std::string& logName,
                                    const std::string& logBytes);
