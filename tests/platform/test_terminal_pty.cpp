// The terminal console and input on a pseudo-terminal: real ncurses, bytes
// typed into the terminal, and what ncurses holds for the screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/KeyCodes.h"
#include "platform/terminal/TerminalConsole.h"
#include "platform/terminal/TerminalInput.h"
#include "platform/terminal/TerminalSession.h"

namespace {

// The test holds the master end and plays the terminal, while the session works on streams over
// the slave end. A thread gathers everything written to the terminal, so tests can search it with
// Output and Received; At and RowText ask ncurses instead. Tests call Open themselves, since size,
// locale and terminal type differ between them.
class TerminalOnPty : public ::testing::Test {
protected:
    void Open(unsigned short rows, unsigned short cols, const char* locale = "C.UTF-8",
              const char* termType = "xterm-256color") {
        // ncurses prefers these two variables to the size the terminal reports, which would defeat
        // the rows and cols given here.
        unsetenv("LINES");
        unsetenv("COLUMNS");
        setenv("LC_ALL", locale, 1);
        winsize ws{rows, cols, 0, 0};
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
        // The streams get duplicates, so fclose ends only those and slave_ stays usable for
        // reading and setting the modes.
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        // Someone has to read the master end all the time: once the terminal's buffer is full, a
        // write from ncurses would block the test.
        drain_ = std::thread([this] {
            char buf[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                // The 20 ms limit lets the thread look at stop_ again even when nothing is
                // written.
                if (poll(&p, 1, 20) <= 0) continue;
                ssize_t n = read(master_, buf, sizeof buf);
                if (n <= 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                output_.append(buf, static_cast<std::size_t>(n));
            }
        });
        session_ = std::make_unique<TerminalSession>(in_, out_, termType);
        console_ = std::make_unique<TerminalConsole>(*session_);
        input_ = std::make_unique<TerminalInput>(*session_, *console_, &TerminalOnPty::Stopped);
    }

    // The objects go in the reverse order of their making, because the input refers to the console
    // and the session. The drain thread runs until they are gone, to take their last output, and
    // is joined before the descriptor it polls is closed. Some tests call this in the middle of a
    // loop and then reset the members themselves.
    void TearDown() override {
        input_.reset();
        console_.reset();
        session_.reset();
        StopDrain();
        if (in_) fclose(in_);
        if (out_) fclose(out_);
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
        unsetenv("LC_ALL");
    }

    // May be called twice: a thread already joined is no longer joinable, and one that never
    // started is not either.
    void StopDrain() {
        stop_ = true;
        if (drain_.joinable()) drain_.join();
    }

    // The bytes pass through the terminal driver like real typing, so the modes set on the slave
    // end decide whether Ctrl-C arrives as a byte or becomes a signal.
    void Type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The next key, polled the way the program waits; 0 after ms without one.
    int NextKey(int ms = 1000) {
        // A call that expects 0 always takes the full time, and so also serves to let signals and
        // resizes be handled by the polls.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            input_->Waiting();
            if (int k = input_->ReadKey()) return k;
        }
        return 0;
    }

    // Polls the mouse until it reports what wanted accepts, for at most a second.
    template <typename Want>
    MouseState MouseWhen(Want wanted) {
        MouseState m;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < end) {
            input_->Waiting();
            m = input_->ReadMouse();
            if (wanted(m)) break;
        }
        // When the second runs out this is the last state read, not an accepted one, so the caller
        // still has to check it.
        return m;
    }

