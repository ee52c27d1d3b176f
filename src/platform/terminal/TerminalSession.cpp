#include "platform/terminal/TerminalSession.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
constexpr int kExitSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the signal handlers need. A handler can only reach process-wide
// state, and there is one terminal per process.
volatile sig_atomic_t exitSignal = 0;
volatile sig_atomic_t suspendRequested = 0;
volatile sig_atomic_t continued = 0;
TerminalSession* activeSession = nullptr;
int fatalFd = -1;
char fatalReset[512];
std::size_t fatalResetLength = 0;
struct termios savedModes;
bool haveSavedModes = false;
int savedModesFd = -1;
alignas(16) char signalStack[64 * 1024];  // so a stack overflow can still restore
// Standard error while the screen is up: the terminal's own, kept aside, and
// the file that takes what is written meanwhile.
int realStderrFd = -1;
int captureFd = -1;
off_t captureShown = 0;  // what of it has gone to the real standard error

// Writes all of bytes to fd; async-signal-safe.
void WriteAll(int fd, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// An unlinked file for standard error: in memory, else in the temporary folder.
int OpenCaptureFile() {
    int fd = memfd_create("varnek-stderr", MFD_CLOEXEC);
    if (fd >= 0) return fd;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = folder + "/varnek-stderr.XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

// Standard error on the terminal would write into the screen: it goes to the
// capture file until ReleaseStandardError. A standard error elsewhere (a file,
// a pipe) cannot disturb the screen and is left as it is.
void CaptureStandardError() {
    if (captureFd >= 0 || !isatty(STDERR_FILENO)) return;
    int capture = OpenCaptureFile();
    if (capture < 0) return;  // the text would still land on the screen, but nothing is lost
    int real = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (real < 0) {
        close(capture);
        return;
    }
    std::fflush(stderr);
    if (dup2(capture, STDERR_FILENO) < 0) {
        close(real);
        close(capture);
        return;
    }
    realStderrFd = real;
    captureFd = capture;
    captureShown = 0;
}

// Gives standard error back to the terminal and writes there what was
// captured since the last time; the capture file stays open for CaptureAgain.
// Async-signal-safe, for the fatal-signal path.
void ShowCapturedErrors() {
    if (captureFd < 0) return;
    dup2(realStderrFd, STDERR_FILENO);
    char buf[4096];
    for (;;) {
        ssize_t n = pread(captureFd, buf, sizeof buf, captureShown);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        WriteAll(STDERR_FILENO, buf, static_cast<std::size_t>(n));
        captureShown += n;
    }
}

void CaptureAgain() {
    if (captureFd >= 0) dup2(captureFd, STDERR_FILENO);
}

void ReleaseStandardError() {
    if (captureFd < 0) return;
    ShowCapturedErrors();
    close(captureFd);
    close(realStderrFd);
    captureFd = realStderrFd = -1;
}

void OnExitSignal(int sig) {
    exitSignal = sig;
}

void OnSuspendSignal(int) {
    suspendRequested = 1;
}

void OnContinueSignal(int) {
    continued = 1;
}

void OnFatalSignal(int sig) {
    if (fatalFd >= 0 && fatalResetLength > 0) {
        ssize_t ignored = write(fatalFd, fatalReset, fatalResetLength);
        (void)ignored;
    }
    if (haveSavedModes) tcsetattr(savedModesFd, TCSANOW, &savedModes);
    ShowCapturedErrors();  // what went wrong, on the restored terminal
    signal(sig, SIG_DFL);
    raise(sig);
}

void RestoreAtExit() {
    if (activeSession != nullptr) activeSession->Restore();
}

void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

void AppendCapability(std::string& out, const char* name) {
    const char* value = tigetstr(name);
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) out += value;
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

TerminalSession::TerminalSession(std::FILE* in, std::FILE* out, const char* termType)
    : inFd_(fileno(in)), outFd_(fileno(out)) {
    if (activeSession != nullptr) throw std::runtime_error("the terminal is already in use");
    // Only the character set follows the user's locale; numbers and dates
    // are the program's own.
    std::setlocale(LC_CTYPE, "");
    utf8_ = LocaleIsUtf8();

    haveSavedModes = tcgetattr(inFd_, &savedModes) == 0;
    savedModesFd = inFd_;
    exitSignal = 0;
    suspendRequested = 0;
    continued = 0;
    for (int sig : kExitSignals)
        Install(sig, OnExitSignal, 0);
    // Installed before ncurses starts, so that ncurses keeps its own away.
    Install(SIGTSTP, OnSuspendSignal, 0);

    const char* typeName = termType != nullptr ? termType : std::getenv("TERM");
    const std::string shownType = typeName != nullptr && *typeName != '\0' ? typeName : "(none)";
    screen_ = newterm(termType, out, in);
    // Without cursor addressing nothing could be drawn where it belongs.
    const char* cup = screen_ != nullptr ? tigetstr("cup") : nullptr;
    if (screen_ == nullptr || cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
        const bool known = screen_ != nullptr;
        if (known) delscreen(screen_);
        screen_ = nullptr;
        // newterm has set some modes of its own already.
        if (haveSavedModes) tcsetattr(inFd_, TCSANOW, &savedModes);
        haveSavedModes = false;
        for (int sig : kExitSignals)
            Install(sig, SIG_DFL, 0);
        Install(SIGTSTP, SIG_DFL, 0);
        throw TerminalUnusable("the terminal type " + shownType +
                               (known ? " cannot place the cursor" : " is not known"));
    }
    set_term(screen_);
    activeSession = this;
    // A stop this program did not ask for (SIGSTOP) may leave the terminal
    // to the shell's modes and text: the next poll takes it back.
    Install(SIGCONT, OnContinueSignal, 0);

    // Raw: Ctrl-C, Ctrl-Z, Ctrl-\ and Ctrl-S reach the program as keys.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);  // Esc acts at once
    // Mouse reports are decoded by the input, not swallowed by ncurses.
    keyok(KEY_MOUSE, FALSE);
    curs_set(0);

    if (has_colors() && start_color() == OK) {
        const bool sixteen = COLORS >= 16 && COLOR_PAIRS >= terminal::PairsNeeded(16);
        const int fgCount = sixteen ? 16 : 8;
        if (COLOR_PAIRS >= terminal::PairsNeeded(8)) {
            depth_ = sixteen ? terminal::ColorDepth::kSixteen : terminal::ColorDepth::kEight;
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
            for (int bg = 0; bg < 8; ++bg) {
                for (int fg = 0; fg < fgCount; ++fg) {
                    int pair = terminal::PairIndex(fg, bg, fgCount);
                    if (pair != 0)
                        init_pair(static_cast<short>(pair), static_cast<short>(fg),
                                  static_cast<short>(bg));
                }
            }
        }
    }
    const char* name = termname();
    linuxConsole_ = name != nullptr && std::strncmp(name, "linux", 5) == 0;
    const char* kmous = tigetstr("kmous");
    hasMouse_ = kmous != nullptr && kmous != reinterpret_cast<const char*>(-1) && *kmous != 0;

    std::string reset = kMouseOff;
    AppendCapability(reset, "sgr0");
    AppendCapability(reset, "cnorm");
    AppendCapability(reset, "rmkx");
    AppendCapability(reset, "rmcup");
    if (reset.size() < sizeof fatalReset) {
        std::memcpy(fatalReset, reset.data(), reset.size());
        fatalResetLength = reset.size();
    }
    fatalFd = outFd_;
    stack_t ss{};
    ss.ss_sp = signalStack;
    ss.ss_size = sizeof signalStack;
    sigaltstack(&ss, nullptr);
    for (int sig : kFatalSignals)
        Install(sig, OnFatalSignal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);

    CaptureStandardError();

    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;
}

TerminalSession::~TerminalSession() {
    Restore();
}

void TerminalSession::Send(std::string_view bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a terminal that is gone takes nothing more
        done += static_cast<std::size_t>(n);
    }
}

void TerminalSession::EnableMouse() {
    if (!hasMouse_) return;
    Send(kMouseOn);
    mouseOn_ = true;
}

void TerminalSession::Restore() {
    if (restored_) return;
    restored_ = true;
    if (mouseOn_) Send(kMouseOff);
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    for (int sig : kFatalSignals)
        Install(sig, SIG_DFL, 0);
    for (int sig : kExitSignals)
        Install(sig, SIG_DFL, 0);
    Install(SIGTSTP, SIG_DFL, 0);
    Install(SIGCONT, SIG_DFL, 0);
    fatalFd = -1;
    haveSavedModes = false;
    // After the terminal is back, so the text lands on the shell's screen.
    ReleaseStandardError();
    if (activeSession == this) activeSession = nullptr;
}

void TerminalSession::Suspend(StopAction stop) {
    suspendRequested = 0;
    if (restored_) return;
    if (mouseOn_) Send(kMouseOff);
    curs_set(1);
    endwin();  // the modes of the shell, the normal screen, the keypad off
    ShowCapturedErrors();
    stop();
    CaptureAgain();
    // refresh() takes the terminal again: program modes, alternate screen.
    if (mouseOn_) Send(kMouseOn);
    suspendRequested = 0;
    continued = 0;  // the resume of this stop is already under way
}

void TerminalSession::TakeBack() {
    continued = 0;
    if (restored_) return;
    // endwin() first, so that the next refresh() sets the program's modes,
    // the alternate screen and the keypad again whatever the shell left.
    endwin();
    if (mouseOn_) Send(kMouseOn);
}

void TerminalSession::StopProcess() {
    // The default action stops the process; it goes on here after SIGCONT.
    Install(SIGTSTP, SIG_DFL, 0);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    Install(SIGTSTP, OnSuspendSignal, 0);
}

bool TerminalSession::TakeContinued() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

bool TerminalSession::TakeSuspendRequest() {
    if (suspendRequested == 0) return false;
    suspendRequested = 0;
    return true;
}

void TerminalSession::CheckExit() {
    if (exitSignal != 0) throw TerminalClosed{exitSignal};
}
