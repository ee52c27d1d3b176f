#pragma once
// The check for scripts: every ticket of a LOG file judged against a draw as
// Check All judges it, reported as text. It shows nothing and writes nothing.
#include <string>
#include <vector>

struct Program;

struct DrawCheckOutcome {
    int status = 2;      // 0 winners, 1 no winner, 2 bad input
    std::string report;  // for standard output: the winners and the summary
    std::string error;   // one line for standard error when status is 2
};

// Reads the game and the win rule from VARNEK.SET through p's file system
// (the default game when there is none), then judges the tickets of the LOG
// image logBytes (logName names it in messages) against numbers: the pick
// size's drawn numbers, then the rule's bonus numbers, as typed.
DrawCheckOutcome CheckDraw(Program& p, const std::string& logName, const std::string& logBytes,
                           const std::vector<std::string>& numbers);

// Reads the LOG image logBytes into p's store, all its tickets in view; an
// empty text when it is a LOG file of p's game, else the message.
std::string TakeLogTickets(Program& p, const std::string& logName, const std::string& logBytes);

// The same tickets judged against every draw of the working folder's draws
// file: one line per draw with a winner, newest first, then the summary and
// the result line as Check All words it.
DrawCheckOutcome CheckEveryStoredDraw(Program& p, const std::string& logName,
                                      const std::string& logBytes);

// "the disk is full" for a failure number, for messages without the screen.
std::string FailureWords(int number);