    // Returns a copy, so a caller can search it while the drain thread goes on appending.
    std::string Output() {
        std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }
    // Whether the terminal has received text, waiting at most a second for it.
    bool Received(const std::string& text) {
        // Searches everything gathered so far, not just what comes after the call. A sequence sent
        // earlier satisfies it at once, so tests that need the later one search from a noted
        // offset.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        do {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // The character ncurses holds for a 1-based cell, with its attributes and colours.
    struct Shown {
        wchar_t ch = 0;
        attr_t attrs = 0;
        // Stays -1 if the colour pair cannot be looked up, which no expected colour equals.
        short fg = -1;
        short bg = -1;
    };
    // Reads the window ncurses keeps, not what the terminal received. ncurses counts from 0, so
    // cell (25, 80) is read at 24, 79; the call also moves the window's cursor.
    static Shown At(int row, int col) {
        cchar_t cc;
        mvin_wch(row - 1, col - 1, &cc);
        // One place more than a cell can hold, for the terminating null that getcchar writes.
        wchar_t text[CCHARW_MAX + 1] = {};
        Shown s;
        short pair = 0;
        getcchar(&cc, text, &s.attrs, &pair, nullptr);
        s.ch = text[0];
        pair_content(pair, &s.fg, &s.bg);
        return s;
    }
    static std::wstring RowText(int row) {
        std::wstring text;
        for (int col = 1; col <= COLS; ++col)
            text += At(row, col).ch;
        return text;
    }

    // Stands in for stopping the process: notes what the terminal had
    // received by then, and the modes it was in.
    static void Stopped() {
        ++stops;
        // What was written before the stop, once the terminal has taken it.
        current->Received("\x1b[?1049l");
        // The drain thread runs beside this one, so the copy is taken only after the wait above;
        // taken earlier, it could lack the last sequences.
        atStop = current->Output();
        termios modes{};
        tcgetattr(current->slave_, &modes);
        signalKeysAtStop = (modes.c_lflag & ISIG) != 0;
    }
    // The stop action is a plain function without an object, so it reaches the running test
    // through this pointer and leaves its findings in statics.
    static inline TerminalOnPty* current = nullptr;
    static inline int stops = 0;
    static inline std::string atStop;
    static inline bool signalKeysAtStop = false;
    // The statics outlive a single test, so the count and the text are cleared here; the suspend
    // test also calls this between its two passes.
    void SetUp() override {
        current = this;
        stops = 0;
        atStop.clear();
    }

    // -1 means not open, which TearDown relies on to close nothing twice.
    int master_ = -1;
    int slave_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    std::thread drain_;
    // Atomic, because the test sets it while the drain thread reads it.
    std::atomic<bool> stop_{false};
    // Guards output_ between the drain thread, which appends, and Output, which copies.
    std::mutex mutex_;
    std::string output_;
    std::unique_ptr<TerminalSession> session_;
    std::unique_ptr<TerminalConsole> console_;
    std::unique_ptr<TerminalInput> input_;
};

// A cell holds the attribute in its high byte and the character in its low byte: a blank with
// attribute 0x1F is 0x1F20.
std::array<Cell, kScreenCells> Blank(int attr) {
    std::array<Cell, kScreenCells> cells;
    cells.fill(static_cast<Cell>(attr << 8 | ' '));
    return cells;
}

// Row and column count from 1: with 80 columns, (25, 80) becomes 24 * 80 + 79 = 1999. Text longer
// than the row runs on into the next one, and nothing checks the end of the array, so it must fit.
void Put(std::array<Cell, kScreenCells>& cells, int row, int col, const std::string& text,
         int attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast to unsigned char, a code such as 0xC9 could be negative, and its sign
        // bits would overwrite the attribute.
        cells[(row - 1) * kScreenCols + col - 1 + i] =
            static_cast<Cell>(attr << 8 | static_cast<unsigned char>(text[i]));
    }
}

}  // namespace

