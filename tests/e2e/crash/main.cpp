// A test program that takes over the terminal as VARNEK does, draws a screen
// with the mouse on, and then crashes on purpose in the way its argument
// names: the fatal-signal restore must still give the shell a sane terminal.
// "stderr" instead writes to standard error while the screen is up, as a
// library may: a line at once, another on each e, then q ends the run and a
// aborts it; the keys arrive through the terminal input, so Ctrl-Z suspends.
// Built for the end-to-end tests only; it is never installed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/TerminalConsole.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalSession.h"

namespace {

void Show(std::vector<Cell>& cells, int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        cells[static_cast<std::size_t>(row) * kScreenCols + i] =
            static_cast<Cell>(0x1E00 | static_cast<unsigned char>(text[i]));
}

int WriteToStandardError(TerminalSession& session, TerminalConsole& console,
                         std::vector<Cell>& cells) {
    TerminalInput input(session, console);
    input.ResetMouse();
    int lines = 1;
    std::fprintf(stderr, "LIBRARY TEXT %d\n", lines);
    for (;;) {
        Show(cells, 1, "WRITTEN " + std::to_string(lines));
        console.Present(cells.data(), 1, 1, false);
        input.Waiting();
        const int key = input.ReadKey();
        if (key == 'e') std::fprintf(stderr, "LIBRARY TEXT %d\n", ++lines);
        if (key == 'a') std::abort();
        if (key == 'q') return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string how = argc > 1 ? argv[1] : "segv";
    TerminalSession session(stdin, stdout);
    TerminalConsole console(session);
    session.EnableMouse();
    std::vector<Cell> cells(kScreenCells, static_cast<Cell>(0x1700 | ' '));
    Show(cells, 0, how == "stderr" ? "STDERR TEST READY" : "CRASH TEST READY");
    console.Present(cells.data(), 1, 1, false);
    if (how == "stderr") return WriteToStandardError(session, console, cells);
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
