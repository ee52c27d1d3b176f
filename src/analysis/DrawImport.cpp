/*
 * Turns the text of a published result file into draws and adds the new ones to a history. Blocks
 * of bytes pass through DrawScan, which cuts them into lines, splits a line into fields, finds the
 * date and takes the numbers after it, or counts a reason for refusing the line. A date such as
 * 05/06/2026 can be read two ways, so the draws wait in the scan until the last line has been
 * seen; then the dates of the file vote on the day-month order. The calls must therefore run Feed,
 * Finish, Resolve, and only then AddDraws.
 */
#include "analysis/DrawImport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field as a spreadsheet writes it: blanks and quotes around it dropped.
std::string_view Unquote(std::string_view s) {
    s = TrimBlanks(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = TrimBlanks(s.substr(1, s.size() - 2));
    return s;
}

// The digit limit keeps the sum well inside an int: callers here pass 2, 3 or 4. Signs, blanks and
// an empty field fail, and on failure value may hold the digits read before the bad one.
bool ParseDigits(std::string_view s, std::size_t maxDigits, int& value) {
    if (s.empty() || s.size() > maxDigits) return false;
    value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

int MonthOfName(std::string_view s) {
    static constexpr std::array<const char*, 12> kNames{
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    // At least three letters, because "ju" or "ma" would fit two months; with three, the first
    // match is the only one.
    if (s.size() < 3) return 0;
    std::string lower;
    for (char c : s)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = kNames[static_cast<std::size_t>(m)];
        // "Dec", "Sept" or "December".
        if (lower.size() <= name.size() && name.substr(0, lower.size()) == lower) return m + 1;
    }
    return 0;
}

// A date read from a field; a numeric day-month date waits for the file's order.
struct FieldDate {
    DrawDate date;  // ISO and month-name dates
    bool undecided = false;
    int first = 0, second = 0;  // undecided: a/b/year
};

// Recognizes the form only: 2026-02-30 passes here, and the callers test the result with
// IsRealDate. A numeric date like 19/12/2026 comes back undecided, with first 19, second 12 and
// only the year set.
std::optional<FieldDate> ParseDate(std::string_view s) {
    // Split into three parts on one kind of separator.
    char sep = 0;
    for (char c : s)
        if (c == '-' || c == '/' || c == '.') {
            sep = c;
            break;
        }
    if (sep == 0) return std::nullopt;
    std::array<std::string_view, 3> part;
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        // The third part takes all that is left, so a fourth part shows up as a separator inside
        // it and is turned down below.
        const std::size_t end = k < 2 ? s.find(sep, at) : s.size();
        if (end == std::string_view::npos) return std::nullopt;
        part[static_cast<std::size_t>(k)] = s.substr(at, end - at);
        at = end + 1;
    }
    if (part[2].find(sep) != std::string_view::npos) return std::nullopt;
    FieldDate d;
    int a = 0, b = 0, c = 0;
    if (ParseDigits(part[0], 4, a) && part[0].size() == 4 && sep == '-') {
        // 2026-12-19
        if (!ParseDigits(part[1], 2, b) || !ParseDigits(part[2], 2, c)) return std::nullopt;
        d.date = {a, b, c};
        return d;
    }
    if (!ParseDigits(part[0], 2, a) || !ParseDigits(part[2], 4, c) || part[2].size() != 4)
        return std::nullopt;
    if (const int month = MonthOfName(part[1]); month != 0) {
        // 19-Dec-2026
        d.date = {c, month, a};
        return d;
    }
    if (!ParseDigits(part[1], 2, b)) return std::nullopt;
    d.undecided = true;
    d.first = a;
    d.second = b;
    d.date.year = c;
    return d;
}

// A drawn or bonus number as a column holds it: digits, perhaps marked "+".
bool ParseNumberField(std::string_view s, int& value, bool& marked) {
    marked = !s.empty() && s.front() == '+';
    if (marked) s.remove_prefix(1);
    return ParseDigits(s, 3, value);
}

// An accepted line, kept with its number so that Resolve can still refuse it once the order of the
// file is known. While undecided is set, draw.date holds just the year.
struct Pending {
    Draw draw;
    long line = 0;
    bool undecided = false;
    int first = 0, second = 0;
};

class DrawScan {
public:
    explicit DrawScan(const ImportRules& rules) : rules_(rules) {}

    // Takes the text in blocks cut anywhere: line_ and afterCr_ carry an unfinished line, or a CR
    // at the end of a block, into the next call.
    void Feed(const char* bytes, std::size_t size) {
        const char* b = bytes;
        const char* const end = bytes + size;
        while (b < end) {
            if (afterCr_ && *b == '\n') ++b;  // the LF of a CR LF
            afterCr_ = false;
            // The line runs to the next CR or LF.
            const char* stop = b;
            while (stop < end && *stop != '\r' && *stop != '\n')
                ++stop;
            // line_ never grows past kMaxImportLineBytes; the rest of a longer line is skipped and
            // only flagged, so a file without line ends can't fill the memory.
            const std::size_t room = kMaxImportLineBytes - line_.size();
            const auto length = static_cast<std::size_t>(stop - b);
            line_.append(b, std::min(length, room));
            if (length > room) tooLong_ = true;
            if (stop == end) break;
            afterCr_ = *stop == '\r';
            b = stop + 1;
            EndLine();
        }
    }

    void Finish() {
        if (!line_.empty() || tooLong_) EndLine();
    }

    void Resolve(DrawImportResult& r, std::vector<Draw>& draws) {
        r.linesRead = lineNo_;
        // Equal votes, none included, leave the choice to the locale. Two lines like 19/12/2026
        // against one like 12/19/2026 give 2 to 1, and the whole file is read day first.
        r.orderFromValues = dayVotes_ != monthVotes_;
        r.order = !r.orderFromValues        ? rules_.localeOrder
                  : dayVotes_ > monthVotes_ ? DateOrder::DayFirst
                                            : DateOrder::MonthFirst;
        for (Pending& p : pending_) {
            if (p.undecided) {
                ++r.dayMonthDates;
                const bool dayFirst = r.order == DateOrder::DayFirst;
                p.draw.date.day = dayFirst ? p.first : p.second;
                p.draw.date.month = dayFirst ? p.second : p.first;
                // TakeLine kept the date because at least one order makes it real. With day first,
                // 12/19/2026 becomes day 12 of month 19, which is not real, while the swapped date
                // is, so it counts as OrderMismatch.
                if (!IsRealDate(p.draw.date)) {
                    DrawDate other = p.draw.date;
                    std::swap(other.day, other.month);
                    Refuse(IsRealDate(other) ? Refusal::OrderMismatch : Refusal::NotARealDate,
                           p.line);
                    continue;
                }
            }
            draws.push_back(p.draw);
        }
        r.found = static_cast<int>(draws.size());
        // counts_ is indexed by the value of Refusal, so the list comes out in the order of the
        // enum; kRefusalKinds must match the number of its values.
        for (int k = 0; k < kRefusalKinds; ++k)
            if (counts_[static_cast<std::size_t>(k)].lines > 0) {
                r.refusals.push_back(counts_[static_cast<std::size_t>(k)]);
                r.refusedLines += counts_[static_cast<std::size_t>(k)].lines;
            }
    }

private:
    void Refuse(Refusal why, long line) {
        RefusalCount& c = counts_[static_cast<std::size_t>(why)];
        c.reason = why;
        if (c.lines++ == 0) c.firstLine = line;
    }

    void EndLine() {
        ++lineNo_;
        std::string_view text = line_;
        // A byte order mark before the first line is not part of it.
        if (lineNo_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (tooLong_)
            Refuse(Refusal::TooLong, lineNo_);
        else
            TakeLine(text);
        // text and the fields cut from it point into line_, so it is cleared only after TakeLine
        // is done.
        line_.clear();
        tooLong_ = false;
    }

    void TakeLine(std::string_view text) {
        if (TrimBlanks(text).empty()) return;
        const bool firstText = !seenText_;
        seenText_ = true;
        for (char c : text)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
                Refuse(Refusal::NotText, lineNo_);
                return;
            }
        // Columns split by commas, semicolons or tabs; else by blanks.
        std::vector<std::string_view>& fields = fields_;
        fields.clear();
        const bool blanks = text.find_first_of(",;\t") == std::string_view::npos;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = blanks ? text.find(' ', at) : text.find_first_of(",;\t", at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view field = Unquote(text.substr(at, end - at));
            // Runs of blanks make empty fields that mean nothing, but between commas an empty
            // field is a column and keeps its place.
            if (!blanks || !field.empty()) fields.push_back(field);
            at = end + 1;
        }

        std::size_t f = 0;
        std::optional<FieldDate> date;
        // The increment still runs after the match, so f ends on the field after the date. Columns
        // before the date, such as a draw number, are skipped.
        for (; f < fields.size() && !date; ++f)
            date = ParseDate(fields[f]);
        if (!date) {
            // The first line of text without a date is the header.
            if (!firstText) Refuse(Refusal::NoDate, lineNo_);
            return;
        }

        Pending p;
        p.line = lineNo_;
        p.undecided = date->undecided;
        p.first = date->first;
        p.second = date->second;
        p.draw.date = date->date;
        if (!p.undecided && !IsRealDate(p.draw.date)) {
            Refuse(Refusal::NotARealDate, lineNo_);
            return;
        }
        // Refuses now what neither order can make real, such as 31/31/2026; the rest waits for
        // Resolve.
        if (p.undecided) {
            const DrawDate dayFirst{p.draw.date.year, p.second, p.first};
            const DrawDate monthFirst{p.draw.date.year, p.first, p.second};
            if (!IsRealDate(dayFirst) && !IsRealDate(monthFirst)) {
                Refuse(Refusal::NotARealDate, lineNo_);
                return;
            }
        }

        const GameDefinition& g = rules_.game;
        Draw& d = p.draw;
        // A field marked "+" is a bonus number, so it ends the drawn ones early, as does a field
        // that is not a number.
        for (; f < fields.size() && d.drawnCount < g.pickSize; ++f) {
            int value = 0;
            bool marked = false;
            if (!ParseNumberField(fields[f], value, marked) || marked) break;
            d.drawn[static_cast<std::size_t>(d.drawnCount++)] = value;
        }
        if (d.drawnCount < g.pickSize) {
            Refuse(Refusal::TooFewNumbers, lineNo_);
            return;
        }
        const int bonusWanted = std::clamp(rules_.bonusCount, 0, kMaxDrawBonus);
        // Missing bonus numbers do not refuse the line: with two wanted and "7,Set A" next, one is
        // taken and the line stands. The "+" mark is not required here.
        for (; f < fields.size() && d.bonusCount < bonusWanted; ++f) {
            int value = 0;
            bool marked = false;
            if (!ParseNumberField(fields[f], value, marked)) break;
            d.bonus[static_cast<std::size_t>(d.bonusCount++)] = value;
        }

        // The date is checked for the order once the file is read.
        DrawDate saved = d.date;
        // DrawFault tests the date too, so an undecided one is set to 1 January of its year for
        // the call and then put back.
        if (p.undecided) d.date = {saved.year, 1, 1};
        const std::string fault = DrawFault(g, d);
        d.date = saved;
        // The kind of fault is told from the wording: DrawFault's messages for repeats hold
        // "twice". Changing that text there would count repeats as OutsideGame.
        if (!fault.empty()) {
            Refuse(
                fault.find("twice") != std::string::npos ? Refusal::Repeated : Refusal::OutsideGame,
                lineNo_);
            return;
        }
        if (static_cast<int>(pending_.size()) >= kMaxDraws) {
            Refuse(Refusal::TooManyDraws, lineNo_);
            return;
        }
        // Only lines that hold a valid draw vote. 19/12 votes for the day first, 12/19 for the
        // month first, and 05/06 for neither.
        if (p.undecided) {
            // A value above 12 can only be the day.
            if (p.first > 12 && p.second <= 12) ++dayVotes_;
            if (p.second > 12 && p.first <= 12) ++monthVotes_;
        }
        pending_.push_back(p);
    }

    const ImportRules& rules_;
    std::string line_;
    bool tooLong_ = false;
    bool afterCr_ = false;
    bool seenText_ = false;
    long lineNo_ = 0;
    long dayVotes_ = 0, monthVotes_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::string_view> fields_;
    std::array<RefusalCount, kRefusalKinds> counts_{};
};

}  // namespace

