// VARNEK on a terminal: the real platform around one Program, and the
// command line (see varnek --help and varnek.6).
//
// Exit status: what RunProgram returns (0 after QUIT); 128 + the signal when
// SIGTERM, SIGHUP, SIGINT or SIGQUIT ended the run (unsaved tickets are kept
// in a recovery file, then the terminal is restored); 1 when there is no
// terminal or a fault escapes the program; 2 for an option it does not know,
// a working folder or a terminal type it cannot use, or output that cannot
// be written. check: 0 with winners, 1 without, 2 for bad input; draws: 0
// listed or stored, 1 nothing stored or new, 2 for bad input or a file failure;
// odds: 0 when some draw has a winner, 1 when none has, 2 for bad input.
// Messages quote words as typed, with control characters escaped.
//
// --spool: every finished report also goes to the system's print spooler
// (lp or lpr on PATH) as one job; without it VARNEK.PRN alone holds them. A
// spooler that takes nothing for 30 seconds is a printer that does not respond.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "analysis/DrawCheck.h"
#include "analysis/DrawOdds.h"
#include "analysis/DrawsCommand.h"
#include "core/CommandLine.h"
#include "core/Program.h"
#include "core/Startup.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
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

void Complain(const std::string& message) {
    std::fprintf(stderr, "varnek: %s\n", Printable(message).c_str());
}

// Writes text to standard output; a full disk or a closed output is an
// error, so that a script does not take a cut-off text for the whole.
bool WriteOutput(const std::string& text) {
    int error = 0;
    if (std::fputs(text.c_str(), stdout) < 0) error = errno;
    if (std::fflush(stdout) != 0 && error == 0) error = errno;
    if (error == 0 && std::ferror(stdout) == 0) return true;
    Complain(std::string("cannot write the output: ") +
             (error != 0 ? std::strerror(error) : "write error"));
    return false;
}

// The data folder is found beside the executable, wherever it was started from.
std::string ExecutablePath(const char* argv0) {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) return std::string(path, static_cast<std::size_t>(n));
    return argv0 != nullptr ? argv0 : "";
}

// VARNEK_DATA as an absolute folder, so -C does not move it.
std::string DataFolderFromEnvironment() {
    const char* data = std::getenv("VARNEK_DATA");
    if (data == nullptr || *data == '\0') return {};
    if (*data == '/') return data;
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + data : data;
}

// A LOG file is small: anything longer than this is not one and is not read whole.
constexpr std::size_t kLogReadLimit = 65536;

// The bytes of a plain file, up to the limit and one more; errno's text on failure.
bool ReadPlainFile(const std::string& path, std::string& bytes, std::string& why) {
    // Opened without waiting, so a pipe named on the command line cannot hold the check.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        why = "not a plain file";
        return false;
    }
    bytes.assign(kLogReadLimit + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    return true;
}

// A headless command's report on standard output, its message or note on
// standard error.
int Report(const DrawCheckOutcome& outcome) {
    if (outcome.status == 2) {
        Complain(outcome.error);
        return 2;
    }
    const bool written = WriteOutput(outcome.report);
    if (!outcome.error.empty()) Complain(outcome.error);
    return written ? outcome.status : 2;
}

// The headless verbs that judge a LOG file: it is read first, then judged on
// a platform that shows nothing and writes nothing; 2 when it cannot be read.
template <typename Judge>
int JudgeLogFile(const CommandLine& cmd, PosixFileSystem& disk, Judge judge) {
    std::string bytes, why;
    if (!ReadPlainFile(cmd.logFile, bytes, why)) {
        Complain("cannot read " + cmd.logFile + ": " + why);
        return 2;
    }
    HeadlessConsole console;
    HeadlessInput input;
    SilentSound sound;
    InstantTicks clock;
    ReadOnlyFiles files(disk);
    RefusingPrinter printer;
    auto program =
        std::make_unique<Program>(Platform{console, input, sound, clock, files, printer});
    return judge(*program, bytes);
}

// The check for scripts.
int RunCheck(const CommandLine& cmd, PosixFileSystem& disk) {
    return JudgeLogFile(cmd, disk, [&cmd](Program& program, const std::string& bytes) {
        return Report(cmd.everyDraw ? CheckEveryStoredDraw(program, cmd.logFile, bytes)
                                    : CheckDraw(program, cmd.logFile, bytes, cmd.numbers));
    });
}