TEST_F(TerminalOnPty, TypedKeysArriveAsTheProgramsCodes) {
    Open(25, 80);
    struct Case {
        std::string typed;
        int key;
    };
    // Cursor keys come in two forms, ESC [ and ESC O, depending on the terminal's keypad mode;
    // both must give the same key.
    const Case cases[] = {
        {"\x1bOP", key::kF1},
        {"\x1bOQ", key::kF2},
        {"\x1b[A", key::kUp},
        {"\x1bOB", key::kDown},
        {"\x1b[D", key::kLeft},
        {"\x1bOC", key::kRight},
        {"\x1b[H", key::kHome},
        {"\x1bOF", key::kEnd},
        {"\x1b[5~", key::kPgUp},
        {"\x1b[6~", key::kPgDn},
        {"a", 'a'},
        {"Y", 'Y'},
        {"\r", key::kEnter},
        {"\x7f", key::kBackspace},
        {"\x1b", key::kEsc},
        {"\xc3\xa9", 130},  // é in UTF-8
    };
    // Each key is awaited before the next is typed. Otherwise the lone ESC could be taken as the
    // start of a sequence with the bytes after it.
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(NextKey(), c.key) << "typed bytes of length " << c.typed.size();
    }
    // Nothing may be left over, such as the tail of a sequence taken for separate keys.
    EXPECT_EQ(input_->ReadKey(), 0);
}

TEST_F(TerminalOnPty, AClickIsReportedAtItsCellOnceTheMouseIsOn) {
    Open(25, 80);
    EXPECT_EQ(input_->ResetMouse(), 3);
    // Mode 1006 selects the mouse reports in the form typed below, and 1002 asks for presses,
    // releases and movement with a button held.
    EXPECT_TRUE(Received("\x1b[?1006h"));
    EXPECT_TRUE(Received("\x1b[?1002h"));
    // Button 0 at column 12, row 5; the final M is the press and m the release. Both arrive
    // together, yet the press must be seen as held before the release is reported.
    Type("\x1b[<0;12;5M\x1b[<0;12;5m");
    MouseState held = MouseWhen([](const MouseState& m) { return m.AnyHeld(); });
    EXPECT_TRUE(held.left);
    EXPECT_EQ(held.row, 5);
    EXPECT_EQ(held.col, 12);
    EXPECT_EQ(input_->ReadKey(), 0);  // a click is not a key
    EXPECT_FALSE(input_->ReadMouse().AnyHeld());
    session_->Restore();
    EXPECT_TRUE(Received("\x1b[?1006l"));
}

TEST_F(TerminalOnPty, CellsShowCodePage437InTheirColours) {
    Open(25, 80);
    EXPECT_EQ(console_->DisplayKind(), 7);
    EXPECT_TRUE(console_->CanShowCustomGlyphs());
    auto cells = Blank(0x1F);                    // white on blue
    // The attribute and the terminal number the colours differently, with red and blue swapped:
    // cyan is 3 in 0x3F but 6 for the terminal, and the red of 0x4E is 4 but becomes 1.
    Put(cells, 1, 1, "\xC9\xCD\xBB", 0x3F);      // ╔═╗ white on cyan
    Put(cells, 2, 1, "Esc", 0x4E);               // yellow on red
    // The top bit of 0x9E is blink, not a bright background: what remains is background 1, blue,
    // and foreground 14, yellow.
    Put(cells, 3, 1, "\x18\x19\x1A\x1B", 0x9E);  // blinking yellow arrows on blue
    // Green has the same bit in both numberings, so foreground 10 stays 10.
    Put(cells, 25, 80, "\xDB", 0x0A);            // the bottom-right cell
    console_->Present(cells.data(), 2, 2, true);

    EXPECT_EQ(RowText(1).substr(0, 4), L"╔═╗ ");
    Shown corner = At(1, 1);
    EXPECT_EQ(corner.fg, 15);  // bright white
    EXPECT_EQ(corner.bg, 6);   // ANSI cyan
    Shown esc = At(2, 1);
    EXPECT_EQ(esc.ch, L'E');
    EXPECT_EQ(esc.fg, 11);  // bright yellow
    EXPECT_EQ(esc.bg, 1);   // ANSI red
    EXPECT_EQ(RowText(3).substr(0, 4), L"↑↓→←");
    EXPECT_TRUE(At(3, 1).attrs & A_BLINK);
    EXPECT_FALSE(At(2, 1).attrs & A_BLINK);
    EXPECT_EQ(At(25, 80).ch, L'█');
    EXPECT_EQ(At(25, 80).fg, 10);

    // The redefined codes change their look, the others keep it.
    console_->SetCustomGlyphs(true);
    Put(cells, 4, 1, "\xDA\xC4\xBF\xDE\x81", 0x1F);
    console_->Present(cells.data(), 2, 2, true);
    // Row 1 was not put again, so its corner changes only if Present also redraws cells whose
    // contents are the same as before.
    EXPECT_EQ(RowText(1).substr(0, 3), L"┏═╗");  // 205 and 187 are not redefined
    EXPECT_EQ(RowText(4).substr(0, 5), L"╭─╮◢◤");
    Put(cells, 5, 1, "\xC9\xCB\xD8\xCC\xD6\xC8\xCA\xD7\x80", 0x1F);
    console_->Present(cells.data(), 2, 2, true);
    EXPECT_EQ(RowText(5).substr(0, 9), L"┏━┑┃│┖─┘↖");
    EXPECT_EQ(RowText(3).substr(0, 4), L"↑↓→←");
    // Switching back must restore the cells already on the screen too, again without new contents.
    console_->SetCustomGlyphs(false);
    console_->Present(cells.data(), 2, 2, true);
    EXPECT_EQ(RowText(1).substr(0, 3), L"╔═╗");
    EXPECT_EQ(RowText(4).substr(0, 5), L"┌─┐▐\u00FC");
    EXPECT_EQ(RowText(5).substr(0, 9), L"╔╦╪╠╓╚╩╫Ç");
}

