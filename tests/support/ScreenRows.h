#pragma once
// Compares a whole block of screen rows with the rows as a person sees them,
// written out in a raw string:
//
//     EXPECT_TRUE(RowsAre(r.p, 9, 16, R"(
//         |╔══════════╗|
//         |║ Yes/ No  ║|
//     )"));
//
// The rule for the expected text:
// - One screen row per line, each line its indent, a bar, the row's text and
//   a closing bar; the first such line is row top, the next top + 1, ... A
//   screen row is always written between bars, even a blank one.
// - The text between the first and the last bar is compared cell by cell
//   with the screen from column left, over exactly its own length, blanks
//   included; cells to the right of it are not compared. A bar inside the
//   text is text.
// - Lines that hold only blanks stand for no row and are skipped (the line
//   break after R"( and the indent before )", or where blocks are joined);
//   any other line without its two bars is a mistake in the expectation and
//   fails the comparison.
// - Printable ASCII stands for itself; box, block and arrow characters are
//   written in their Unicode forms (─│┌┐└┘═║╔╗╚╝╞╡▀▄█↑↓←→«»√ ...) and mean their
//   code page 437 bytes. A character without an entry in the table fails.
//
// On a failure the message shows the screen's block and the expected block,
// row by row in the same columns, the first differing row marked with '>'
// and its column with '^'.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Program.h"

namespace screenrows {

// The failure message, or nothing when the rows match. cells are the 25 x 80
// cells of a screen or of a presented frame, row by row.
std::optional<std::string> Mismatch(const Cell* cells, int top, int left,
                                    std::string_view expected);

}  // namespace screenrows

// The text of UTF-8 box, block and arrow characters as code page 437 bytes,
// for single-row checks (r.TextAt(5, 38, Cp437("╞═══╡"))). Throws
// std::invalid_argument on a character without an entry.
std::string Cp437(std::string_view utf8);

// Code page 437 bytes as UTF-8, for readable messages; line breaks stay,
// other bytes without an entry show as '?'.
std::string Utf8(std::string_view cp437);

// The rows of the program's screen.
inline ::testing::AssertionResult RowsAre(const Program& p, int top, int left,
                                          std::string_view expected) {
    if (auto m = screenrows::Mismatch(p.kit.screen.cells.data(), top, left, expected))
        return ::testing::AssertionFailure() << *m;
    return ::testing::AssertionSuccess();
}

// The rows of a frame the console presented (while the program waited).
inline ::testing::AssertionResult RowsAre(const std::vector<Cell>& frame, int top, int left,
                                          std::string_view expected) {
    if (frame.size() != static_cast<size_t>(kScreenCells))
        return ::testing::AssertionFailure() << "no frame was presented";
    if (auto m = screenrows::Mismatch(frame.data(), top, left, expected))
        return ::testing::AssertionFailure() << *m;
    return ::testing::AssertionSuccess();
}
