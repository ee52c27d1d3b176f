#include "platform/posix/SpoolingPrinter.h"

#include <fcntl.h>
#include <poll.h>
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

// One rest of the wait for the spooler, between the caller's checks.
constexpr int kSliceMs = 20;
// What a spooler that was asked to stop gets before it is made to.
constexpr int kStopGraceMs = 200;

[[noreturn]] void Refused() {
    throw Failure{failure::kDeviceFault, kSpoolName};
}

[[noreturn]] void NotResponding() {
    throw Failure{failure::kDeviceTimeout, kSpoolName};
}

// Ends the spooler's process group, asked first and then forced, and reaps it.
void StopSpooler(pid_t pid) {
    kill(-pid, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < kStopGraceMs; waited += 10) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) return;
        poll(nullptr, 0, 10);
    }
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The spooler while it is fed and waited for: however the wait ends, its
// input is closed, and a spooler not seen to end is stopped.
struct RunningSpooler {
    RunningSpooler(pid_t p, int fd) : pid(p), input(fd) {}
    ~RunningSpooler() {
        CloseInput();
        if (!reaped) StopSpooler(pid);
    }
    RunningSpooler(const RunningSpooler&) = delete;
    RunningSpooler& operator=(const RunningSpooler&) = delete;
    void CloseInput() {
        if (input >= 0) close(input);
        input = -1;
    }
    pid_t pid;
    int input;
    bool reaped = false;
};

// A spooler that stops reading must not end the program with SIGPIPE.
class PipeSignalIgnored {
public:
    PipeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &old_);
    }
    ~PipeSignalIgnored() { sigaction(SIGPIPE, &old_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction old_ {};
};

bool IsExecutable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

SpoolingPrinter::SpoolingPrinter(Printer& file, std::vector<std::string> command, WaitCheck check,
                                 std::chrono::milliseconds timeLimit)
    : file_(file), command_(std::move(command)), check_(std::move(check)), timeLimit_(timeLimit) {}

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
    // program's screen, so its output goes nowhere. Its own process group
    // lets a hung spooler be stopped with whatever it started.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (std::string& a : command_)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned =
        posix_spawn(&pid, command_[0].c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        Refused();
    }

    PipeSignalIgnored quiet;
    RunningSpooler spooler(pid, fds[1]);
    // The job is fed without blocking, so the wait can be stopped at any time.
    fcntl(spooler.input, F_SETFL, fcntl(spooler.input, F_GETFL) | O_NONBLOCK);
    std::size_t done = 0;
    bool written = false;
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        if (spooler.input >= 0) {
            ssize_t n = write(spooler.input, job_.data() + done, job_.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                lastProgress = std::chrono::steady_clock::now();
                if (done == job_.size()) {
                    written = true;
                    spooler.CloseInput();
                }
            } else if (n < 0 && errno == EAGAIN) {
                pollfd room{spooler.input, POLLOUT, 0};
                poll(&room, 1, kSliceMs);
            } else if (n < 0 && errno != EINTR) {
                spooler.CloseInput();  // it stopped reading: it still has to end
            }
        } else {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                spooler.reaped = true;
                if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Refused();
                return;
            }
            if (r < 0 && errno != EINTR) {
                spooler.reaped = true;  // not ours to wait for any more
                Refused();
            }
            poll(nullptr, 0, kSliceMs);
        }
        if (std::chrono::steady_clock::now() - lastProgress > timeLimit_) NotResponding();
        if (check_ && check_()) NotResponding();
    }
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