TEST_F(TerminalOnPty, WithoutUtf8FramesUseTheLineDrawingSet) {
    Open(25, 80, "C");
    EXPECT_FALSE(console_->CanShowCustomGlyphs());
    auto cells = Blank(0x1F);
    Put(cells, 1, 1, "\xDA\xC4\xBF", 0x1F);
    console_->Present(cells.data(), 1, 1, false);
    EXPECT_TRUE(At(1, 1).attrs & A_ALTCHARSET);
    // In the line drawing set, the letter l stands for the upper left corner and q for the
    // horizontal line; the attribute checked above makes the terminal draw them so.
    EXPECT_EQ(At(1, 1).ch, L'l');
    EXPECT_EQ(At(1, 2).ch, L'q');
}

TEST_F(TerminalOnPty, ASmallTerminalIsAskedToGrowAndTheScreenReturnsWhenItDoes) {
    Open(20, 70);
    EXPECT_TRUE(console_->TooSmall());
    // Asks an xterm for 25 rows and 80 columns. Nothing here obeys it, so the terminal stays small
    // until the test resizes it.
    EXPECT_TRUE(Received("\x1b[8;25;80t"));
    auto cells = Blank(0x1F);
    Put(cells, 1, 1, "HELLO", 0x1F);
    console_->Present(cells.data(), 1, 1, false);
    std::wstring shown;
    // The notice may stand anywhere, so the whole screen is searched, and with the same text the
    // absence of the program's own screen is proved.
    for (int row = 1; row <= LINES; ++row)
        shown += RowText(row);
    EXPECT_NE(shown.find(L"80 x 25"), std::wstring::npos);
    EXPECT_NE(shown.find(L"now 70 x 20"), std::wstring::npos);
    EXPECT_EQ(shown.find(L"HELLO"), std::wstring::npos);
    Type("x");  // unseen screen: keys are not taken
    EXPECT_EQ(NextKey(200), 0);

    winsize ws{25, 80, 0, 0};
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &ws), 0);
    // The pseudo-terminal is not this process's controlling terminal, so the kernel does not send
    // it the signal for the new size.
    raise(SIGWINCH);
    // This also shows that the x typed earlier was dropped, not kept for later; the polls in here
    // are what handle the resize.
    EXPECT_EQ(NextKey(200), 0);  // the resize is no key...
    EXPECT_FALSE(console_->TooSmall());
    // No Present comes in between, so the console has to bring the contents back by itself.
    EXPECT_EQ(RowText(1).substr(0, 5), L"HELLO");  // ...and the screen is back
    Type("y");
    EXPECT_EQ(NextKey(), 'y');
}

