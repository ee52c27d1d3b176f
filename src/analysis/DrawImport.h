#pragma once
// Draws read from the result files lotteries publish: one draw a line, a
// header line allowed, the date first (or after columns such as a draw
// number), then the drawn numbers, the bonus numbers, and any columns after
// them (ball set, machine, draw number). Dates as 2026-12-19, 19-Dec-2026,
// 19/12/2026 or 12/19/2026; the day-month order of a file is decided by its
// own values, or else by the locale.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Draws.h"

enum class DateOrder { DayFirst, MonthFirst };

// The order a locale name such as "en_US.UTF-8" writes dates in: month first
// for the United States, the Philippines and the C locale, day first elsewhere.
DateOrder DateOrderOfLocale(std::string_view localeName);
// The order of the user's locale (LC_ALL, LC_TIME, LANG, as the C library looks).
DateOrder LocaleDateOrder();

// A date in one of the forms above; a numeric day-month date with a value
// above 12 decides its own order, else it is read in the order given.
bool ParseDrawDate(std::string_view text, DateOrder order, DrawDate& date);

struct ImportRules {
    GameDefinition game;
    int bonusCount = 0;  // bonus numbers taken after the drawn ones, as the win rule draws them
    DateOrder localeOrder = DateOrder::DayFirst;
};

// The most of a file that is read, and the longest line that is looked at:
// a result file of a daily game over decades is a few megabytes.
inline constexpr std::size_t kMaxImportBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxImportLineBytes = 1000;

// Why a line gives no draw, in the order the result lists them.
enum class Refusal {
    NotText,        // control bytes: not a line of text
    TooLong,        // longer than kMaxImportLineBytes
    NoDate,         // no date in a known form (the first such line is the header)
    NotARealDate,   // 2026-02-30
    OrderMismatch,  // a day-month date that only the other order makes real
    TooFewNumbers,  // fewer numbers after the date than the pick size
    OutsideGame,    // a number outside the game's numbers
    Repeated,       // a number drawn twice in a game of distinct numbers
    TooManyDraws,   // past kMaxDraws draws in one file
    NoRoom,         // the history holds kMaxDraws draws
};
inline constexpr int kRefusalKinds = 10;
// "no date", "a number outside the game"... for the result.
std::string RefusalText(Refusal reason);

struct RefusalCount {
    Refusal reason = Refusal::NoDate;
    long lines = 0;
    long firstLine = 0;  // the first line refused for it, from 1
};

struct DrawImportResult {
    long linesRead = 0;
    int found = 0;          // lines that hold a draw of the game
    int added = 0;          // draws new to the history
    int alreadyStored = 0;  // found but stored already (or twice in the file)
    long refusedLines = 0;
    std::vector<RefusalCount> refusals;  // by reason, those that occurred
    DateOrder order = DateOrder::DayFirst;
    bool orderFromValues = false;  // decided by the file's own dates, not the locale
    long dayMonthDates = 0;        // lines whose date needed the order (19/12/2026)
    bool cutShort = false;         // the file is longer than kMaxImportBytes: its start was read
    // The failure that stopped the reading (53 a file that disappeared, 57...);
    // 0 when it was read to its end. Nothing is stored after a failure.
    int readFailure = 0;
};

// Where the text comes from: fills up to size bytes, returns 0 at the end;
// throws Failure.
using BlockSource = std::function<std::size_t(char*, std::size_t)>;

// Reads the text and adds its new draws to the history in memory (the caller
// writes the file); never throws for the text read.
DrawImportResult ImportDraws(const BlockSource& read, const ImportRules& rules, DrawsFile& into);
// The same for a file of the working folder.
DrawImportResult ImportDrawFile(FileSystem& files, const std::string& name,
                                const ImportRules& rules, DrawsFile& into);
