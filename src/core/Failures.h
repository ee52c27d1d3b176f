#pragma once
// The one failure handler: a message box for a failed file, disk or printer
// operation, after which the program continues at a fixed point.
#include "platform/Failure.h"

struct Program;

// Unwinds to the title and main menu loop of RunProgram.
struct BackToMainMenu {};

// A printer that timed out, failed or ran out of paper.
bool IsPrinterFailure(int number);

// Plays the low tone, shows the message box of the failure's class and
// prepares the state (screenContext MainMenu for failures that must return to the
// main menu). A settings-file format failure shows nothing.
void HandleFailure(Program& p, const Failure& f);

// A failure while a text file is read for its tickets: whatever the file is
// called (VARNEK.SET and the wheel files can be picked too) and whatever
// failed, the file cannot be read as text. The tickets read are forgotten
// (viewCount 0); the caller goes on to say that none were found.
void HandleTextImportFailure(Program& p, const Failure& f);

// For a screen's own continuation point: handles the failure and throws
// BackToMainMenu when the program cannot continue there.
void HandleFailureHere(Program& p, const Failure& f);
