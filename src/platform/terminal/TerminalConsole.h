#pragma once
// The 25x80 cell screen drawn at the terminal's top-left corner.
#include <array>

#include "platform/Platform.h"
#include "platform/terminal/TerminalSession.h"

class TerminalConsole final : public Console {
public:
    explicit TerminalConsole(TerminalSession& session);

    void Present(const Cell* cells, int cursorRow, int cursorCol, bool cursorVisible) override;
    int DisplayKind() override;
    bool CanShowCustomGlyphs() override;
    void SetCustomGlyphs(bool on) override;
    // The terminal shows its own mouse pointer.
    void SetPointerVisible(bool /*visible*/) override {}

    // The terminal's size has changed: draws the whole screen again, or the
    // request to enlarge the terminal while it is too small.
    void HandleResize();
    // The terminal was given back for a while: draws everything again.
    void Resume();
    // While the terminal is smaller than 80x25 the screen is not shown.
    bool TooSmall() const;

private:
    void Draw();
    void DrawSizeRequest();
    void DrawRow(int row, int first, int last);
    void PlaceCursor();

    TerminalSession& session_;
    std::array<Cell, kScreenCells> wanted_{};
    std::array<Cell, kScreenCells> shown_{};
    int cursorRow_ = 1;
    int cursorCol_ = 1;
    bool cursorVisible_ = false;
    bool havePresented_ = false;
    bool shownValid_ = false;  // shown_ is what the terminal holds
    bool showingRequest_ = false;
    bool customGlyphs_ = false;
    int cursorShape_ = -1;  // what curs_set last got
};