// The stored draws for scripts; the draws file of the working folder is
// written when a draw is added or imported.
int RunDraws(const CommandLine& cmd, PosixFileSystem& disk) {
    HeadlessConsole console;
    HeadlessInput input;
    SilentSound sound;
    InstantTicks clock;
    RefusingPrinter printer;
    auto program = std::make_unique<Program>(Platform{console, input, sound, clock, disk, printer});
    switch (cmd.drawsVerb) {
        case DrawsVerb::List:
            return Report(ListStoredDraws(*program));
        case DrawsVerb::Add:
            return Report(AddStoredDraw(*program, cmd.numbers, LocaleDateOrder()));
        case DrawsVerb::Import:
            break;
    }
    // The result file may lie anywhere; opened without waiting, as the LOG file of check.
    const std::string& path = cmd.importFile;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Complain("cannot read " + path + ": " +
                 (fd < 0 ? std::strerror(errno) : "not a plain file"));
        if (fd >= 0) close(fd);
        return 2;
    }
    const BlockSource read = [fd, &path](char* buffer, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw Failure{failure::FromErrno(errno), path};
        }
    };
    const int status = Report(ImportStoredDraws(*program, path, read, LocaleDateOrder()));
    close(fd);
    return status;
}

// Every possible draw for scripts.
int RunOdds(const CommandLine& cmd, PosixFileSystem& disk) {
    return JudgeLogFile(cmd, disk, [&cmd](Program& program, const std::string& bytes) {
        DrawOddsOutcome outcome = ReportPossibleDraws(program, cmd.logFile, bytes);
        if (outcome.status == 2) {
            Complain(outcome.error);
            return 2;
        }
        return WriteOutput(outcome.report) ? outcome.status : 2;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.action) {
        case CommandAction::Error:
            Complain(cmd.error);
            return 2;
        case CommandAction::Help:
            return WriteOutput(UsageText()) ? 0 : 2;
        case CommandAction::Version:
            return WriteOutput(VersionText()) ? 0 : 2;
        case CommandAction::Run:
        case CommandAction::Check:
        case CommandAction::Odds:
        case CommandAction::Draws:
            break;
    }
    // Both before -C moves the current folder.
    const std::string exePath = ExecutablePath(argv[0]);
    const std::string dataFolder = DataFolderFromEnvironment();
    if (!cmd.folder.empty() && chdir(cmd.folder.c_str()) != 0) {
        Complain("cannot work in " + cmd.folder + ": " + std::strerror(errno));
        return 2;
    }
    if (cmd.action == CommandAction::Check) {
        PosixFileSystem disk(exePath, dataFolder);
        return RunCheck(cmd, disk);
    }
    if (cmd.action == CommandAction::Draws) {
        PosixFileSystem disk(exePath, dataFolder);
        return RunDraws(cmd, disk);
    }
    if (cmd.action == CommandAction::Odds) {
        PosixFileSystem disk(exePath, dataFolder);
        return RunOdds(cmd, disk);
    }
    const bool spool = cmd.spool;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        Complain("needs a terminal");
        return 1;
    }
    std::string failure;
    try {
        TerminalSession session(stdin, stdout);
        TerminalConsole console(session);
        TerminalInput input(session, console);
        ServerSound sound(session.OutputFd());
        PosixClock clock;
        PosixFileSystem files(exePath, dataFolder);
        // What runs killed during a save left behind.
        files.RemoveStaleTemporaries();
        PosixPrinter file;
        const char* path = std::getenv("PATH");
        // While the spooler is waited for, Esc stops the wait, and a signal that
        // ends the run ends it there too (the input throws TerminalClosed).
        SpoolingPrinter spooler(
            file, spool ? FindSpooler(path != nullptr ? path : "") : std::vector<std::string>{},
            [&input] { return input.ReadKey() == key::kEsc; });
        Printer& printer = spool ? static_cast<Printer&>(spooler) : file;
        auto program =
            std::make_unique<Program>(Platform{console, input, sound, clock, files, printer});
        try {
            return RunProgram(*program);
        } catch (const TerminalClosed&) {
            // Whatever ended the run from outside, the tickets go to disk
            // before the terminal is given back.
            WriteRecoveryFile(*program);
            throw;
        }
    } catch (const TerminalClosed& closed) {
        return 128 + closed.signal;
    } catch (const TerminalUnusable& e) {
        Complain(e.what());
        return 2;
    } catch (const Failure& f) {
        failure = "file failure " + std::to_string(f.number) + " on " + f.fileName;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The session is gone by now, so the message lands on the restored terminal.
    Complain(failure);
    return 1;
}