TEST_F(TerminalOnPty, ATerminatingSignalEndsTheRunFromTheNextPoll) {
    // From outside, since the terminal's signal keys are off; each one the same.
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        Open(25, 80);
        // The signal is handled before raise returns and must not end the process there; the
        // exception is expected from the poll that follows.
        raise(sig);
        try {
            input_->Waiting();
            input_->ReadKey();
            ADD_FAILURE() << "signal " << sig << " did not end the run";
        } catch (const TerminalClosed& closed) {
            EXPECT_EQ(closed.signal, sig);
        }
        // Called by hand, so that the sequences can be checked while the drain thread still runs.
        session_->Restore();
        EXPECT_TRUE(Received("\x1b[?1049l")) << "left the alternate screen";
        TearDown();
        // TearDown leaves the old values in place. A stop_ still true would end the next drain
        // thread at once, old output could satisfy Received, and old descriptors would be closed a
        // second time by the fixture's own TearDown.
        stop_ = false;
        output_.clear();
        in_ = out_ = nullptr;
        master_ = slave_ = -1;
    }
}

TEST_F(TerminalOnPty, ATerminalThatHangsUpEndsTheRun) {
    Open(25, 80);
    // The thread polls the master end, so it has to finish before that descriptor is closed.
    StopDrain();
    close(master_);
    // Keeps TearDown from closing the number again, which might belong to another file by then.
    master_ = -1;
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i) {
                input_->Waiting();
                input_->ReadKey();
            }
        },
        TerminalClosed);
}

TEST_F(TerminalOnPty, SignalKeysArriveAsKeysAndABurstInOrder) {
    Open(25, 80);
    termios modes{};
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    EXPECT_EQ(modes.c_lflag & ISIG, 0u) << "Ctrl-C would be a signal";
    Type("\x03");
    EXPECT_EQ(NextKey(), 3);
    // A paste, or fast typing over a slow link: one read, every key in order.
    Type("25\r");
    EXPECT_EQ(NextKey(), '2');
    // Read without another Waiting or any delay: the one wait for the first key must have taken in
    // the whole burst.
    EXPECT_EQ(input_->ReadKey(), '5');
    EXPECT_EQ(input_->ReadKey(), key::kEnter);
    EXPECT_EQ(input_->ReadKey(), 0);
}

TEST_F(TerminalOnPty, CtrlZAndSigtstpGiveTheTerminalBackAndDrawTheScreenAgain) {
    for (bool fromOutside : {false, true}) {
        Open(25, 80);
        // With the mouse on there is something to switch off at the stop and on again afterwards.
        ASSERT_EQ(input_->ResetMouse(), 3);
        auto cells = Blank(0x1F);
        Put(cells, 3, 5, "TICKETS", 0x1E);
        console_->Present(cells.data(), 3, 5, false);  // the cursor hidden, as in a menu
        ASSERT_TRUE(Received("TICKETS"));
        // Opening already wrote some of the sequences checked below, so only output from this
        // offset on may count.
        const std::size_t before = Output().size();

        if (fromOutside) {
            raise(SIGTSTP);
        } else {
            Type("\x1a");
        }
        // Stopped returns at once instead of stopping the process, so giving the terminal back and
        // taking it again both happen within these polls.
        EXPECT_EQ(NextKey(300), 0) << "no key reaches the program";
        ASSERT_EQ(stops, 1) << (fromOutside ? "SIGTSTP" : "Ctrl-Z");
        const std::string given = atStop.substr(before);
        for (const char* sequence : {"\x1b[?1000l", "\x1b[?1049l", "\x1b[?25h"})
            EXPECT_NE(given.find(sequence), std::string::npos) << "given back without " << sequence;
        EXPECT_TRUE(signalKeysAtStop) << "the shell gets its modes back";

        // On resume: the screen is drawn whole again, the mouse reports are on.
        const std::string after = Output().substr(before + given.size());
        EXPECT_NE(after.find("\x1b[?1049h"), std::string::npos);
        EXPECT_NE(after.find("TICKETS"), std::string::npos);
        EXPECT_NE(after.find("\x1b[?1000h"), std::string::npos);
        EXPECT_NE(after.find("\x1b[?25l"), std::string::npos) << "the cursor hidden again";
        // Column 5 is index 4 in the row's text.
        EXPECT_EQ(RowText(3).substr(4, 7), L"TICKETS");
        termios modes{};
        tcgetattr(slave_, &modes);
        EXPECT_EQ(modes.c_lflag & ISIG, 0u);
        Type("y");
        EXPECT_EQ(NextKey(), 'y');

        TearDown();
        // Sets the stop count back to 0, so that the second pass can expect exactly 1 again.
        SetUp();
        stop_ = false;
        output_.clear();
        in_ = out_ = nullptr;
        master_ = slave_ = -1;
    }
}

