/*
 * Keeps the stored draws of one game as the lines of a text file. Loading parses each line into a
 * draw or, if it is not one, keeps its text, so that saving writes it back. AddDraws merges new
 * draws in by date, and DrawKey decides when two draws are the same. DrawFault is the test of a
 * draw shared by parsing and adding. Code that changes the lines must end with Recount, since the
 * limit in AddDraws relies on drawCount.
 */
#include "analysis/Draws.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_set>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One to three digits; false for anything else.
bool ParseSmallNumber(std::string_view s, int& value) {
    if (s.empty() || s.size() > 3) return false;
    value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// month indexes the table, so it must be 1 to 12; IsRealDate tests that before it calls here. 2000
// and 2024 are leap years, 1900 is not.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The key two draws share when they are the same draw.
std::string DrawKey(const GameDefinition& game, const Draw& d) {
    // Copies are sorted, so the draw keeps its own order: 12,3,7 and 3,7,12 share a key unless
    // IsUnsortedGame holds. Drawn and bonus numbers are sorted apart, and the "+" keeps them
    // distinct.
    std::array<int, kMaxPick> drawn = d.drawn;
    std::array<int, kMaxDrawBonus> bonus = d.bonus;
    if (!IsUnsortedGame(game)) {
        std::sort(drawn.begin(), drawn.begin() + d.drawnCount);
        std::sort(bonus.begin(), bonus.begin() + d.bonusCount);
    }
    std::string key = IsoDate(d.date);
    for (int i = 0; i < d.drawnCount; ++i)
        key += ',' + std::to_string(drawn[static_cast<std::size_t>(i)]);
    for (int i = 0; i < d.bonusCount; ++i)
        key += ",+" + std::to_string(bonus[static_cast<std::size_t>(i)]);
    return key;
}

DrawsFileLine ReadLine(const GameDefinition& game, std::string_view text) {
    DrawsFileLine line;
    line.isDraw = ParseDrawLine(game, text, line.draw);
    if (!line.isDraw) line.text = std::string(text);
    return line;
}

void Recount(DrawsFile& f) {
    f.drawCount = 0;
    f.unreadableCount = 0;
    for (const DrawsFileLine& l : f.lines) {
        // A blank line counts as neither a draw nor unreadable.
        if (l.isDraw)
            ++f.drawCount;
        else if (!TrimBlanks(l.text).empty())
            ++f.unreadableCount;
    }
}

}  // namespace

bool IsRealDate(const DrawDate& d) {
    return d.year >= 1900 && d.year <= 2999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysIn(d.year, d.month);
}

std::string IsoDate(const DrawDate& d) {
    char text[16];
    // The remainders keep each part within its width, and so the text inside the buffer, for any
    // int.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
    return text;
}

bool ParseIsoDate(std::string_view s, DrawDate& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(s[i])) return false;
    auto num = [&s](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (s[i] - '0');
        return v;
    };
    d = {num(0, 4), num(5, 2), num(8, 2)};
    return IsRealDate(d);
}

bool SameDraw(const GameDefinition& game, const Draw& a, const Draw& b) {
    return DrawKey(game, a) == DrawKey(game, b);
}

// Returns the first fault as text, empty for a good draw. The counts are tested before the loops,
// which index the arrays by them. DrawImport.cpp looks for the word "twice" in the text to tell
// repeats from numbers outside the game.
std::string DrawFault(const GameDefinition& g, const Draw& d) {
    if (!IsRealDate(d.date)) return "not a real date";
    if (d.drawnCount != g.pickSize)
        return "needs " + std::to_string(g.pickSize) + " drawn numbers, not " +
               std::to_string(d.drawnCount);
    if (d.bonusCount < 0 || d.bonusCount > kMaxDrawBonus) return "more than 2 bonus numbers";
    const bool distinct = !IsUnsortedGame(g);
    for (int i = 0; i < d.drawnCount; ++i) {
        const int n = d.drawn[static_cast<std::size_t>(i)];
        if (n < g.smallestNumber || n > g.largestNumber)
            return std::to_string(n) + " is outside " + std::to_string(g.smallestNumber) + " to " +
                   std::to_string(g.largestNumber);
        for (int j = 0; j < i && distinct; ++j)
            if (d.drawn[static_cast<std::size_t>(j)] == n)
                return std::to_string(n) + " is drawn twice";
    }
    for (int i = 0; i < d.bonusCount; ++i) {
        const int n = d.bonus[static_cast<std::size_t>(i)];
        if (n < g.smallestNumber || n > g.largestNumber)
            return "bonus number " + std::to_string(n) + " is outside " +
                   std::to_string(g.smallestNumber) + " to " + std::to_string(g.largestNumber);
        if (i == 1 && distinct && d.bonus[0] == n)
            return "bonus number " + std::to_string(n) + " is drawn twice";
    }
    return {};
}

