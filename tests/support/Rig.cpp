

/*
 * Sets up a program on the scripted platform and answers the tests' questions about its screen.
 * Some helpers read the screen buffer as it stands now, others the frame presented last or the
 * frames the console kept, which still hold a box that has since closed. Rows and columns count
 * from 1, while the stored cells and text count from 0.
 */
#include "support/Rig.h"

#include "help/Help.h"
#include "kit/ColorScheme.h"
#include "kit/Keys.h"
#include "kit/Screen.h"

Rig::Rig() {
    p.kit.scheme = ColourVariant();
    p.settings.soundOn = 1;
    p.rng.seed(12345);
    DetectDisplay(p.kit);
    MouseReset(p.kit);
    InstallHelp(p);
}

std::string Rig::Trimmed(int row) const {
    std::string s = Row(row);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

std::string Rig::Shown(int row, int col, int count) const {
    std::string out;
    if (console.lastPresented.empty()) return out;
    // Stops at the right edge, so a count that is too large gives a shorter text. Row 12, column 1
    // is cell 11 * 80 = 880.
    for (int c = col; c < col + count && c <= kScreenCols; ++c)
        out += static_cast<char>(console.lastPresented[(row - 1) * kScreenCols + (c - 1)] & 0xFF);
    return out;
}

bool Rig::OnScreen(const std::string& text) const {
    for (int r = 1; r <= kScreenRows; ++r)
        if (Row(r).find(text) != std::string::npos) return true;
    return false;
}

std::string Rig::Dump() const {
    std::string out;
    for (int r = 1; r <= kScreenRows; ++r)
        out += Row(r) + "\n";
    return out;
}

int Rig::Beeps() const {
    int n = 0;
    for (const auto& t : sound.tones)
        if (t.hz == 80 && t.ticks == 2) ++n;
    return n;
}

namespace {

bool FrameShows(const ScriptedConsole& console, std::size_t frame, const std::string& text, int row,
                int col) {
    // The line feed makes each row 81 characters long, so row 12 starts at 11 * 81 = 891.
    const std::string all = console.FrameText(frame);  // rows of 80 and a line feed
    if (row == 0) return all.find(text) != std::string::npos;
    const std::string line =
        all.substr(static_cast<std::size_t>(row - 1) * (kScreenCols + 1), kScreenCols);
    if (col == 0) return line.find(text) != std::string::npos;
    // A text that would run past the end of the row does not match, because the row is cut off at
    // 80 columns.
    return line.compare(static_cast<std::size_t>(col - 1), text.size(), text) == 0;
}

}  // namespace

int Rig::FrameShowing(const std::string& text, int row, int col, int from) const {
    for (std::size_t f = static_cast<std::size_t>(from); f < console.frames.size(); ++f)
        if (FrameShows(console, f, text, row, col)) return static_cast<int>(f);
    return -1;
}

int Rig::ScreensShowing(const std::string& text) const {
    int n = 0;
    // Counts frames, not separate showings: a text that stands through three frames counts three
    // times.
    for (std::size_t f = 0; f < console.frames.size(); ++f)
        if (FrameShows(console, f, text, 0, 0)) ++n;
    return n;
}