DateOrder LocaleDateOrder() {
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return DateOrderOfLocale(value);
    }
    return DateOrderOfLocale("C");
}

DateOrder DateOrderOfLocale(std::string_view name) {
    if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C."))
        return DateOrder::MonthFirst;
    // The encoding and modifier are cut off: "en_US.UTF-8" is compared as "en_US". For a name
    // without them cut is npos and the name stays whole.
    const std::size_t cut = name.find_first_of(".@");
    const std::string_view base = name.substr(0, cut);
    for (std::string_view us : {"_US", "_PH"})
        if (base.ends_with(us)) return DateOrder::MonthFirst;
    return DateOrder::DayFirst;
}

bool ParseDrawDate(std::string_view text, DateOrder order, DrawDate& date) {
    const std::optional<FieldDate> d = ParseDate(Unquote(text));
    if (!d) return false;
    date = d->date;
    if (d->undecided) {
        bool dayFirst = order == DateOrder::DayFirst;
        // 19/12/2026 is read day first whatever order was given. With both values above 12 no
        // order helps, and IsRealDate fails below.
        if (d->first > 12) dayFirst = true;
        if (d->second > 12) dayFirst = false;
        date.day = dayFirst ? d->first : d->second;
        date.month = dayFirst ? d->second : d->first;
    }
    return IsRealDate(date);
}