std::string DrawLine(const Draw& d) {
    std::string line = IsoDate(d.date);
    for (int i = 0; i < d.drawnCount; ++i)
        line += ',' + std::to_string(d.drawn[static_cast<std::size_t>(i)]);
    for (int i = 0; i < d.bonusCount; ++i)
        line += ",+" + std::to_string(d.bonus[static_cast<std::size_t>(i)]);
    return line;
}

bool ParseDrawLine(const GameDefinition& game, std::string_view line, Draw& draw) {
    draw = {};
    std::size_t comma = line.find(',');
    // Without a comma the whole line is taken as the date, and the draw then fails in DrawFault
    // for its missing numbers.
    if (!ParseIsoDate(TrimBlanks(line.substr(0, comma)), draw.date)) return false;
    // Each pass cuts off the part up to the comma and takes the next field: "2026-12-19,3,+7"
    // leaves "3,+7", then "+7". A comma at the end gives an empty field, which fails.
    while (comma != std::string_view::npos) {
        line.remove_prefix(comma + 1);
        comma = line.find(',');
        std::string_view field = TrimBlanks(line.substr(0, comma));
        const bool isBonus = !field.empty() && field.front() == '+';
        if (isBonus) field.remove_prefix(1);
        int value = 0;
        if (!ParseSmallNumber(field, value)) return false;
        if (isBonus) {
            if (draw.bonusCount == kMaxDrawBonus) return false;
            draw.bonus[static_cast<std::size_t>(draw.bonusCount++)] = value;
        } else {
            // Drawn numbers come before the bonus numbers.
            if (draw.bonusCount > 0 || draw.drawnCount == kMaxPick) return false;
            draw.drawn[static_cast<std::size_t>(draw.drawnCount++)] = value;
        }
    }
    return DrawFault(game, draw).empty();
}

std::string DrawsFileName(const GameDefinition& game) {
    return "D" + std::to_string(game.pickSize) + "-" + std::to_string(game.largestNumber) + ".TXT";
}

DrawsFile LoadDrawsFile(FileSystem& files, const GameDefinition& game) {
    DrawsFile f;
    f.game = game;
    f.fileName = DrawsFileName(game);
    std::optional<FileBlocks> file;
    try {
        file.emplace(files, f.fileName);
    } catch (const Failure& e) {
        if (e.number == failure::kFileNotFound) return f;  // no draws stored yet
        throw;
    }
    std::vector<char> block(64 * 1024);
    std::string pending;  // the line read so far
    // Lives outside the read loop, so a CR LF split between two blocks still ends one line.
    bool afterCr = false;
    std::size_t total = 0;
    for (;;) {
        const std::size_t n = file->Read(block.data(), block.size());
        if (n == 0) break;
        std::size_t take = n;
        // Only the bytes up to the cap are taken and tooLarge is set; from then on adding,
        // removing and saving are refused, since writing the part in memory would lose the rest of
        // the file. A file of exactly the cap is still whole.
        if (total + n > kMaxDrawsFileBytes) {
            take = kMaxDrawsFileBytes - total;
            f.tooLarge = true;
        }
        total += take;
        for (std::size_t i = 0; i < take; ++i) {
            const char c = block[i];
            // CR, LF and CR LF each end a line.
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                f.lines.push_back(ReadLine(game, pending));
                pending.clear();
            } else {
                pending += c;
            }
        }
        if (f.tooLarge) break;
    }
    if (!pending.empty()) f.lines.push_back(ReadLine(game, pending));
    Recount(f);
    return f;
}

std::string EncodeDrawsFile(const DrawsFile& f) {
    std::string out;
    out.reserve(f.lines.size() * 32);
    // Each line gets CR LF, the last one too, so reading the text back gives the same lines. Draws
    // are written in one standard form, without the blanks their line may have had.
    for (const DrawsFileLine& l : f.lines) {
        out += l.isDraw ? DrawLine(l.draw) : l.text;
        out += "\r\n";
    }
    return out;
}

void SaveDrawsFile(FileSystem& files, const DrawsFile& f) {
    if (f.tooLarge) throw Failure{failure::kPermissionDenied, f.fileName};
    files.WriteFile(f.fileName, EncodeDrawsFile(f));
}

AddResult AddDraw(DrawsFile& f, const Draw& draw) {
    AddResult r;
    // Tested here for the reason in words; AddDraws would only count the refusal. What it can
    // still refuse after this is a draw without room or a file too large.
    if (std::string why = DrawFault(f.game, draw); !why.empty()) {
        r.why = why;
        return r;
    }
    const DrawsAdded added = AddDraws(f, std::vector<Draw>{draw});
    if (added.added == 1) {
        r.outcome = AddOutcome::Added;
    } else if (added.alreadyStored == 1) {
        r.outcome = AddOutcome::AlreadyStored;
    } else {
        r.why = f.tooLarge ? f.fileName + " is too large to be written"
                           : "the history holds " + std::to_string(kMaxDraws) + " draws already";
    }
    return r;
}

