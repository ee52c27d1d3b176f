/*
 * Each command here reads the settings, loads the stored draws, works on that copy in memory and
 * writes the file only when a draw was added. Results come back as one outcome: report text, an
 * error text and a status. ReadGame has to run first, because the game it loads decides which
 * draws file is read. A Failure thrown while loading or saving is caught here and turned into an
 * error text. The error text can also hold a mere note about unreadable lines, so callers judge
 * success by the status and not by an empty error.
 */
#include "analysis/DrawsCommand.h"

#include "analysis/CheckTickets.h"
#include "analysis/Draws.h"
#include "core/Program.h"
#include "core/Settings.h"

namespace {

DrawCheckOutcome Bad(const std::string& message) {
    DrawCheckOutcome o;
    o.error = message;
    return o;
}

// The game and win rule of VARNEK.SET; an empty text when they could be read.
std::string ReadGame(Program& p) {
    LoadSettings(p);
    if (p.settings.settingsFileState == SettingsFileState::Unreadable)
        return std::string(kSettingsFileName) +
               " cannot be read; start varnek here to set up the game";
    // The win rule is loaded only after the settings proved readable, since it is of no use
    // without a game.
    LoadWinRule(p);
    return {};
}

std::string FailureMessage(const Failure& f, const std::string& what) {
    return "cannot " + what + " " + f.fileName + ": " + FailureWords(f.number);
}

std::string UnreadableNote(const DrawsFile& f) {
    if (f.unreadableCount == 0) return {};
    return f.fileName + ": " + std::to_string(f.unreadableCount) +
           (f.unreadableCount == 1 ? " line cannot be read; it is kept as it stands"
                                   : " lines cannot be read; they are kept as they stand");
}

// Only exactly 1 is singular: 0 gives "0 lines", 1 gives "1 line".
std::string Plural(long n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// The folder's game and its stored draws; false, with what to report, when
// either cannot be read.
bool ReadStoredDraws(Program& p, DrawsFile& f, DrawCheckOutcome& failed) {
    if (std::string why = ReadGame(p); !why.empty()) {
        failed = Bad(why);
        return false;
    }
    try {
        f = LoadDrawsFile(p.os.files, p.game());
    } catch (const Failure& e) {
        failed = Bad(FailureMessage(e, "read"));
        return false;
    }
    return true;
}

}  // namespace

DrawCheckOutcome ListStoredDraws(Program& p) {
    DrawsFile f;
    DrawCheckOutcome failed;
    if (!ReadStoredDraws(p, f, failed)) return failed;
    DrawCheckOutcome o;
    // The indexes point into all lines of the file, unreadable ones included, so they must not be
    // used to count draws.
    for (int i : DrawsNewestFirst(f))
        o.report += DrawLine(f.lines[static_cast<std::size_t>(i)].draw) + "\n";
    o.error = UnreadableNote(f);
    o.status = f.drawCount > 0 ? 0 : 1;
    return o;
}

DrawCheckOutcome AddStoredDraw(Program& p, const std::vector<std::string>& words,
                               DateOrder localeOrder) {
    if (std::string why = ReadGame(p); !why.empty()) return Bad(why);
    if (words.empty()) return Bad("draws add needs a date and the drawn numbers");
    Draw d;
    if (!ParseDrawDate(words[0], localeOrder, d.date))
        return Bad("\"" + words[0] + "\" is not a date (2026-12-19, 19-Dec-2026 or 19/12/2026)");
    for (std::size_t k = 1; k < words.size(); ++k) {
        std::string text = words[k];
        // "+7" becomes bonus number 7. A lone "+" is empty once the sign is removed and is refused
        // below, as are signs such as "-3".
        const bool bonus = !text.empty() && text[0] == '+';
        if (bonus) text.erase(0, 1);
        // At most three digits get through, so std::stoi can neither throw nor overflow. Whether
        // the number fits the game is left to AddDraw.
        if (text.empty() || text.size() > 3 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            return Bad("\"" + words[k] + "\" is not a number");
        if (bonus) {
            // The count is checked before the write, because bonus is a fixed array of
            // kMaxDrawBonus places; drawn is guarded the same way with kMaxPick.
            if (d.bonusCount == kMaxDrawBonus) return Bad("a draw has at most 2 bonus numbers");
            d.bonus[static_cast<std::size_t>(d.bonusCount++)] = std::stoi(text);
        } else {
            if (d.bonusCount > 0)
                return Bad(words[k] + " follows a bonus number; give the drawn numbers first");
            if (d.drawnCount == kMaxPick) return Bad("too many drawn numbers");
            d.drawn[static_cast<std::size_t>(d.drawnCount++)] = std::stoi(text);
        }
    }
    // Declared outside the try so that the handler can tell the steps apart: the name stays empty
    // until loading has returned, so an empty name means the read failed and a filled one means
    // the write did.
    DrawsFile f;
    try {
        f = LoadDrawsFile(p.os.files, p.game());
        const AddResult added = AddDraw(f, d);
        if (added.outcome == AddOutcome::Refused) {
            // The game's pick size and range go into the message, so the user sees what the draw
            // was held against.
            std::string game = "Pick " + std::to_string(p.game().pickSize) + " of " +
                               std::to_string(p.game().smallestNumber) + " to " +
                               std::to_string(p.game().largestNumber);
            return Bad(DrawLine(d) + ": " + added.why + " (" + game + ")");
        }
        DrawCheckOutcome o;
        o.error = UnreadableNote(f);
        // A draw already in the history returns before the save, so the file is not rewritten.
        if (added.outcome == AddOutcome::AlreadyStored) {
            o.report = "Already stored: " + DrawLine(d) + "\n";
            o.status = 1;
            return o;
        }
        SaveDrawsFile(p.os.files, f);
        o.report = "Stored " + DrawLine(d) + " in " + f.fileName + "\n";
        o.status = 0;
        return o;
    } catch (const Failure& e) {
        return Bad(FailureMessage(e, f.fileName.empty() ? "read" : "write"));
    }
}

std::string ImportReport(const DrawImportResult& r) {
    std::string out = "Draws found: " + std::to_string(r.found) + "\n";
    out += "New draws: " + std::to_string(r.added) + "\n";
    if (r.alreadyStored > 0) out += "Stored already: " + std::to_string(r.alreadyStored) + "\n";
    out += "Lines refused: " + std::to_string(r.refusedLines) + "\n";
    // Each reason gets an indented line with its count. The first line number is added only when
    // it is above 0.
    for (const RefusalCount& c : r.refusals) {
        out += "  " + RefusalText(c.reason) + ": " + Plural(c.lines, "line");
        if (c.firstLine > 0) out += " (first line " + std::to_string(c.firstLine) + ")";
        out += "\n";
    }
    // Shown only when some dates needed a day and month order, so the user can notice a wrong
    // reading of, say, 03/04/2026.
    if (r.dayMonthDates > 0)
        out += std::string("Dates read ") +
               (r.order == DateOrder::DayFirst ? "day first" : "month first") +
               (r.orderFromValues ? ", as the file's dates show" : ", as the locale writes them") +
               "\n";
    if (r.cutShort)
        out +=
            "Only the first " + std::to_string(kMaxImportBytes / (1024 * 1024)) + " MB were read\n";
    return out;
}

DrawCheckOutcome ImportStoredDraws(Program& p, const std::string& fileName, const BlockSource& read,
                                   DateOrder localeOrder) {
    DrawsFile f;
    DrawCheckOutcome failed;
    if (!ReadStoredDraws(p, f, failed)) return failed;
    const ImportRules rules{p.game(), p.win.bonusCount, localeOrder};
    // New draws go into f, which is only this function's copy. Returning on a read failure
    // therefore drops whatever was added before it, which is what makes "nothing was stored" true.
    const DrawImportResult r = ImportDraws(read, rules, f);
    if (r.readFailure != 0)
        return Bad("cannot read " + fileName + ": " + FailureWords(r.readFailure) +
                   "; nothing was stored");
    DrawCheckOutcome o;
    // Without a new draw the file is left untouched, and the report still tells what was found and
    // refused.
    if (r.added > 0) {
        try {
            SaveDrawsFile(p.os.files, f);
        } catch (const Failure& e) {
            return Bad(FailureMessage(e, "write"));
        }
    }
    o.report = ImportReport(r);
    o.error = UnreadableNote(f);
    o.status = r.added > 0 ? 0 : 1;
    return o;
}
