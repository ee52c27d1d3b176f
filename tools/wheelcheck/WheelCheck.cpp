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
        if (used == 0 || used != item.size()) throw std::runtime_error("not a number: " + item);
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
    void Finish() {
        if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

using Set = std::uint64_t;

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

// Calls f with every m-element subset of the numbers 0 .. size - 1, as a bit set.
template <class F>
void ForEachDraw(int size, int m, F&& f) {
    if (m == 0) {
        f(Set{0});
        return;
    }
    if (m > size) return;
    Set draw = (Set{1} << m) - 1;
    const Set end = Set{1} << size;
    while (draw < end) {
        f(draw);
        Set low = draw & -draw;
        Set ripple = draw + low;
        draw = (((ripple ^ draw) >> 2) / low) | ripple;
    }
}

}  // namespace

std::vector<ReferenceRow> ParseReferenceTable(const std::string& text) {
    std::vector<ReferenceRow> rows;
    std::istringstream lines(text);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        ReferenceRow row;
        char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        std::istringstream fields(line);
        fields >> row.pickSize >> c1 >> row.guarantee >> c2 >> row.numbers >> c3 >> row.bestKnown >>
            c4 >> row.lowerBound;
        if (!fields || c1 != ',' || c2 != ',' || c3 != ',' || c4 != ',')
            throw std::runtime_error("unreadable reference row: " + line);
        rows.push_back(row);
    }
    return rows;
}

Directory ParseDirectory(const std::string& text) {
    Items items(text);
    Directory directory;
    directory.header = items.Number();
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

std::vector<std::vector<int>> ParsePattern(const std::string& text, int ticketCount, int pickSize) {
    Items items(text);
    std::vector<std::vector<int>> tickets(ticketCount, std::vector<int>(pickSize));
    for (std::vector<int>& ticket : tickets)
        for (int& index : ticket)
            index = items.Number();
    return tickets;
}

std::string TicketFault(const std::vector<std::vector<int>>& tickets, int size, int pickSize) {
    if (size < 1 || size > 50) return "the wheel size " + std::to_string(size) + " is not 1 to 50";
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const std::vector<int>& ticket = tickets[i];
        const std::string which = "ticket " + std::to_string(i + 1);
        if (static_cast<int>(ticket.size()) != pickSize) return which + " is not a full ticket";
        for (int index : ticket)
            if (index < 1 || index > size)
                return which + " names number " + std::to_string(index) + " of " +
                       std::to_string(size);
        std::vector<int> sorted = ticket;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return which + " repeats a number";
    }
    return "";
}

bool CoversEvery(const std::vector<std::vector<int>>& tickets, int size, int drawn) {
    const std::vector<Set> masks = Masks(tickets);
    bool all = true;
    ForEachDraw(size, drawn, [&](Set draw) {
        if (!all) return;
        all = std::any_of(masks.begin(), masks.end(),
                          [&](Set ticket) { return (ticket & draw) == draw; });
    });
    return all;
}

std::vector<int> GuaranteeTable(const std::vector<std::vector<int>>& tickets, int size,
                                int pickSize) {
    const std::vector<Set> masks = Masks(tickets);
    std::vector<int> table;
    for (int m = 0; m <= std::min(pickSize, size); ++m) {
        int least = m;
        ForEachDraw(size, m, [&](Set draw) {
            int best = 0;
            for (Set ticket : masks)
                best = std::max(best, std::popcount(ticket & draw));
            least = std::min(least, best);
        });
        table.push_back(least);
    }
    return table;
}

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

std::string GuaranteeLine(int size, const std::vector<int>& guaranteeTable) {
    const int t = Strength(guaranteeTable);
    std::string line = "Guarantee: " + std::to_string(t) + " if " + std::to_string(t) +
                       " of your " + std::to_string(size) + " are drawn";
    // Only the counts where the guarantee rises; the rest follow from them.
    for (int m = t + 1; m < static_cast<int>(guaranteeTable.size()); ++m) {
        if (guaranteeTable[m] == guaranteeTable[m - 1]) continue;
        std::string more = ", " + std::to_string(guaranteeTable[m]) + " if " + std::to_string(m);
        if (line.size() + more.size() > 78) break;
        line += more;
    }
    return line;
}

}  // namespace wheelcheck
