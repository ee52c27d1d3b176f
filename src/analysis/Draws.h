#pragma once
// The draw history of a game: one text file per game in the working folder,
// "D" + pick size + "-" + largest number + ".TXT", one draw a line:
//
//     2026-12-19,3,15,22,31,40,44,+7
//
// the ISO date, the drawn numbers in the order drawn, then the bonus numbers,
// each marked with "+". A line the reader cannot take is kept as it stands,
// in its place, whenever the file is written again.
#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "tickets/TicketStore.h"

struct DrawDate {
    int year = 0, month = 0, day = 0;
    auto operator<=>(const DrawDate&) const = default;
};

// Whether the date is one of the calendar (years 1900 to 2999).
bool IsRealDate(const DrawDate& date);
// "2026-12-19"
std::string IsoDate(const DrawDate& date);
// The date of "2026-12-19" (exactly that form); false when it is not a real date.
bool ParseIsoDate(std::string_view text, DrawDate& date);

inline constexpr int kMaxDrawBonus = 2;

struct Draw {
    DrawDate date;
    std::array<int, kMaxPick> drawn{};  // drawnCount of them, in draw order
    std::array<int, kMaxDrawBonus> bonus{};
    int drawnCount = 0;
    int bonusCount = 0;  // 0 to 2, whatever the win rule draws
};

// Same date and numbers: drawn in order for a game that keeps the order
// drawn, as a set otherwise; the bonus numbers likewise.
bool SameDraw(const GameDefinition& game, const Draw& a, const Draw& b);
// Why the draw cannot be a draw of the game: an empty text when it can. The
// game's pick size of drawn numbers, each within the game; none repeated in a
// game of distinct numbers, no bonus number repeated either (a bonus number
// may equal a drawn one: some lotteries draw it from a pool of its own).
std::string DrawFault(const GameDefinition& game, const Draw& draw);
// The file line of a draw, without its line end.
std::string DrawLine(const Draw& draw);
// Reads a file line; false when it is not a draw of the game.
bool ParseDrawLine(const GameDefinition& game, std::string_view line, Draw& draw);

// "D6-49.TXT"; "D3-9.TXT" for the 0 to 9 digit game.
std::string DrawsFileName(const GameDefinition& game);

// The history holds at least this many draws (two a day for forty years),
// and its file is read only up to the byte cap.
inline constexpr int kMaxDraws = 100000;
inline constexpr std::size_t kMaxDrawsFileBytes = 16 * 1024 * 1024;

// One line of the file: a draw, or a line the reader could not take.
struct DrawsFileLine {
    bool isDraw = false;
    Draw draw;
    std::string text;  // the line as it stood, when it is not a draw
};

struct DrawsFile {
    GameDefinition game;
    std::string fileName;
    std::vector<DrawsFileLine> lines;  // in file order
    int drawCount = 0;
    int unreadableCount = 0;
    // Longer than the cap: only its start was read, so it is never written.
    bool tooLarge = false;
};

// Reads the game's draws file through the file system; a missing file is an
// empty history. Throws the platform's Failure for anything else.
DrawsFile LoadDrawsFile(FileSystem& files, const GameDefinition& game);
// The file's text: its lines in their order, each ended by CR LF.
std::string EncodeDrawsFile(const DrawsFile& draws);
// Writes it by temporary file and rename; throws Failure. A file read only in
// part is refused (Failure 70, as a protected one) so nothing past the cap is lost.
void SaveDrawsFile(FileSystem& files, const DrawsFile& draws);

enum class AddOutcome {
    Added,
    AlreadyStored,  // same date and numbers
    Refused,        // not a draw of the game, or the history is full: see the text
};
struct AddResult {
    AddOutcome outcome = AddOutcome::Refused;
    std::string why;  // when refused
};
// Adds the draw in date order: after the last draw of its date or earlier,
// so the lines the reader could not take stay where they are. Nothing is written.
AddResult AddDraw(DrawsFile& draws, const Draw& draw);

struct DrawsAdded {
    int added = 0;
    int alreadyStored = 0;  // in the file before, or earlier in the list
    int refused = 0;        // not a draw of the game, or no room left
};
// Adds many draws as AddDraw adds one, in one pass over the file.
DrawsAdded AddDraws(DrawsFile& draws, const std::vector<Draw>& list);

// The text without its leading and trailing blanks and tabs: how a draws line
// and a column of a result file are read.
std::string_view TrimBlanks(std::string_view s);

// Index into lines of every draw, newest first (for one date, the later line first).
std::vector<int> DrawsNewestFirst(const DrawsFile& draws);
// The draws themselves, newest first.
std::vector<Draw> DrawListNewestFirst(const DrawsFile& draws);
// Removes the draw at index (into lines); false when that line is not a
// draw, or the file is too large to be written again.
bool RemoveDrawLine(DrawsFile& draws, int index);