DrawsAdded AddDraws(DrawsFile& f, const std::vector<Draw>& draws) {
    DrawsAdded result;
    std::unordered_set<std::string> stored;
    // The existing draws by date, each with the latest line of its date or earlier.
    std::vector<std::pair<DrawDate, int>> byDate;
    for (int i = 0; i < static_cast<int>(f.lines.size()); ++i) {
        const DrawsFileLine& l = f.lines[static_cast<std::size_t>(i)];
        if (!l.isDraw) continue;
        stored.insert(DrawKey(f.game, l.draw));
        byDate.emplace_back(l.draw.date, i);
    }
    std::stable_sort(byDate.begin(), byDate.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < byDate.size(); ++k)
        byDate[k].second = std::max(byDate[k].second, byDate[k - 1].second);
    // A draw older than all the stored ones goes before the first of them, below any text lines at
    // the top; with none stored it goes to the end.
    int firstDraw = static_cast<int>(f.lines.size());
    if (!byDate.empty())
        for (int i = 0; i < static_cast<int>(f.lines.size()); ++i)
            if (f.lines[static_cast<std::size_t>(i)].isDraw) {
                firstDraw = i;
                break;
            }

    // Each new draw goes before the line of this index.
    std::vector<std::pair<int, Draw>> inserts;
    for (const Draw& d : draws) {
        if (!DrawFault(f.game, d).empty()) {
            ++result.refused;
            continue;
        }
        // New keys join the set as well, so a draw given twice is added once. This comes before
        // the room test, so a stored draw isn't counted as refused when the history is full.
        if (!stored.insert(DrawKey(f.game, d)).second) {
            ++result.alreadyStored;
            continue;
        }
        if (f.tooLarge || f.drawCount + result.added >= kMaxDraws) {
            ++result.refused;
            continue;
        }
        auto after =
            std::upper_bound(byDate.begin(), byDate.end(), d.date,
                             [](const DrawDate& date, const auto& e) { return date < e.first; });
        const int at = after == byDate.begin() ? firstDraw : std::prev(after)->second + 1;
        inserts.emplace_back(at, d);
        ++result.added;
    }
    if (inserts.empty()) return result;
    // Several draws can share a place; they are put in date order there, and those of the same
    // date keep the order they came in.
    std::stable_sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.date < b.second.date;
    });
    std::vector<DrawsFileLine> merged;
    merged.reserve(f.lines.size() + inserts.size());
    std::size_t next = 0;
    // i runs one past the last line so that inserts at the end are reached. The places refer to
    // the old line numbers, so the lines are moved to a new list and not shifted in place.
    for (int i = 0; i <= static_cast<int>(f.lines.size()); ++i) {
        for (; next < inserts.size() && inserts[next].first == i; ++next) {
            DrawsFileLine line;
            line.isDraw = true;
            line.draw = inserts[next].second;
            merged.push_back(std::move(line));
        }
        if (i < static_cast<int>(f.lines.size()))
            merged.push_back(std::move(f.lines[static_cast<std::size_t>(i)]));
    }
    f.lines = std::move(merged);
    Recount(f);
    return result;
}

// Only narrows the view; the result points into the caller's text.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Gives indexes into f.lines, usable with RemoveDrawLine until lines are added or removed. On the
// same date the later line counts as newer.
std::vector<int> DrawsNewestFirst(const DrawsFile& f) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(f.drawCount));
    for (int i = 0; i < static_cast<int>(f.lines.size()); ++i)
        if (f.lines[static_cast<std::size_t>(i)].isDraw) order.push_back(i);
    std::sort(order.begin(), order.end(), [&f](int a, int b) {
        const DrawDate& da = f.lines[static_cast<std::size_t>(a)].draw.date;
        const DrawDate& db = f.lines[static_cast<std::size_t>(b)].draw.date;
        return da != db ? db < da : a > b;
    });
    return order;
}

std::vector<Draw> DrawListNewestFirst(const DrawsFile& f) {
    std::vector<Draw> list;
    for (int i : DrawsNewestFirst(f))
        list.push_back(f.lines[static_cast<std::size_t>(i)].draw);
    return list;
}

// A text line is never removed, and a file too large is left alone because it can't be saved.
// Later lines move up by one, so indexes taken before are stale.
bool RemoveDrawLine(DrawsFile& f, int index) {
    if (f.tooLarge || index < 0 || index >= static_cast<int>(f.lines.size()) ||
        !f.lines[static_cast<std::size_t>(index)].isDraw)
        return false;
    f.lines.erase(f.lines.begin() + index);
    Recount(f);
    return true;
}
