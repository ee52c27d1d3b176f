// VARNEK on a terminal: the real platform around one Program.
//
// Exit status: what RunProgram returns (0 after QUIT); 128 + the signal when
// SIGTERM, SIGHUP or SIGINT ended the run (the terminal is restored first;
// after SIGHUP or SIGTERM unsaved tickets are kept in a recovery file);
// 1 when the terminal cannot be used or a fault escapes the program; 2 for
// an option it does not know.
//
// --spool: every finished report also goes to the system's print spooler
// (lp or lpr on PATH) as one job; without it VARNEK.PRN alone holds them.
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "core/Program.h"
#include "core/Startup.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/PosixPrinter.h"
#include "platform/posix/ServerSound.h"
#include "platform/posix/SpoolingPrinter.h"
#include "platform/terminal/TerminalConsole.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalSession.h"
#include "tickets/RecoveryFile.h"

namespace {

// The data folder is found beside the executable, wherever it was started from.
std::string ExecutablePath(const char* argv0) {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) return std::string(path, static_cast<std::size_t>(n));
    return argv0 != nullptr ? argv0 : "";
}

}  // namespace

int main(int argc, char** argv) {
    bool spool = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--spool") {
            spool = true;
        } else {
            std::fprintf(stderr, "varnek: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "varnek: needs a terminal\n");
        return 1;
    }
    std::string failure;
    try {
        TerminalSession session(stdin, stdout);
        TerminalConsole console(session);
        TerminalInput input(session, console);
        ServerSound sound(session.OutputFd());
        PosixClock clock;
        PosixFileSystem files(ExecutablePath(argv[0]));
        PosixPrinter file;
        const char* path = std::getenv("PATH");
        SpoolingPrinter spooler(
            file, spool ? FindSpooler(path != nullptr ? path : "") : std::vector<std::string>{});
        Printer& printer = spool ? static_cast<Printer&>(spooler) : file;
        auto program =
            std::make_unique<Program>(Platform{console, input, sound, clock, files, printer});
        try {
            return RunProgram(*program);
        } catch (const TerminalClosed& closed) {
            // The tickets go to disk before the terminal is given back.
            if (closed.signal == SIGHUP || closed.signal == SIGTERM) WriteRecoveryFile(*program);
            throw;
        }
    } catch (const TerminalClosed& closed) {
        return 128 + closed.signal;
    } catch (const Failure& f) {
        failure = "file failure " + std::to_string(f.number) + " on " + f.fileName;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The session is gone by now, so the message lands on the restored terminal.
    std::fprintf(stderr, "varnek: %s\n", failure.c_str());
    return 1;
}
