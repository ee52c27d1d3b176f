#include "platform/posix/SpoolingPrinter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

constexpr const char* kSpoolName = "SPOOLER";

[[noreturn]] void Refused() {
    throw Failure{failure::kDeviceFault, kSpoolName};
}

// Writes the whole job into the pipe; false when the spooler stopped reading.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool IsExecutable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

SpoolingPrinter::SpoolingPrinter(Printer& file, std::vector<std::string> command)
    : file_(file), command_(std::move(command)) {}

void SpoolingPrinter::Write(std::string_view bytes) {
    try {
        file_.Write(bytes);
    } catch (const Failure&) {
        // A report the printer file could not take is not spooled either.
        BeginReport();
        throw;
    }
    if (tooLarge_) return;
    for (char c : bytes) {
        if (c == '\f') {
            ++formFeeds_;
            pageOpen_ = false;
        } else if (c != '\r' && c != '\n') {
            pageOpen_ = true;
        }
    }
    if (formFeeds_ + (pageOpen_ ? 1 : 0) > kMaxSpooledPages) {
        tooLarge_ = true;
        job_.clear();
        job_.shrink_to_fit();
        return;
    }
    job_.append(bytes);
}

void SpoolingPrinter::BeginReport() {
    job_.clear();
    formFeeds_ = 0;
    pageOpen_ = false;
    tooLarge_ = false;
    file_.BeginReport();
}

ReportOutcome SpoolingPrinter::EndReport() {
    file_.EndReport();
    const bool tooLarge = tooLarge_;
    if (!tooLarge && !job_.empty()) Spool();
    BeginReport();
    return tooLarge ? ReportOutcome::TooLargeToSpool : ReportOutcome::Printed;
}

void SpoolingPrinter::Spool() {
    if (command_.empty()) Refused();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) Refused();

    // The spooler reads the job on its input; what it says would land on the
    // program's screen, so its output goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : command_)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, command_[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        Refused();
    }

    // A spooler that stops reading must not end the program with SIGPIPE.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old);
    const bool written = WriteAll(fds[1], job_);
    close(fds[1]);
    sigaction(SIGPIPE, &old, nullptr);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Refused();
    }
    if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Refused();
}

std::vector<std::string> FindSpooler(const std::string& path) {
    struct Candidate {
        const char* name;
        std::vector<std::string> arguments;
    };
    // Raw: the printer receives the stream's own line ends and form feeds.
    const Candidate candidates[] = {
        {"lp", {"-s", "-o", "raw", "-t", "VARNEK"}},
        {"lpr", {"-l", "-T", "VARNEK"}},
    };
    for (const Candidate& c : candidates) {
        std::size_t start = 0;
        for (;;) {
            std::size_t end = path.find(':', start);
            std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
            // An empty entry would mean the current folder: never looked in.
            if (!dir.empty() && dir[0] == '/') {
                std::string full = dir + "/" + c.name;
                if (IsExecutable(full)) {
                    std::vector<std::string> command{full};
                    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
                    return command;
                }
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return {};
}
