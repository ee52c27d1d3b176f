#pragma once
// Keys and mouse reports of the terminal, polled without waiting.
#include <deque>
#include <vector>

#include "platform/Platform.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/MouseTracker.h"
#include "platform/terminal/TerminalConsole.h"
#include "platform/terminal/TerminalSession.h"

// Every call throws TerminalClosed once a signal (or the terminal hanging up)
// asks the run to end. Ctrl-Z, or a SIGTSTP, suspends the run right there:
// the terminal is given back, the process stops (through stop), and on
// resume the screen is drawn again as it was; no key reaches the program.
// After any other stop (SIGSTOP), the SIGCONT takes the terminal back the same way.
class TerminalInput final : public Input {
public:
    TerminalInput(TerminalSession& session, TerminalConsole& console,
                  TerminalSession::StopAction stop = TerminalSession::StopProcess);

    int ReadKey() override;
    MouseState ReadMouse() override;
    int ResetMouse() override;
    // Blocks briefly on the terminal so that a waiting program does not spin.
    void Waiting() override;
    // Rests on the terminal while a button stays held, instead of spinning.
    void ButtonHeld() override;

private:
    void Pump();
    void ReadAvailable();
    void Suspend();
    // Carries out a SIGTSTP, or takes the terminal back after a SIGCONT.
    void TakeBackAfterStop();

    TerminalSession& session_;
    TerminalConsole& console_;
    TerminalSession::StopAction stop_;
    std::vector<terminal::RawInput> raw_;
    std::deque<int> keys_;
    terminal::MouseTracker mouse_;
    bool mouseOn_ = false;
};
