#include "platform/terminal/TerminalInput.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>

namespace {

constexpr int kWaitMs = 10;          // one poll of a waiting program
constexpr int kSequenceRestMs = 30;  // the rest of an escape sequence on its way
constexpr std::size_t kMaxKeys = 256;
constexpr int kCtrlZ = 26;

// Waits until the terminal has input, at most ms; a terminal that has hung
// up (it then also reads as having input, which never comes) ends the run.
void WaitForInput(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        throw TerminalClosed{SIGHUP};
    }
}

}  // namespace

TerminalInput::TerminalInput(TerminalSession& session, TerminalConsole& console,
                             TerminalSession::StopAction stop)
    : session_(session), console_(console), stop_(stop) {}

void TerminalInput::Suspend() {
    session_.Suspend(stop_);
    // A button held before the stop has been let go by now.
    mouse_ = terminal::MouseTracker{};
    console_.Resume();
}

void TerminalInput::TakeBackAfterStop() {
    if (TerminalSession::TakeSuspendRequest()) {
        Suspend();
    } else if (TerminalSession::TakeContinued()) {
        session_.TakeBack();
        mouse_ = terminal::MouseTracker{};
        console_.Resume();
    }
}

int TerminalInput::ReadKey() {
    Pump();
    if (keys_.empty()) return 0;
    int k = keys_.front();
    keys_.pop_front();
    return k;
}

MouseState TerminalInput::ReadMouse() {
    Pump();
    if (!mouseOn_) return MouseState{};
    return mouse_.Read();
}

int TerminalInput::ResetMouse() {
    if (!session_.HasMouse()) return 0;
    session_.EnableMouse();
    mouseOn_ = true;
    return 3;
}

void TerminalInput::Waiting() {
    TerminalSession::CheckExit();
    TakeBackAfterStop();
    if (!keys_.empty() || mouse_.Pending()) return;
    WaitForInput(session_.InputFd(), kWaitMs);
    TerminalSession::CheckExit();
}

void TerminalInput::ButtonHeld() {
    TerminalSession::CheckExit();
    WaitForInput(session_.InputFd(), kWaitMs);
}

void TerminalInput::ReadAvailable() {
    wint_t ch = 0;
    for (;;) {
        int r = wget_wch(stdscr, &ch);
        if (r == ERR) break;
        raw_.push_back(terminal::RawInput{r == KEY_CODE_YES, static_cast<int>(ch)});
    }
}

void TerminalInput::Pump() {
    TerminalSession::CheckExit();
    TakeBackAfterStop();
    ReadAvailable();
    std::size_t pos = 0;
    bool waitedForRest = false;
    while (pos < raw_.size()) {
        terminal::Token t = terminal::DecodeInput(std::span(raw_).subspan(pos));
        if (t.kind == terminal::TokenKind::kIncomplete) {
            if (!waitedForRest) {
                waitedForRest = true;
                WaitForInput(session_.InputFd(), kSequenceRestMs);
                ReadAvailable();
                continue;
            }
            pos = raw_.size();  // a broken sequence is dropped
            break;
        }
        pos += t.used;
        switch (t.kind) {
            case terminal::TokenKind::kResize:
                console_.HandleResize();
                break;
            case terminal::TokenKind::kKey:
                if (t.key == kCtrlZ) {
                    Suspend();
                    break;
                }
                // Keys typed while the screen cannot be seen are not taken.
                if (!console_.TooSmall() && keys_.size() < kMaxKeys) keys_.push_back(t.key);
                break;
            case terminal::TokenKind::kMouse:
                if (mouseOn_ && (!console_.TooSmall() || !t.mouse.press)) mouse_.Push(t.mouse);
                break;
            default:
                break;
        }
    }
    raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(pos));
}
