#pragma once
// The terminal for one run: ncurses set up, and put back on every way out.
//
// The terminal's signal keys are off: Ctrl-C and Ctrl-Z arrive as keys (the
// input turns Ctrl-Z into a suspend). A SIGTSTP from outside only records
// the request, which the input carries out on its next poll.
//
// Ways out:
// - the normal end: the destructor restores the terminal;
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT (from outside: the keys are off): the
//   handler only records the signal; the next
//   call of TerminalInput (which the program makes on every poll) throws
//   TerminalClosed, which unwinds to main, so the session's destructor
//   restores the terminal there; main exits with 128 + the signal. A terminal
//   that has gone away (its input hung up) ends the run the same way, as SIGHUP;
// - exit() from anywhere: an atexit handler restores the terminal;
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT: the handler writes the
//   reset sequences and the saved terminal modes back (async-signal-safe
//   calls only) and raises the signal again with its default action.
//
// A SIGCONT after a stop the program did not make itself (SIGSTOP) is
// recorded too; the input then takes the terminal back and draws everything.
//
// While the screen is up, a standard error that is a terminal goes to an
// unlinked file, so that what libraries print cannot scroll the screen; its
// text goes to the real standard error when the terminal is given back (on
// every way out above, and at a suspend).
#include <curses.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/terminal/Colors.h"

// The run is to end because of a signal; thrown out of the terminal input.
struct TerminalClosed {
    int signal = 0;
};

// The terminal type is not known, or cannot place the cursor.
struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalSession {
public:
    // Takes over the terminal of in/out; termType nullptr means $TERM.
    // Throws TerminalUnusable for a terminal type it cannot draw on, and
    // std::runtime_error when the terminal is already taken.
    TerminalSession(std::FILE* in, std::FILE* out, const char* termType = nullptr);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int InputFd() const { return inFd_; }
    int OutputFd() const { return outFd_; }
    bool Utf8() const { return utf8_; }
    terminal::ColorDepth Depth() const { return depth_; }
    bool HasMouse() const { return hasMouse_; }
    // The Linux console: its font holds the 256 shapes of code page 437 and
    // no others.
    bool LinuxConsole() const { return linuxConsole_; }

    // Writes control sequences straight to the terminal (between screen updates).
    void Send(std::string_view bytes) const;
    // Asks for reports of every button press and release, and of the pointer
    // while a button is held, in the SGR form.
    void EnableMouse();

    // Puts the terminal back; safe to call more than once.
    void Restore();

    // Gives the terminal back wholly (mouse reports, alternate screen, cursor,
    // modes), runs stop, which returns when the run goes on, and takes the
    // terminal again; the caller then draws the whole screen.
    using StopAction = void (*)();
    void Suspend(StopAction stop);
    // Stops the process as the shell's job control expects.
    static void StopProcess();
    // After a SIGCONT: makes the next refresh set up the terminal again as
    // at the start; the caller then draws the whole screen.
    void TakeBack();

    // Throws TerminalClosed when a signal has asked the run to end.
    static void CheckExit();
    // Whether a SIGTSTP came since the last call.
    static bool TakeSuspendRequest();
    // Whether a SIGCONT came since the last call (or the last Suspend).
    static bool TakeContinued();

private:
    SCREEN* screen_ = nullptr;
    int inFd_ = 0;
    int outFd_ = 1;
    bool utf8_ = false;
    terminal::ColorDepth depth_ = terminal::ColorDepth::kMono;
    bool hasMouse_ = false;
    bool linuxConsole_ = false;
    bool mouseOn_ = false;
    bool restored_ = false;
};
