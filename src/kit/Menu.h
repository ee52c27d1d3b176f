#pragma once
// Boxed menus, Yes/No questions, message boxes and busy notices.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Kit;
struct YesNoButton;

// A boxed vertical menu. Its items are menuItems[1..n] with n = bottom - top - 3;
// menuChoice is the current item and survives between runs, so a menu that is
// entered again reopens on the item chosen last.
struct Menu {
    int top = 0, left = 0, bottom = 0, right = 0;
    std::string title;
    std::vector<std::string> menuItems;  // from 1
    int menuChoice = 0;                  // 0 or out of range: item 1
    bool menuNeedsDrawing = true;        // false: the box is on the screen, only the bar moves
};

// Draws the menu when it needs drawing (then it no longer does) and runs it
// until the user chooses or leaves. Returns how it ended, also left in
// k.keyEvent: 13 for Enter or a click on an item, -59 for F1, 27 for Esc,
// which makes the last item the choice. While it waits, row 24 shows the
// clock and today's date.
int RunMenu(Kit& k, Menu& menu);

// Cancel: the question was left (Esc, as a screen may take it). Other: the
// caller's handler of other events ended the question for its own reason.
enum class Answer { Yes, No, Cancel, Other };

// What a Yes/No question makes of what is not a press of its two buttons.
struct YesNoRules {
    Answer onEsc = Answer::No;
    std::optional<Answer> onEnter = std::nullopt;  // none: Enter is one of the other events
    // The blinking default letter 11 columns right of the button; 0 for none.
    char defaultLetter = 0;
    // The caller has drawn the button (and its letter) itself.
    bool drawn = false;
    // Every other event: an answer ends the question, none waits on. Without
    // a handler other keys beep and other clicks are ignored.
    std::function<std::optional<Answer>(int event)> otherEvent = nullptr;
};

// Draws the "Yes/ No" button on backColor (unless the rules say it is drawn)
// and waits for an answer. F1 or a click on row 1 opens help (OpenHelp) and
// the question goes on; then Y or a click on "Yes" is Yes, N or a click on
// "No" is No, then Esc and Enter and other events as the rules say.
Answer AskYesNo(Kit& k, const YesNoButton& button, int backColor, const YesNoRules& rules = {});

// The 47x8 message box at row 10, column 17 in the alert colours: one line
// goes on row 13, two or three on rows 12-14 (empty ones are skipped); the
// continue prompt on row 16; waits for a key or click and restores the
// screen, the cursor and the current colour.
void ShowErrorBox(Kit& k, const std::vector<std::string>& lines);
// A notice in the window colours: the problem in alert colours on row 12, the
// advice on row 14, the continue prompt in titleFg on row 16.
void ShowNoticeBox(Kit& k, const std::string& problem, const std::string& advice);
// A centred line in titleFg (blinking when asked) on windowBg that does not
// wait: the screen is shown at once, before the work it announces.
void ShowBusyNotice(Kit& k, int row, const std::string& text, bool blinking = false);
