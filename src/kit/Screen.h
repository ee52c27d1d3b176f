#pragma once
// The 25x80 cell screen and the drawing primitives. They work on the cell
// array only; the console shows it whenever the program waits or polls.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Kit.h"
#include "platform/Platform.h"

// A rectangle of cells, rows top to bottom and columns left to right.
struct Block {
    int top = 1, left = 1, bottom = 1, right = 1;
    constexpr int Width() const { return right - left + 1; }
};

// The attribute byte of a foreground 0-31 (16-31 blinking) on a background 0-15.
int MakeAttr(int fg, int bg);

void SetColor(Kit& k, int fg, int bg);
void SetCursorVisible(Kit& k, bool on);
void PrintAt(Kit& k, int row, int col, std::string_view text);
// Prints text centred on the row; returns the column it started at.
int PrintCentered(Kit& k, int row, std::string_view text);
void ClearBlock(Kit& k, int top, int left, int bottom, int right, int attr);
void ClearBlock(Kit& k, const Block& b, int attr);
void SaveBlock(Kit& k, int top, int left, int bottom, int right, CellBuffer& buffer);
void SaveBlock(Kit& k, const Block& b, CellBuffer& buffer);
void RestoreBlock(Kit& k, const Block& b, const CellBuffer& buffer);
void RestoreBlock(Kit& k, int top, int left, int bottom, int right, const CellBuffer& buffer);
// Copies from a buffer whose rows are rowStride cells apart, starting at index first.
void PutBlock(Kit& k, int top, int left, int bottom, int right, int rowStride,
              const CellBuffer& buffer, int first = 0);
void ScrollBlockUp(Kit& k, int top, int left, int bottom, int right, int lines);
void ScrollBlockDown(Kit& k, int top, int left, int bottom, int right, int lines);
void DrawBox(Kit& k, int row, int col, int width, int height, int style, int shadow);
void DrawButton(Kit& k, int row, int col, int width, std::string_view caption, int backColor);
// A dialog window: the double-line box with shadow in textFg on windowBg and
// its title centred on titleRow in titleFg (the colour it leaves).
void DrawDialog(Kit& k, int row, int col, int width, int height, int titleRow,
                std::string_view title);
// The screen's title bar on row 1: the title centred between the two
// arrow heads, and "F1 Help" at its right end.
void DrawTitleBar(Kit& k, std::string_view title);
int DetectDisplay(Kit& k);

// The whole-screen copy used by the busy loops' presentation and by tests.
void PresentScreen(Kit& k);
// Presents at most about 60 times a second; used by non-waiting polls.
void PresentThrottled(Kit& k);

// Decimal text of a number with the sign position: " 5", "-3".
std::string NumText(long long value);
// Decimal text without blanks: "5".
std::string Digits(long long value);
