#pragma once
// Boxed menus, Yes/No questions, message boxes and busy notices.
#include <string>
#include <vector>

struct Program;

// Runs the vertical menu in the box; items come from p.menuItems[1..n] with
// n = bottom - top - 3; the result is in p.menuChoice and p.keyEvent.
void RunMenu(Program& p, int top, int left, int bottom, int right, const std::string& title,
             int firstTime);

enum class Answer { Yes, No };
// Draws the "Yes/ No" button at (row, col) on backColor, with the blinking
// default letter at col + 11 when defaultLetter is not 0, and waits for Y/N/Esc.
Answer AskYesNo(Program& p, int row, int col, int backColor, char defaultLetter = 0);

// The 47x8 message box at row 10, column 17: lines on rows 12-14 and the
// continue prompt on row 16; waits for a key or click and restores the screen.
void ShowErrorBox(Program& p, const std::vector<std::string>& lines);
// A notice: its first line in alert colours on row 12, its advice on row 14.
void ShowNoticeBox(Program& p, const std::string& problem, const std::string& advice);
// A centred line in titleFg on windowBg that does not wait.
void ShowBusyNotice(Program& p, int row, const std::string& text);
