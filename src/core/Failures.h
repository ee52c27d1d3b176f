#pragma once
// The one failure handler: a message box for a failed file, disk or printer
// operation, after which the program continues at a fixed point.
#include "platform/Failure.h"

struct Program;

// Unwinds to the title and main menu loop of RunProgram.
struct BackToMainMenu {};

// Plays the low tone, shows the message box of the failure's class and
// prepares the state (screenContext MainMenu for failures that must return to the
// main menu). A settings-file format failure shows nothing.
void HandleFailure(Program& p, const Failure& f);

// For a screen's own continuation point: handles the failure and throws
// BackToMainMenu when the program cannot continue there.
void HandleFailureHere(Program& p, const Failure& f);
