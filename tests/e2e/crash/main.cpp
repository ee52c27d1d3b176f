// A test program that takes over the terminal as VARNEK does, draws a screen
// with the mouse on, and then crashes on purpose in the way its argument
// names: the fatal-signal restore must still give the shell a sane terminal.
// Built for the end-to-end tests only; it is never installed.
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/TerminalConsole.h"
#include "platform/terminal/TerminalSession.h"

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "segv";
    TerminalSession session(stdin, stdout);
    TerminalConsole console(session);
    session.EnableMouse();
    std::vector<Cell> cells(kScreenCells, static_cast<Cell>(0x1700 | ' '));
    const std::string text = "CRASH TEST READY";
    for (std::size_t i = 0; i < text.size(); ++i)
        cells[i] = static_cast<Cell>(0x1E00 | static_cast<unsigned char>(text[i]));
    console.Present(cells.data(), 1, 1, false);
    // Time for the test to see the screen.
    usleep(1500000);

    if (how == "segv") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (how == "abort") {
        std::abort();
    } else if (how == "throw") {
        throw std::runtime_error("uncaught");  // std::terminate, then abort
    }
    return 0;
}