TEST_F(TerminalOnPty, AContinueAfterAStopFromOutsideTakesTheTerminalBackAndDrawsItAll) {
    Open(25, 80);
    ASSERT_EQ(input_->ResetMouse(), 3);
    auto cells = Blank(0x1F);
    Put(cells, 3, 5, "TICKETS", 0x1E);
    console_->Present(cells.data(), 3, 5, false);
    ASSERT_TRUE(Received("TICKETS"));

    // What a shell does while the program is stopped by SIGSTOP: its own
    // modes back, its text on the screen, the mouse reports off.
    termios cooked{};
    ASSERT_EQ(tcgetattr(slave_, &cooked), 0);
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &cooked), 0);
    const std::size_t before = Output().size();
    // The process never really stopped; the signal alone has to make the input take the terminal
    // back.
    raise(SIGCONT);
    EXPECT_EQ(NextKey(300), 0) << "no key reaches the program";
    EXPECT_EQ(stops, 0) << "a continue is no stop";

    termios modes{};
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    // The session must set its modes again, not just redraw, since the shell's modes were put on
    // the terminal behind its back.
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw mode did not come back";
    const std::string after = Output().substr(before);
    for (const char* sequence : {"\x1b[?1049h", "TICKETS", "\x1b[?1000h", "\x1b[?25l"})
        EXPECT_NE(after.find(sequence), std::string::npos) << "taken back without " << sequence;
    Type("\x03");  // Ctrl-C is a key again
    EXPECT_EQ(NextKey(), 3);

    // Only once per continue: nothing more is drawn on the next polls.
    const std::size_t drawn = Output().size();
    EXPECT_EQ(NextKey(100), 0);
    EXPECT_EQ(Output().size(), drawn);
}

