/*
 * Reads wheel directories, ticket patterns and reference tables from text, and works out what a
 * set of tickets guarantees. Items walks the first two with a single forward cursor, so items must
 * be asked for in file order. MeetsEvery turns tickets into bit masks and lets DrawSearch go
 * through the draws; GuaranteeTable puts one question to it per count drawn, and its table feeds
 * Strength and GuaranteeLine. The masks are built without range checks, so tickets belong through
 * TicketFault first.
 */
#include "WheelCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>

namespace wheelcheck {
namespace {

// Sequential-file items: blanks before an item are skipped, a text item ends at a comma
// or a line end unless it is quoted, a number ends at a blank, a comma or a line end.
class Items {
public:
    explicit Items(const std::string& text) : text_(text) {}

    bool AtEnd() {
        SkipSpace();
        return pos_ >= text_.size();
    }

    std::string Text() {
        Start();
        std::string item;
        // Inside quotes commas, blanks and line ends belong to the item. The blanks after the
        // closing quote are passed over so that Finish finds the comma behind them.
        if (text_[pos_] == '"') {
            std::size_t close = text_.find('"', pos_ + 1);
            if (close == std::string::npos) throw CutShort("a quoted item is not closed");
            item = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            while (pos_ < text_.size() && text_[pos_] == ' ')
                ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] != ',' && !LineEnd())
                item += text_[pos_++];
            while (!item.empty() && item.back() == ' ')
                item.pop_back();
        }
        Finish();
        return item;
    }

    int Number() {
        Start();
        std::string item;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != ' ' && !LineEnd())
            item += text_[pos_++];
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(item, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops quietly at the first character it cannot use: "12x" gives 12 with used = 2 of
        // 3, and is refused here. An empty item makes stoi throw and arrives with used = 0.
        if (used == 0 || used != item.size()) throw std::runtime_error("not a number: " + item);
        // In "5 , 6" the comma must be reached before Finish runs; left behind, it would read as
        // an empty item next time.
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        Finish();
        return value;
    }

private:
    bool LineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || LineEnd()))
            ++pos_;
    }
    void Start() {
        SkipSpace();
        if (pos_ >= text_.size()) throw CutShort("the file ends before the item");
    }
    // Takes one comma at most, so two in a row enclose an empty item.
    void Finish() {
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }

    // Held by reference: the text must outlive the reader.
    const std::string& text_;
    std::size_t pos_ = 0;
};

using Set = std::uint64_t;

// Number n becomes bit n - 1, so the ticket {1, 3} gives binary 101. Indices must lie from 1 to 64
// for the shift to be defined.
std::vector<Set> Masks(const std::vector<std::vector<int>>& tickets) {
    std::vector<Set> masks;
    for (const std::vector<int>& ticket : tickets) {
        Set mask = 0;
        for (int index : ticket)
            mask |= Set{1} << (index - 1);
        masks.push_back(mask);
    }
    return masks;
}

}  // namespace

std::vector<ReferenceRow> ParseReferenceTable(const std::string& text) {
    std::vector<ReferenceRow> rows;
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> columns;
    auto split = [](const std::string& fields) {
        std::vector<std::string> parts;
        std::string part;
        std::istringstream in(fields);
        while (std::getline(in, part, ','))
            parts.push_back(part);
        // getline yields nothing after a final comma, so "7,3," would count as two fields. The
        // empty third one is added, and in a row it is then refused as no number.
        if (!fields.empty() && fields.back() == ',') parts.push_back("");
        return parts;
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The first line that is neither empty nor a comment is the header; an empty column list
        // means it has not been read yet.
        if (columns.empty()) {
            columns = split(line);
            for (const char* needed : {"k", "t", "v", "best_known"})
                if (std::find(columns.begin(), columns.end(), needed) == columns.end())
                    throw std::runtime_error("reference table without column " +
                                             std::string(needed));
            continue;
        }
        const std::vector<std::string> fields = split(line);
        if (fields.size() != columns.size())
            throw std::runtime_error("unreadable reference row: " + line);
        ReferenceRow row;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::size_t used = 0;
            int value = 0;
            try {
                value = std::stoi(fields[i], &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != fields[i].size())
                throw std::runtime_error("unreadable reference row: " + line);
            // Columns of other names are dropped, though their fields must still be whole numbers.
            const std::string& column = columns[i];
            if (column == "k") row.pickSize = value;
            if (column == "t") row.guarantee = value;
            if (column == "v") row.numbers = value;
            if (column == "m") row.drawn = value;
            if (column == "best_known") row.bestKnown = value;
            if (column == "lower_bound") row.lowerBound = value;
        }
        // A missing m column, or a 0 in it, means a covering, where the count drawn equals the
        // guarantee.
        if (row.drawn == 0) row.drawn = row.guarantee;
        rows.push_back(row);
    }
    return rows;
}

