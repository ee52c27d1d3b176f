/*
 * Turns the words after the program's name into a CommandLine value and supplies the help and
 * version texts. ParseCommandLine reads leading options first, then lets one command word decide
 * how the remaining words are stored, with ParseDraws taking over for draws. Words are kept as
 * typed: no date, number or file is checked here, only how many words there are. A word or count
 * that does not fit ends the parse through Refuse, and user text quoted in its message goes
 * through Printable first.
 */
#include "core/CommandLine.h"

#include <algorithm>

#ifndef VARNEK_VERSION
// A build that does not set the macro still compiles, and --version then prints "varnek unknown".
#define VARNEK_VERSION "unknown"
#endif

namespace {

// The length of the UTF-8 sequence of a printable character at text[i], 0
// when the bytes there are not one (C1 controls included: terminals act on them).
std::size_t PrintableSequence(std::string_view text, std::size_t i) {
    // Plain char may be signed, so without the cast bytes from 0x80 up could be negative and miss
    // every range below.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // Starts at 0xC2 because 0xC0 and 0xC1 could only lead overlong forms. Each branch keeps the
    // lead byte's payload bits and sets least to the smallest code that needs that length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to length - 1 bytes past i. A sequence cut off by
    // the end of the text counts as invalid.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), codes past the Unicode limit (F4 90
    // 80 80 gives 0x110000) and surrogates, none of which are valid UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code < 0xA0) return 0;  // C1 controls
    return length;
}

// Starts from a fresh CommandLine, so a folder or spool option read before the mistake is dropped.
CommandLine Refuse(const std::string& message) {
    CommandLine c;
    c.action = CommandAction::Error;
    c.error = message;
    return c;
}

// draws, draws add DATE N1 ... [+B ...], draws import FILE; at is the word after "draws".
CommandLine ParseDraws(CommandLine c, const std::vector<std::string>& args, std::size_t at) {
    c.action = CommandAction::Draws;
    // A bare "draws" keeps drawsVerb at its default, List.
    if (at == args.size()) return c;
    const std::string& verb = args[at];
    if (verb == "add") {
        c.drawsVerb = DrawsVerb::Add;
        c.numbers.assign(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
        // Two words are the least that can hold a date and one number; whether they are a date and
        // numbers is not tested here.
        if (c.numbers.size() < 2) return Refuse("draws add needs a date and the drawn numbers");
        return c;
    }
    if (verb == "import") {
        c.drawsVerb = DrawsVerb::Import;
        // Exactly one word must follow "import", which also makes args[at + 1] below a valid
        // index.
        if (at + 2 != args.size()) return Refuse("draws import needs one file");
        c.importFile = args[at + 1];
        return c;
    }
    return Refuse("unknown draws command " + Printable(verb) + " (see varnek --help)");
}

}  // namespace

// The backslash itself is not escaped, so escapes pass unchanged through a second call. The price
// is that a typed backslash followed by n looks the same as a real newline.
std::string Printable(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A valid sequence is copied whole. Otherwise only this one byte is escaped and decoding
        // starts again at the next, so C2 9B, a C1 control, comes out as \xC2\x9B.
        if (std::size_t length = c >= 0x80 ? PrintableSequence(text, i) : 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case 0x1B:
                out += "\\e";
                break;
            default:
                // High half first, then low: DEL, 0x7F, becomes \x7F.
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        ++i;
    }
    return out;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    std::size_t i = 0;
    bool optionsEnded = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Leaves i at the command word. An empty word or a lone "-" also stops here and is refused
        // below as an unknown command. Options after the command are not read by this loop, so
        // "--draws" can reach the check branch.
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") break;
        if (a == "--") {
            optionsEnded = true;
        } else if (a == "--help" || a == "-h") {
            // Returns at once, so later words are not examined: "--help --bogus" still shows the
            // help, while "--bogus --help" is refused.
            c.action = CommandAction::Help;
            return c;
        } else if (a == "--version") {
            c.action = CommandAction::Version;
            return c;
        } else if (a == "--spool") {
            c.spool = true;
        } else if (a == "-C" || a == "--directory") {
            if (i + 1 >= args.size()) return Refuse("option " + Printable(a) + " needs a folder");
            // Takes the next word even if it begins with "-". The reference a still names the
            // option itself after i moves, which the empty-folder test below relies on. A repeated
            // option replaces the earlier folder.
            c.folder = args[++i];
        } else if (a.starts_with("--directory=")) {
            // 12 is the length of "--directory=".
            c.folder = a.substr(12);
        } else if (a.starts_with("-C")) {
            // Reached only with text attached, as in "-Cdata", because the exact "-C" was matched
            // earlier in the chain.
            c.folder = a.substr(2);
        } else {
            return Refuse("unknown option " + Printable(a) + " (see varnek --help)");
        }
        // An empty folder name would quietly mean the current folder.
        if ((a.starts_with("-C") || a.starts_with("--directory")) && c.folder.empty())
            return Refuse("option " + Printable(a) + " needs a folder");
    }
    // No command word: the action stays Run, with any folder and spool option kept.
    if (i == args.size()) return c;

