/*
 * Checks the way from raw terminal input to keys and mouse states. DecodeInput takes one token off
 * the front of the input and says how many codes it used, so a caller steps forward by that amount
 * and asks again. A token is a key, a mouse report, a resize, something to ignore, or a sequence
 * still waiting for its end. MouseTracker is tested apart from the decoder: reports are pushed as
 * they come, and Read hands out states that keep short clicks visible.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/terminal/KeyDecoder.h"
#include "platform/terminal/MouseTracker.h"

using terminal::DecodeInput;
using terminal::RawInput;
using terminal::TokenKind;

namespace {

// Characters as ncurses hands them over when it did not recognise a sequence.
std::vector<RawInput> Chars(const std::string& text) {
    std::vector<RawInput> codes;
    // Reading the bytes as unsigned char keeps those above 127 from turning negative. The false
    // flag marks a character rather than an ncurses key number.
    for (unsigned char c : text)
        codes.push_back(RawInput{false, c});
    return codes;
}

RawInput KeyCode(int code) {
    return RawInput{true, code};
}

// Every key of the codes, in order, skipping what is ignored.
std::vector<int> Keys(const std::vector<RawInput>& codes) {
    std::vector<int> keys;
    std::size_t pos = 0;
    while (pos < codes.size()) {
        terminal::Token t = DecodeInput(std::span(codes).subspan(pos));
        // An unfinished sequence has no key yet, so the walk stops and leaves -9999 as a mark the
        // cases can expect.
        if (t.kind == TokenKind::kIncomplete) {
            keys.push_back(-9999);
            break;
        }
        if (t.kind == TokenKind::kKey) keys.push_back(t.key);
        // Ignored tokens must also report at least one used code, or this loop would stand still.
        pos += t.used;
    }
    return keys;
}

}  // namespace

TEST(KeyDecoder, NcursesKeyCodesBecomeTheProgramsCodes) {
    struct Case {
        int code;
        int key;
    };
    // A key of 0 marks input that must be ignored. The function keys without a name here follow
    // minus (58 + n): F3 gives -61 and F10 gives -68.
    const Case cases[] = {
        {KEY_F(1), key::kF1},     {KEY_F(2), key::kF2},     {KEY_HOME, key::kHome},
        {KEY_UP, key::kUp},       {KEY_PPAGE, key::kPgUp},  {KEY_LEFT, key::kLeft},
        {KEY_RIGHT, key::kRight}, {KEY_END, key::kEnd},     {KEY_DOWN, key::kDown},
        {KEY_NPAGE, key::kPgDn},  {KEY_ENTER, key::kEnter}, {KEY_BACKSPACE, key::kBackspace},
        {KEY_A1, key::kHome},     {KEY_C3, key::kPgDn},     {KEY_F(3), -61},
        {KEY_F(10), -68},         {KEY_MOUSE, 0},           {KEY_SUSPEND, 0},
    };
    for (const Case& c : cases) {
        // Keys leaves ignored input out, so a 0 in the table has to become an empty list and not a
        // list holding 0.
        const std::vector<int> expected = c.key == 0 ? std::vector<int>{} : std::vector<int>{c.key};
        EXPECT_EQ(Keys({KeyCode(c.code)}), expected) << "ncurses code " << c.code;
    }
}

TEST(KeyDecoder, TypedCharactersAndRawSequences) {
    struct Case {
        std::string typed;
        std::vector<int> keys;
    };
    // A lone Esc at the end of the input is the Esc key, and two in a row are two keys. Esc with
    // '[' after it is the start of a sequence and stays incomplete until its last character comes.
    const Case cases[] = {
        {"a", {97}},
        {"A", {65}},
        {" ", {32}},
        {"\r", {key::kEnter}},
        {"\n", {key::kEnter}},
        {"\x7f", {key::kBackspace}},
        {"\b", {key::kBackspace}},
        {"\t", {9}},
        {"\x1b", {key::kEsc}},
        {"\x1b\x1b", {key::kEsc, key::kEsc}},
        // What terminal descriptions miss: xterm and rxvt forms, the Linux console's F1.
        {"\x1bOP", {key::kF1}},
        {"\x1bOQ", {key::kF2}},
        {"\x1b[11~", {key::kF1}},
        {"\x1b[12~", {key::kF2}},
        {"\x1b[[A", {key::kF1}},
        {"\x1b[A", {key::kUp}},
        {"\x1b[B", {key::kDown}},
        {"\x1b[C", {key::kRight}},
        {"\x1b[D", {key::kLeft}},
        {"\x1bOA", {key::kUp}},
        {"\x1b[H", {key::kHome}},
        {"\x1b[F", {key::kEnd}},
        {"\x1b[1~", {key::kHome}},
        {"\x1b[4~", {key::kEnd}},
        {"\x1b[5~", {key::kPgUp}},
        {"\x1b[6~", {key::kPgDn}},
        // Keys without an equivalent vanish, and what follows them still counts.
        {"\x1b[1;5A"
         "x",
         {'x'}},
        {"\x1b[24~"
         "y",
         {'y'}},
        {"\x1bx"
         "z",
         {'z'}},
        {"\x1b[", {-9999}},
        {"\x1b[<0;5", {-9999}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Keys(Chars(c.typed)), c.keys) << "typed bytes of length " << c.typed.size();
    }
}

TEST(KeyDecoder, AWideCharacterIsNoSequenceLetter) {
    // U+0150 and U+015B end in the bytes of "P" and "[": neither makes a key
    // of the sequences they follow, and the characters after them still count.
    const std::vector<std::vector<RawInput>> typed = {
        {{false, 27}, {false, 'O'}, {false, 0x150}, {false, 'x'}},
        {{false, 27}, {false, '['}, {false, '['}, {false, 0x141}, {false, 'x'}},
        {{false, 27}, {false, '['}, {false, 0x141}, {false, 'x'}},
    };
    // Cut down to a byte, 0x150 would be 0x50, 'P', and Esc O P is F1. In the same way 0x141 would
    // be 0x41, 'A', which makes F1 after two brackets and Up after one.
    for (const auto& codes : typed)
        EXPECT_EQ(Keys(codes), (std::vector<int>{'x'}));
}

TEST(KeyDecoder, CharactersOutsideAsciiArriveInCodePage437) {
    EXPECT_EQ(terminal::KeyFromChar(U'é'), 130);
    EXPECT_EQ(terminal::KeyFromChar(U'£'), 156);
    EXPECT_EQ(terminal::KeyFromChar(U'½'), 171);
    EXPECT_EQ(terminal::KeyFromChar(U'€'), 0);  // not in the code page: ignored
}

TEST(KeyDecoder, ResizeIsAnEventNotAKey) {
    terminal::Token t = DecodeInput(std::vector<RawInput>{KeyCode(KEY_RESIZE)});
    EXPECT_EQ(t.kind, TokenKind::kResize);
    EXPECT_EQ(t.used, 1u);
}

TEST(KeyDecoder, SgrMouseReportsGiveTheButtonAndTheOneBasedCell) {
    struct Case {
        std::string report;
        int button;
        bool press;
        bool motion;
        int row;
        int col;
    };
    // A report holds button, column and row in that order, so 12;5 is row 5, column 12. A final M
    // is a press and m a release. Adding 32 to the button marks motion, and the 16 of a held Ctrl
    // key is dropped, which leaves button 0.
    const Case cases[] = {
        {"\x1b[<0;12;5M", 0, true, false, 5, 12},   {"\x1b[<0;12;5m", 0, false, false, 5, 12},
        {"\x1b[<2;80;25M", 2, true, false, 25, 80}, {"\x1b[<1;1;1M", 1, true, false, 1, 1},
        {"\x1b[<32;7;3M", 0, true, true, 3, 7},     {"\x1b[<16;4;2M", 0, true, false, 2, 4},
    };
    for (const Case& c : cases) {
        std::vector<RawInput> codes = Chars(c.report);
        terminal::Token t = DecodeInput(codes);
        // The message starts after the Esc byte so that a failure does not send a live sequence to
        // the terminal. The check is an ASSERT because the mouse fields mean nothing in another
        // kind of token.
        ASSERT_EQ(t.kind, TokenKind::kMouse) << c.report.substr(1);
        EXPECT_EQ(t.used, codes.size());
        EXPECT_EQ(t.mouse.button, c.button) << c.report.substr(1);
        EXPECT_EQ(t.mouse.press, c.press) << c.report.substr(1);
        EXPECT_EQ(t.mouse.motion, c.motion) << c.report.substr(1);
        EXPECT_EQ(t.mouse.row, c.row) << c.report.substr(1);
        EXPECT_EQ(t.mouse.col, c.col) << c.report.substr(1);
    }
    // The wheel and broken reports are consumed and ignored.
    for (std::string bad : {"\x1b[<64;3;3M", "\x1b[<0;;3M", "\x1b[<0;0;3M", "\x1b[<0;3M"}) {
        terminal::Token t = DecodeInput(Chars(bad));
        EXPECT_EQ(t.kind, TokenKind::kNothing) << bad.substr(1);
        // The whole report must be used up, or its remaining digits would be read as typed keys.
        EXPECT_EQ(t.used, bad.size()) << bad.substr(1);
    }
}

namespace {

// Takes motion last so that it can be left out; in MouseReport it stands before row and col.
terminal::MouseReport Report(int button, bool press, int row, int col, bool motion = false) {
    return terminal::MouseReport{button, press, motion, row, col};
}

}  // namespace

TEST(MouseTracker, AQuickClickIsSeenHeldOnceThenReleased) {
    terminal::MouseTracker mouse;
    // Press and release are both pushed before the first Read. Keeping just the latest state would
    // lose the click.
    mouse.Push(Report(0, true, 3, 5));
    mouse.Push(Report(0, false, 3, 5));
    MouseState first = mouse.Read();
    EXPECT_TRUE(first.left);
    EXPECT_EQ(first.row, 3);
    EXPECT_EQ(first.col, 5);
    MouseState second = mouse.Read();
    EXPECT_FALSE(second.AnyHeld());
    EXPECT_EQ(second.row, 3);
}

TEST(MouseTracker, TwoClicksInOneBurstAreTwoPresses) {
    terminal::MouseTracker mouse;
    for (int i = 0; i < 2; ++i) {
        mouse.Push(Report(2, true, 10, 20 + i));
        mouse.Push(Report(2, false, 10, 20 + i));
    }
    // Four reports give three reads: held at column 20, held at column 21, then released. The
    // release between the two presses gets no read of its own.
    EXPECT_TRUE(mouse.Read().right);
    MouseState again = mouse.Read();
    EXPECT_TRUE(again.right);
    EXPECT_EQ(again.col, 21);
    EXPECT_FALSE(mouse.Read().AnyHeld());
}

TEST(MouseTracker, DragMovesTheHeldPointerAndReleaseOutsideStillLetsGo) {
    terminal::MouseTracker mouse;
    mouse.Push(Report(0, true, 4, 4));
    EXPECT_TRUE(mouse.Read().left);
    mouse.Push(Report(0, true, 6, 9, true));
    MouseState dragged = mouse.Read();
    EXPECT_TRUE(dragged.left);
    EXPECT_EQ(dragged.row, 6);
    EXPECT_EQ(dragged.col, 9);
    // A release counts even off the screen, or the button would seem held for good. Its position
    // is not taken over.
    mouse.Push(Report(0, false, 30, 100));
    MouseState released = mouse.Read();
    EXPECT_FALSE(released.AnyHeld());
    EXPECT_EQ(released.row, 6);  // the last cell on the screen
}

TEST(MouseTracker, PressOutsideTheScreenIsNotAClick) {
    terminal::MouseTracker mouse;
    // The screen has 25 rows and 80 columns counted from 1, so row 26 and column 81 are the first
    // ones outside.
    mouse.Push(Report(0, true, 26, 10));
    mouse.Push(Report(0, true, 10, 81));
    EXPECT_FALSE(mouse.Read().AnyHeld());
}