Directory ParseDirectory(const std::string& text) {
    Items items(text);
    Directory directory;
    directory.header = items.Number();
    // AtEnd skips blanks and line ends first, so a final line feed does not start another entry. A
    // text that stops inside an entry throws CutShort.
    while (!items.AtEnd()) {
        DirectoryEntry entry;
        entry.name = items.Text();
        entry.size = items.Number();
        entry.ticketCount = items.Number();
        entry.line1 = items.Text();
        entry.line2 = items.Text();
        directory.entries.push_back(entry);
    }
    return directory;
}

// Line breaks in the text need not match the tickets, and whatever follows the last number needed
// is ignored. Values are not checked here; that is left to TicketFault.
std::vector<std::vector<int>> ParsePattern(const std::string& text, int ticketCount, int pickSize) {
    Items items(text);
    std::vector<std::vector<int>> tickets(ticketCount, std::vector<int>(pickSize));
    for (std::vector<int>& ticket : tickets)
        for (int& index : ticket)
            index = items.Number();
    return tickets;
}

std::string TicketFault(const std::vector<std::vector<int>>& tickets, int size, int pickSize) {
    // Up to 50, each number has its own bit in a 64-bit Set, and the shifts by size in DrawSearch
    // stay defined.
    if (size < 1 || size > 50) return "the wheel size " + std::to_string(size) + " is not 1 to 50";
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const std::vector<int>& ticket = tickets[i];
        const std::string which = "ticket " + std::to_string(i + 1);
        if (static_cast<int>(ticket.size()) != pickSize) return which + " is not a full ticket";
        for (int index : ticket)
            if (index < 1 || index > size)
                return which + " names number " + std::to_string(index) + " of " +
                       std::to_string(size);
        // Sorting a copy brings equal numbers together. A repeat would otherwise vanish in Masks,
        // where {3, 7, 3} sets only two bits.
        std::vector<int> sorted = ticket;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return which + " repeats a number";
    }
    return "";
}

// Matching as many numbers as were drawn means that one ticket holds the whole draw.
bool CoversEvery(const std::vector<std::vector<int>>& tickets, int size, int drawn) {
    return MeetsEvery(tickets, size, drawn, drawn);
}

namespace {

// Tries the draws in increasing order of their numbers, one number added at a time. Once a
// partial draw meets a ticket in `match` numbers, every draw that extends it does too, so
// those are passed over; a full draw reached without such a ticket disproves the guarantee.
class DrawSearch {
public:
    // Numbers count from 0 here, as the mask bits do. The masks are kept by reference and must
    // outlive the search, while count_ holds each ticket's matches with the draw so far.
    DrawSearch(const std::vector<Set>& masks, int size, int match)
        : masks_(masks), size_(size), match_(match), count_(masks.size(), 0), holding_(size) {
        for (std::size_t j = 0; j < masks.size(); ++j)
            for (int i = 0; i < size; ++i)
                if ((masks[j] >> i & 1) != 0) holding_[i].push_back(static_cast<int>(j));
    }

