/*
 * Turns help sources into one binary image. CompileHelpTopic cuts a source into lines, CompileLine
 * decodes each through NextCharacter, takes out the braces and converts the rest to one byte per
 * character, and BuildHelpFile sets the finished topics behind a fixed index record. Every refusal
 * leaves as a HelpSourceError, so a caller gets a whole result or an exception.
 */
#include "HelpCompiler.h"

#include <cstdint>

#include "platform/terminal/CodePage437.h"

namespace {

constexpr int kPageLines = 22;
constexpr int kLineWidth = 76;
constexpr int kRecordSize = 80;
// Two bytes stand before the entries and each entry takes two: 2 + 2 * 39 = 80, so this has to
// change together with kRecordSize.
constexpr int kIndexEntries = 39;

[[noreturn]] void Refuse(std::string_view source, int line, const std::string& why) {
    throw HelpSourceError(std::string(source) + ":" + std::to_string(line) + ": " + why);
}

// The next character of UTF-8 text at i, moving i past it; -1 when the bytes
// there are no UTF-8.
long NextCharacter(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    long ch = 0;
    if (lead < 0x80) {
        ch = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07;
    } else {
        return -1;
    }
    // The last continuation byte is at i + extra; a sequence cut off by the end of the text is
    // caught here, before the loop would read past it.
    if (i + extra >= text.size() && extra > 0) return -1;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return -1;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        ch = (ch << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8 either.
    static constexpr long kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return -1;
    i += static_cast<std::size_t>(extra) + 1;
    return ch;
}

struct LineResult {
    std::string cp437;
    std::vector<std::string> marks;
};

LineResult CompileLine(std::string_view source, int lineNo, std::string_view text) {
    LineResult out;
    // npos means outside a mark. Being local to the line, it also keeps a mark from running over a
    // line end.
    std::size_t markStart = std::string_view::npos;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const long ch = NextCharacter(text, i);
        if (ch < 0) Refuse(source, lineNo, "not UTF-8 text");
        if (ch == '{') {
            if (markStart != std::string_view::npos) Refuse(source, lineNo, "a '{' inside a mark");
            markStart = i;
            continue;
        }
        if (ch == '}') {
            if (markStart == std::string_view::npos)
                Refuse(source, lineNo, "a '}' without its '{'");
            // The name's characters have already gone to the page like any others, so "{F1} help"
            // shows "F1 help" and yields the mark "F1", kept here as UTF-8.
            std::string name(text.substr(markStart, at - markStart));
            if (name.empty()) Refuse(source, lineNo, "an empty mark");
            out.marks.push_back(std::move(name));
            markStart = std::string_view::npos;
            continue;
        }
        // Code 0 stands for "no such character", so control characters are sent there without a
        // lookup.
        const unsigned char code =
            ch < 32 || ch == 127 ? 0 : cp437::FromUnicode(static_cast<char32_t>(ch));
        if (code == 0) {
            Refuse(source, lineNo,
                   "the character '" + std::string(text.substr(at, i - at)) +
                       "' is not in code page 437");
        }
        out.cp437 += static_cast<char>(code);
    }
    if (markStart != std::string_view::npos) Refuse(source, lineNo, "a '{' without its '}'");
    // Measured after conversion, so braces and the extra bytes of UTF-8 do not count towards the
    // width.
    if (static_cast<int>(out.cp437.size()) > kLineWidth) {
        Refuse(source, lineNo,
               "the line has " + std::to_string(out.cp437.size()) + " characters, a page " +
                   std::to_string(kLineWidth));
    }
    return out;
}

}  // namespace

CompiledTopic CompileHelpTopic(std::string_view sourceName, std::string_view utf8) {
    CompiledTopic topic;
    int lineNo = 0;
    while (!utf8.empty()) {
        ++lineNo;
        std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        // Without a line feed, end + 1 would wrap to 0 and remove nothing, hence the separate case
        // for the last line.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        // Sources written with carriage returns and line feeds read the same.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo > kPageLines) {
            Refuse(sourceName, lineNo, "a page holds " + std::to_string(kPageLines) + " lines");
        }
        LineResult compiled = CompileLine(sourceName, lineNo, line);
        topic.lines.push_back(std::move(compiled.cp437));
        for (std::string& m : compiled.marks)
            topic.marks.push_back(std::move(m));
    }
    return topic;
}

// Digits stop being read once the value reaches 1000, so a long number cannot overflow:
// "12345.txt" gives 1234.
int HelpSourceTopic(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    int topic = 0;
    std::size_t i = 0;
    while (i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9' && topic < 1000)
        topic = topic * 10 + (fileName[i++] - '0');
    return i == 0 ? 0 : topic;
}

std::string BuildHelpFile(const std::vector<CompiledTopic>& topics) {
    if (topics.size() > kIndexEntries) throw HelpSourceError("more topics than the index holds");
    std::string index(kRecordSize, '\0');
    std::string texts;
    for (std::size_t k = 0; k < topics.size(); ++k) {
        std::string text;
        for (const std::string& line : topics[k].lines)
            text += line + '\r';
        // A full page of 22 lines, 76 characters and a carriage return each, comes to 1694 bytes,
        // far below this limit.
        if (text.size() > 0x7FFF)
            throw HelpSourceError("a topic longer than its index entry holds");
        const auto length = static_cast<std::uint16_t>(text.size());
        // Low byte first: a length of 1694 (0x069E) for the first topic puts 9E in byte 2 and 06
        // in byte 3. Entries without a topic stay zero.
        index[2 + 2 * k] = static_cast<char>(length & 0xFF);
        index[3 + 2 * k] = static_cast<char>(length >> 8);
        texts += text;
    }
    return index + texts;
}