// While the screen is up, what is written to a standard error on the
// terminal (a library's complaint) is kept off the screen, and shown once
// the terminal is given back.
TEST_F(TerminalOnPty, StandardErrorWaitsUntilTheTerminalIsGivenBack) {
    // Kept to put the test program's own standard error back at the end.
    const int realStderr = dup(STDERR_FILENO);
    ASSERT_GE(realStderr, 0);
    Open(25, 80);
    // The session made by Open started while standard error was elsewhere, so a new one is needed
    // that finds it on its own terminal.
    ASSERT_EQ(dup2(slave_, STDERR_FILENO), STDERR_FILENO);
    // The session is opened again with the terminal as standard error.
    input_.reset();
    console_.reset();
    session_.reset();
    session_ = std::make_unique<TerminalSession>(in_, out_, "xterm-256color");
    console_ = std::make_unique<TerminalConsole>(*session_);
    input_ = std::make_unique<TerminalInput>(*session_, *console_, &TerminalOnPty::Stopped);
    auto cells = Blank(0x1F);
    Put(cells, 2, 2, "MENU", 0x1F);
    console_->Present(cells.data(), 1, 1, false);
    ASSERT_TRUE(Received("MENU"));

    std::fputs("Failed to create secure directory\n", stderr);
    // Written straight to the descriptor, past the stdio stream, so redirecting only the stream
    // would not hold it back.
    ASSERT_EQ(write(STDERR_FILENO, "second line\n", 12), 12);
    // Absence cannot be waited for, so the drain thread gets time to gather anything that did slip
    // through.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Output().find("Failed to create"), std::string::npos) << "written into the screen";

    // A suspend shows it on the shell's screen, and takes what follows again.
    const std::size_t suspended = Output().size();
    Type("\x1a");
    EXPECT_EQ(NextKey(300), 0);
    ASSERT_EQ(stops, 1);
    // The terminal driver turns each newline into a carriage return and a newline on output.
    ASSERT_TRUE(Received("Failed to create secure directory\r\nsecond line")) << "not shown";
    {
        const std::string out = Output();
        // The searches start at the suspend, as opening had already entered the alternate screen.
        // If the leave sequence or the text is missing, find gives npos, the largest value, and
        // one of the two comparisons fails.
        const std::size_t leave = out.find("\x1b[?1049l", suspended);
        const std::size_t shown = out.find("Failed to create", suspended);
        const std::size_t back = out.find("\x1b[?1049h", suspended);
        EXPECT_LT(leave, shown) << "shown before the screen was left";
        EXPECT_LT(shown, back) << "shown only after the screen came back";
    }
    const std::size_t resumed = Output().size();
    std::fputs("third line\n", stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Output().find("third line", resumed), std::string::npos);

    session_->Restore();
    EXPECT_TRUE(Received("third line"));
    const std::string out = Output();
    // The last leaving of the alternate screen is the one by Restore, and the held text has to
    // come after it.
    EXPECT_LT(out.rfind("\x1b[?1049l"), out.find("third line", resumed));
    // Text shown at the suspend must be gone from what is held, or Restore would show it again.
    EXPECT_EQ(out.find("second line", resumed), std::string::npos) << "shown twice";
    // Standard error is the terminal again.
    std::fputs("after the run\n", stderr);
    EXPECT_TRUE(Received("after the run"));

    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
}

// A type without cursor addressing is refused as an unknown one is, and the
// terminal keeps the modes it had.
TEST(TerminalTypes, ThoseThatCannotPlaceTheCursorAreRefusedAndTheModesKept) {
    // Two different failures: the first type is known but lacks cursor addressing, the second has
    // no description at all. The first letter picks the message expected below.
    for (const char* type : {"dumb", "varnek-no-such-type"}) {
        int master = -1;
        int slave = -1;
        winsize ws{25, 80, 0, 0};
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
        FILE* in = fdopen(dup(slave), "r");
        FILE* out = fdopen(dup(slave), "w");
        termios before{};
        ASSERT_EQ(tcgetattr(slave, &before), 0);
        try {
            // The constructor has to throw, so no destructor runs, and the modes compared below
            // must be right without one.
            TerminalSession session(in, out, type);
            ADD_FAILURE() << type << " was taken";
        } catch (const TerminalUnusable& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("the terminal type ") + type +
                          (type[0] == 'd' ? " cannot place the cursor" : " is not known"));
        }
        termios after{};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_EQ(after.c_iflag, before.c_iflag) << type;
        EXPECT_EQ(after.c_oflag, before.c_oflag) << type;
        EXPECT_EQ(after.c_lflag, before.c_lflag) << type;
        // The next session can still take a terminal.
        EXPECT_NO_THROW(TerminalSession(in, out, "xterm-256color")) << type;
        fclose(in);
        fclose(out);
        close(slave);
        close(master);
    }
}

TEST_F(TerminalOnPty, TheLinuxConsoleKeepsTheFrameCharactersOfItsFont) {
    Open(25, 80, "C.UTF-8", "linux");
    EXPECT_FALSE(console_->CanShowCustomGlyphs());
    // Asked for although the console cannot show them: the request must have no effect. On the
    // xterm type the same codes 0xDA and 0xDE turn into ╭ and ◢, while here they stay ┌ and ▐.
    console_->SetCustomGlyphs(true);
    auto cells = Blank(0x1F);
    Put(cells, 1, 1, "\xDA\xC4\xBF\xDE\x81\xC9\xCB", 0x1F);
    console_->Present(cells.data(), 1, 1, false);
    EXPECT_EQ(RowText(1).substr(0, 7), L"┌─┐▐\u00FC╔╦");
}
