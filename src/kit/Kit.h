#pragma once
// What the kit keeps between its routines: the screen and its save buffer, the
// colours, the mouse, the last key or click, the form and the clock line's date.
// Program holds one; the kit knows nothing above it, and what it needs from
// there (help on F1, whether sound is on) is handed in once at start-up.
// The kit's records are all declared here, so that the kit's routines include
// this header and no record header includes a routine's back.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct Screen {
    std::array<Cell, kScreenCells> cells{};
    int fg = 7;  // 0-31; 16-31 blink
    int bg = 0;  // 0-15; only the low three bits count
    int cursorRow = 1;
    int cursorCol = 1;
    bool cursorVisible = false;
    std::uint32_t lastPresentTick = 0;
    bool presentedOnce = false;

    Cell& At(int row, int col) { return cells[(row - 1) * kScreenCols + (col - 1)]; }
    Cell At(int row, int col) const { return cells[(row - 1) * kScreenCols + (col - 1)]; }
    unsigned char CharAt(int row, int col) const { return At(row, col) & 0xFF; }
    int AttrAt(int row, int col) const { return At(row, col) >> 8; }
    // The characters of a row from col, count cells long (bytes of code page 437).
    std::string Text(int row, int col = 1, int count = kScreenCols) const;
};

// A saved rectangle of cells, row by row.
using CellBuffer = std::vector<Cell>;

// The colour roles every screen draws with, in a colour and a monochrome variant.
struct ColorScheme {
    int colorDisplay = 0;  // 1 colour variant active; also the colour setting of the settings file
    int screenAttr = 112;
    int windowAttr = 112;
    int inputFg = 7;
    int textFg = 0;
    int titleFg = 0;
    int countFg = 0;
    int alertBg = 7;
    int windowBg = 7;
    int screenBg = 7;
    int hotKeyFg = 7;
    int arrowBg = 0;

    bool operator==(const ColorScheme&) const = default;
};

struct MouseLayer {
    int buttons = 0;          // 0 = no mouse
    int pointerLevel = -1;    // the pointer shows while this is 0 or above
    int screenMask = 0x77FF;  // pointer look (the console keeps its own pointer)
    int cursorMask = 0x7700;
};

struct KeyArrival {
    std::uint64_t handedOverMs = 0;  // the clock when the last key or click was handed over
    bool handedOver = false;
};

inline constexpr int kMaxFields = 50;

struct FieldForm {
    int fieldCount = 1;
    int currentField = 1;
    std::array<int, kMaxFields + 1> fieldRow{};
    std::array<int, kMaxFields + 1> fieldCol{};
    std::array<int, kMaxFields + 1> fieldLen{};
    std::array<std::string, kMaxFields + 1> fieldMode{};
    std::array<std::string, kMaxFields + 1> fieldText{};
    std::array<int, kMaxFields + 1> fieldValue{};
    std::string pendingKey;

    // Sets field i; the text starts empty unless given.
    void Set(int i, int row, int col, int len, const std::string& mode,
             const std::string& text = "");
};

// year, month, day, hour, minute, second (even), size low (read it as
// std::uint16_t), size high, attributes (read-only 1, hidden 2, system 4,
// directory 16, archive 32)
using FileInfo = std::array<std::int16_t, 9>;

// Where the "Up"/"Dn" box stands and whether it is on the screen.
struct ScrollButtons {
    bool shown = false;
    int top = 3;
    int left = 67;
};

struct Kit {
    explicit Kit(const Platform& platform) : os(platform) {}
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    Platform os;

    Screen screen;
    ColorScheme scheme;
    MouseLayer mouse;
    int displayType = 0;
    bool displayDetected = false;
    bool customGlyphs = false;
    CellBuffer saveBuffer;  // the shared save buffer: one rectangle at a time

    // The last key or click and where the pointer was.
    int keyEvent = 0;
    int mouseRow = 0;
    int mouseCol = 0;
    KeyArrival keyArrival;

    // The form editor.
    FieldForm form;

    std::string longDate;
    FileInfo fileInfo{};  // the last file looked up
    std::string continuePrompt = "Strike any key to continue";
    ScrollButtons scroll;

    // The sound setting the effects obey (not 0: on); none set plays them.
    const int* soundOn = nullptr;
    // Opens help at the page of the screen in front; F1 and a click on row 1
    // call it. Start-up installs it; without it help requests do nothing.
    std::function<void()> showHelp;
};