std::string RefusalText(Refusal reason) {
    switch (reason) {
        case Refusal::NotText:
            return "not a line of text";
        case Refusal::TooLong:
            return "longer than " + std::to_string(kMaxImportLineBytes) + " characters";
        case Refusal::NoDate:
            return "no date";
        case Refusal::NotARealDate:
            return "not a real date";
        case Refusal::OrderMismatch:
            return "a date in the other day-month order";
        case Refusal::TooFewNumbers:
            return "too few numbers";
        case Refusal::OutsideGame:
            return "a number outside the game";
        case Refusal::Repeated:
            return "a number drawn twice";
        case Refusal::TooManyDraws:
            return "past " + std::to_string(kMaxDraws) + " draws in one file";
        case Refusal::NoRoom:
            return "no room: the history holds " + std::to_string(kMaxDraws) + " draws";
    }
    return {};
}

DrawImportResult ImportDraws(const BlockSource& read, const ImportRules& rules, DrawsFile& into) {
    DrawImportResult r;
    DrawScan scan(rules);
    const auto block = std::make_unique<char[]>(64 * 1024);
    std::size_t total = 0;
    try {
        for (;;) {
            const std::size_t n = read(block.get(), 64 * 1024);
            if (n == 0) break;
            // total is below the cap at the start of each pass, so the subtraction can't wrap
            // around.
            const std::size_t take = std::min(n, kMaxImportBytes - total);
            scan.Feed(block.get(), take);
            total += take;
            if (total >= kMaxImportBytes) {
                // One byte more tells a file of exactly the cap from a longer one.
                char more = 0;
                r.cutShort = take < n || read(&more, 1) > 0;
                break;
            }
        }
    } catch (const Failure& f) {
        // A Failure without a number is given one, since readFailure 0 means the reading
        // succeeded.
        r.readFailure = f.number != 0 ? f.number : failure::kDeviceIo;
    }
    // Runs after a failure too, so the result still tells what was read up to there, but AddDraws
    // is not reached and the history stays as it was.
    scan.Finish();
    std::vector<Draw> draws;
    scan.Resolve(r, draws);
    if (r.readFailure != 0) return r;
    const DrawsAdded added = AddDraws(into, draws);
    r.added = added.added;
    r.alreadyStored = added.alreadyStored;
    if (added.refused > 0) {
        // No room left in the history for these.
        auto room = std::find_if(r.refusals.begin(), r.refusals.end(),
                                 [](const RefusalCount& c) { return c.reason == Refusal::NoRoom; });
        // The scan itself never counts NoRoom. The entry made here has firstLine 0, as the draws
        // no longer carry their line numbers.
        if (room == r.refusals.end())
            room = r.refusals.insert(r.refusals.end(), {Refusal::NoRoom, 0, 0});
        room->lines += added.refused;
        r.refusedLines += added.refused;
    }
    return r;
}

DrawImportResult ImportDrawFile(FileSystem& files, const std::string& name,
                                const ImportRules& rules, DrawsFile& into) {
    std::optional<FileBlocks> file;
    try {
        file.emplace(files, name);
    } catch (const Failure& f) {
        DrawImportResult r;
        r.readFailure = f.number != 0 ? f.number : failure::kFileNotFound;
        return r;
    }
    return ImportDraws([&file](char* b, std::size_t n) { return file->Read(b, n); }, rules, into);
}