    if (args[i] == "draws") return ParseDraws(c, args, i + 1);
    if (args[i] == "odds") {
        if (i + 1 >= args.size()) return Refuse("odds needs a LOG file");
        if (i + 2 < args.size())
            return Refuse("odds takes one LOG file, not also " + Printable(args[i + 2]));
        c.action = CommandAction::Odds;
        c.logFile = args[i + 1];
        return c;
    }
    if (args[i] != "check")
        return Refuse("unknown command " + Printable(args[i]) + " (see varnek --help)");
    if (i + 1 >= args.size()) return Refuse("check needs a LOG file and the winning numbers");
    c.action = CommandAction::Check;
    c.logFile = args[i + 1];
    // Skips the command and the LOG name. The size test above keeps the start within args; with
    // just those two words the list is empty and is refused next.
    c.numbers.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 2, args.end());
    if (c.numbers.empty())
        return Refuse("check needs the winning numbers after " + Printable(c.logFile));
    // Found at any position, so mixing it with numbers is refused whichever comes first. Alone, it
    // is removed from numbers, which then stays empty while everyDraw is set.
    if (std::find(c.numbers.begin(), c.numbers.end(), "--draws") != c.numbers.end()) {
        if (c.numbers.size() > 1) return Refuse("check --draws takes no winning numbers");
        c.numbers.clear();
        c.everyDraw = true;
    }
    return c;
}

// Nothing ties this text to the parser, so a changed option, command or word count must be changed
// here too.
std::string UsageText() {
    return "Usage: varnek [--spool] [-C FOLDER]\n"
           "       varnek [-C FOLDER] check FILE.LOG N1 N2 ... [BONUS ...]\n"
           "       varnek [-C FOLDER] check FILE.LOG --draws\n"
           "       varnek [-C FOLDER] draws [add DATE N1 N2 ... [+B ...] | import FILE]\n"
           "       varnek [-C FOLDER] odds FILE.LOG\n"
           "\n"
           "A full-screen lottery ticket manager for the text terminal. Without a\n"
           "command it starts the full screen in the working folder, where it keeps\n"
           "VARNEK.SET and the LOG files.\n"
           "\n"
           "Options:\n"
           "  -C FOLDER, --directory=FOLDER\n"
           "                 work in FOLDER instead of the current folder\n"
           "  --spool        also hand every finished report to the print spooler\n"
           "                 (lp or lpr); VARNEK.PRN holds them either way\n"
           "  -h, --help     show this text and stop\n"
           "  --version      show the version and stop\n"
           "\n"
           "check FILE.LOG N1 N2 ... [BONUS ...]\n"
           "  Judges every ticket of FILE.LOG against the winning numbers, in the game\n"
           "  and win rule of the working folder's VARNEK.SET (Pick 6 of 1 to 49 when\n"
           "  there is none), as Check All does. Give the pick size's numbers, then\n"
           "  the bonus numbers when the win rule draws any. Prints one line per\n"
           "  winning ticket and the summary; writes no file.\n"
           "\n"
           "check FILE.LOG --draws\n"
           "  Judges the same tickets against every draw stored in the draws file of\n"
           "  the game (D6-49.TXT for Pick 6 of 1 to 49): one line per draw with a\n"
           "  winner, newest first, then the summary and the total of winning tickets.\n"
           "\n"
           "draws\n"
           "  Lists the stored draws of the game, newest first, one a line as the\n"
           "  draws file holds them: 2026-12-19,3,15,22,31,40,44,+7 (the date, the\n"
           "  drawn numbers in the order drawn, the bonus numbers marked +).\n"
           "draws add DATE N1 N2 ... [+B ...]\n"
           "  Stores a draw: the date (2026-12-19, 19-Dec-2026 or 19/12/2026), the\n"
           "  drawn numbers, then the bonus numbers marked +. A draw stored already\n"
           "  (same date and numbers) is not stored twice.\n"
           "draws import FILE\n"
           "  Reads a result file as lotteries publish it (a header line and columns\n"
           "  after the numbers allowed) and stores the draws that are new; reports\n"
           "  the draws found, the new ones and the lines refused, and why.\n"
           "\n"
           "odds FILE.LOG\n"
           "  Judges every ticket of FILE.LOG, in the game and win rule that check\n"
           "  uses, against every possible draw, bonus draws included, on every core.\n"
           "  Prints one figure a line: the possible draws, the draws with a winner\n"
           "  (1 in X), the draws whose best ticket matches each count, the guarantee\n"
           "  (the least best match) and the winning tickets per draw. Games too\n"
           "  large to count are judged on random draws until every share is within\n"
           "  0.1 percentage point; those lines say \"estimated\" and give their 95 %\n"
           "  margin. Writes no file.\n"
           "\n"
           "Exit status: 0 after QUIT, check found winners, odds found draws with a\n"
           "winner, or draws listed, stored or imported draws; 1 check found no\n"
           "winner, odds no draw with one, no draw is stored, the draw or every\n"
           "imported draw was stored already, or no terminal; 2 a bad option,\n"
           "folder, terminal type, number, date, LOG or draws file, a file that\n"
           "cannot be read or written, or output that cannot be written.\n"
           "\n"
           "Environment: VARNEK_DATA names a folder searched for VARNEK.HLP and the\n"
           "wheel files after the working folder, before the installed ones.\n";
}

// The std::string at the front makes + join text; two string literals cannot be added.
std::string VersionText() {
    return std::string("varnek ") + VARNEK_VERSION +
           "\n"
           "Released under the MIT License; see the LICENSE file.\n";
}