    // Whether every `left` further numbers from `next` on, added to the draw so far, reach
    // the match.
    bool Every(int next, int left) {
        if (left == 0) return false;
        if (left == 1) return LastNumberReaches(next);
        // Stops where too few numbers would remain: with size 5 and 3 left, i goes up to 2,
        // leaving 3 and 4 to complete the draw.
        for (int i = next; i <= size_ - left; ++i) {
            bool reached = false;
            // Every counter is raised even after the match is reached, because the loop below
            // lowers them all again.
            for (int j : holding_[i])
                reached |= ++count_[j] >= match_;
            const bool every = reached || Every(i + 1, left - 1);
            // Undone before the result is looked at, so the counters are back in their earlier
            // state on either way out.
            for (int j : holding_[i])
                --count_[j];
            if (!every) return false;
        }
        return true;
    }

private:
    // The last number reaches the match only through a ticket one short of it.
    bool LastNumberReaches(int next) {
        Set reaching = 0;
        for (std::size_t j = 0; j < masks_.size(); ++j)
            if (count_[j] >= match_ - 1) reaching |= masks_[j];
        const Set wanted = ((Set{1} << size_) - 1) & ~((Set{1} << next) - 1);
        return (wanted & ~reaching) == 0;
    }

    const std::vector<Set>& masks_;
    int size_;
    int match_;
    std::vector<int> count_;
    std::vector<std::vector<int>> holding_;  // the tickets that hold each number
};

}  // namespace

bool MeetsEvery(const std::vector<std::vector<int>>& tickets, int size, int drawn, int match) {
    // With more numbers drawn than exist there is no draw to fail, so the answer is true; this has
    // to be asked before match is compared with drawn.
    if (drawn > size || match <= 0) return true;
    if (match > drawn) return false;
    const std::vector<Set> masks = Masks(tickets);
    DrawSearch search(masks, size, match);
    return search.Every(0, drawn);
}

// For the single ticket {1, 2, 3} of 4 numbers the table is 0, 0, 1, 2: drawing 4 alone matches
// nothing, and each later draw can waste only that one number.
std::vector<int> GuaranteeTable(const std::vector<std::vector<int>>& tickets, int size,
                                int pickSize) {
    // One more number drawn raises the least best match by at most one and never lowers
    // it, so each count needs one question: does every draw reach one more than before?
    std::vector<int> table{0};
    for (int m = 1; m <= std::min(pickSize, size); ++m)
        table.push_back(table.back() + (MeetsEvery(tickets, size, m, table.back() + 1) ? 1 : 0));
    return table;
}

// The table rises by at most one a step, so once it falls behind m it cannot catch up, and the
// last equality ends an unbroken run: 0, 1, 2, 2 gives 2.
int Strength(const std::vector<int>& guaranteeTable) {
    int strength = 0;
    for (int m = 0; m < static_cast<int>(guaranteeTable.size()); ++m)
        if (guaranteeTable[m] == m) strength = m;
    return strength;
}

std::string SizeLine(int size, int ticketCount) {
    return std::to_string(size) + " numbers, " + std::to_string(ticketCount) +
           " tickets; for games above 15, where numbers never repeat";
}

// The count drawn must be an index of the table. For size 10, the table 0, 1, 2, 2, 3 and 3 drawn,
// the line is "Guarantee: 2 if 3 of your 10 are drawn, 3 if 4"; the full match at 2 is left out.
std::string GuaranteeLine(int size, const std::vector<int>& guaranteeTable, int drawn) {
    std::string line = "Guarantee: " + std::to_string(guaranteeTable[drawn]) + " if " +
                       std::to_string(drawn) + " of your " + std::to_string(size) + " are drawn";
    for (int m = 2; m < static_cast<int>(guaranteeTable.size()); ++m) {
        const int least = guaranteeTable[m];
        if (m == drawn || least == guaranteeTable[m - 1] || least < 2) continue;
        if (m < drawn && least == m) continue;
        std::string more = ", " + std::to_string(least) + " if " + std::to_string(m);
        // Ends the list at the first part that does not fit, so no later count follows a dropped
        // one.
        if (line.size() + more.size() > 78) break;
        line += more;
    }
    return line;
}

std::string GuaranteeLine(int size, const std::vector<int>& guaranteeTable) {
    return GuaranteeLine(size, guaranteeTable, Strength(guaranteeTable));
}

}  // namespace wheelcheck
