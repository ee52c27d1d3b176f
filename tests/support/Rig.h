#pragma once
// A fresh Program on the scripted platform, with helpers to read the screen.
#include <string>

#include "core/Program.h"
#include "support/Scripted.h"

struct Rig {
    ScriptedConsole console;
    ScriptedInput input;
    InstantClock clock;
    ScriptedSound sound{clock};
    MemoryFileSystem files;
    CapturedPrinter printer;
    Program p{Platform{console, input, sound, clock, files, printer}};

    // Colour scheme, mouse reset, sound on, a fixed random seed.
    Rig();

    // The text of a row (80 characters, or count from col).
    std::string Row(int row, int col = 1, int count = kScreenCols) const {
        return p.kit.screen.Text(row, col, count);
    }
    // The row without trailing blanks.
    std::string Trimmed(int row) const;
    // Whether text stands on the row at the column.
    bool TextAt(int row, int col, const std::string& text) const {
        return Row(row, col, static_cast<int>(text.size())) == text;
    }
    // The text at (row, col) of the frame presented last, while the program
    // waited (a dialog has closed since).
    std::string Shown(int row, int col, int count) const;
    // Whether text stands anywhere on the screen.
    bool OnScreen(const std::string& text) const;
    int Fg(int row, int col) const { return p.kit.screen.AttrAt(row, col) & 15; }
    int Bg(int row, int col) const { return (p.kit.screen.AttrAt(row, col) >> 4) & 7; }
    bool Blinks(int row, int col) const { return (p.kit.screen.AttrAt(row, col) & 0x80) != 0; }
    // The whole screen as 25 lines, for failure messages.
    std::string Dump() const;
    // The first kept frame from `from` on that shows the text: anywhere with row
    // 0, anywhere on the row with col 0, else starting at (row, col); -1 when
    // none does (console.keepFrames must be set).
    int FrameShowing(const std::string& text, int row = 0, int col = 0, int from = 0) const;
    // How many kept frames showed the text anywhere.
    int ScreensShowing(const std::string& text) const;
    // Number of refusal beeps (80 Hz for 2 ticks) played.
    int Beeps() const;
};
