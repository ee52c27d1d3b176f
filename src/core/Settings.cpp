#include "core/Settings.h"

#include <optional>

#include "core/Failures.h"
#include "core/Program.h"
#include "core/TitleScreen.h"
#include "kit/ColorScheme.h"
#include "kit/FileLookup.h"
#include "kit/Keys.h"
#include "kit/Screen.h"

Settings::Settings() {
    for (int pick = 3; pick <= 7; ++pick) {
        winRules[pick] = DefaultWinRule(pick);
        savedWinRules[pick] = winRules[pick];
    }
}

std::string DefaultWinRule(int pickSize) {
    return pickSize <= 4 ? "2022" : "3033";
}

bool IsUnsortedGame(const GameDefinition& game) {
    return game.largestNumber <= 15;
}

void UpdateGameTexts(Settings& s) {
    s.pickText = std::to_string(s.game.pickSize);
    s.largestText = std::to_string(s.game.largestNumber);
}

namespace {

// A settings line longer than this is not a settings file.
constexpr size_t kMaxSettingsLine = 255;
// Eight such lines with their line ends: all of the file that is ever read.
constexpr size_t kMaxSettingsBytes = 8 * (kMaxSettingsLine + 2);

// Reads VARNEK.SET one line at a time, as a text file is read item by item.
class SettingsReader {
public:
    explicit SettingsReader(std::string bytes) : bytes_(std::move(bytes)) {}

    // The item of the next line: leading blanks skipped, up to a comma or the
    // line end; a leading double quote runs to the next double quote.
    std::string NextItem() {
        if (pos_ >= bytes_.size()) Fail(failure::kPastEndOfFile);
        size_t end = bytes_.find('\n', pos_);
        if (end == std::string::npos) end = bytes_.size();
        size_t length = end - pos_;
        if (length > 0 && bytes_[end - 1] == '\r') --length;
        if (length > kMaxSettingsLine) Fail(failure::kBadRecordLength);
        std::string line = bytes_.substr(pos_, length);
        pos_ = end + 1;
        // A control byte (a crash often leaves NUL padding) spoils its own
        // item only: it reads as empty and takes its default.
        for (unsigned char c : line)
            if (c < 32) return "";
        return ItemOf(line);
    }

private:
    static std::string ItemOf(const std::string& line) {
        size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) return "";
        if (line[start] == '"') {
            size_t close = line.find('"', start + 1);
            return line.substr(start + 1,
                               close == std::string::npos ? std::string::npos : close - start - 1);
        }
        size_t comma = line.find(',', start);
        return line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    }

    [[noreturn]] static void Fail(int number) { throw Failure{number, kSettingsFileName}; }

    std::string bytes_;
    size_t pos_ = 0;
};

// The value of the leading digits of a slice of a line, by 1-based position;
// 0 when the slice starts with anything else or lies past the end.
int DigitsAt(const std::string& line, size_t position, size_t count) {
    int value = 0;
    for (size_t i = position - 1; i < position - 1 + count && i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') break;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

void ReadSettingsFile(Program& p) {
    Settings& s = p.settings;
    SettingsReader reader(p.os.files.ReadFile(kSettingsFileName, kMaxSettingsBytes));
    for (int line = 1; line <= 3; ++line)
        s.savedLines[line] = reader.NextItem();
    for (int pick = 3; pick <= 7; ++pick)
        s.savedWinRules[pick] = reader.NextItem();

    s.logBaseName = s.savedLines[1];
    const std::string& gameLine = s.savedLines[2];
    s.game.pickSize = DigitsAt(gameLine, 1, 1);
    s.game.smallestNumber = DigitsAt(gameLine, 3, 1);
    s.game.largestNumber = DigitsAt(gameLine, 5, 2);
    const std::string& optionsLine = s.savedLines[3];
    p.kit.scheme.colorDisplay = DigitsAt(optionsLine, 1, 1);
    s.soundOn = DigitsAt(optionsLine, 2, 1);
    s.printerType = DigitsAt(optionsLine, 3, 1);
}

}  // namespace

void LoadSettings(Program& p) {
    Settings& s = p.settings;
    // What the file does not give stays empty and is made valid below.
    s.logBaseName.clear();
    s.game = GameDefinition{0, 0, 0};
    s.printerType = 0;
    s.savedLines = {};

    // Start in monochrome; a colour choice toggles once more further down.
    p.kit.scheme.colorDisplay = 1;
    ToggleColorScheme(p.kit);

    FileInfo info{};
    bool readable = true;
    // A folder that cannot be listed gives no answer, not a missing file: the
    // file may be there and must not get the first run's settings written
    // over it, so the failed lookup is a failed read.
    std::optional<Failure> lookupFailed;
    try {
        GetFileInfo(p.kit, kSettingsFileName, info);
    } catch (const Failure& f) {
        lookupFailed = f;
    }
    if (lookupFailed || info[0] != 0) {
        s.settingsFileState = SettingsFileState::Found;
        try {
            if (lookupFailed) throw *lookupFailed;
            ReadSettingsFile(p);
        } catch (const Failure& f) {
            // A short or damaged file shows nothing; another failure shows its
            // message. Either way the file counts as unreadable and everything
            // it should have given takes its default.
            HandleFailure(p, f);
            s.settingsFileState = SettingsFileState::Unreadable;
            s.logBaseName.clear();
            s.game = GameDefinition{0, 0, 0};
            s.printerType = 0;
            readable = false;
        }
    } else {
        s.settingsFileState = SettingsFileState::Missing;
        const int kind = DetectDisplay(p.kit);
        p.kit.scheme.colorDisplay = (kind == 5 || kind == 7) ? 1 : 0;
        s.soundOn = 0;
    }

    if (readable) {
        LoadCustomGlyphs(p);
        if (p.kit.scheme.colorDisplay != 0) {
            p.kit.scheme.colorDisplay = 0;
            ToggleColorScheme(p.kit);
        }
    }

    ValidateSettings(p);
    for (int pick = 3; pick <= 7; ++pick)
        if (s.settingsFileState != SettingsFileState::Found ||
            !IsUsableWinRule(s.savedWinRules[pick], pick))
            s.savedWinRules[pick] = DefaultWinRule(pick);
    s.winRules = s.savedWinRules;
}

bool IsUsableBaseName(const std::string& name) {
    if (name.empty() || name.size() > 6) return false;
    // A wildcard or a folder separator would make the LOG file name find one
    // file and open another; a comma, a quote or a blank would not read back
    // as it was written.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '*' || c == '?' || c == '/' || c == '\\' || c == ',' ||
            c == '"' || c == ' ')
            return false;
    return true;
}

bool IsUsableWinRule(const std::string& rule, int pickSize) {
    // The digits that carry meaning must be answers DEFINE A WIN could give:
    // a rule of 0 matches would make every ticket a winner.
    auto digit = [&rule](size_t i) {
        return i < rule.size() && rule[i] >= '0' && rule[i] <= '9' ? rule[i] - '0' : -1;
    };
    // A comma (from a quoted item) would end the item when it is read back.
    if (rule.find(',') != std::string::npos) return false;
    const int matches = digit(0), bonus = digit(1);
    if (matches < 1 || matches > pickSize || bonus < 0 || bonus > 2) return false;
    const int withOne = digit(2), withTwo = digit(3);
    if (bonus >= 1 && (withOne < 1 || withOne > pickSize)) return false;
    if (bonus == 2 && (withTwo < 1 || withTwo > pickSize)) return false;
    return true;
}

void ValidateSettings(Program& p) {
    Settings& s = p.settings;
    if (!IsUsableBaseName(s.logBaseName)) s.logBaseName = "TIX";
    GameDefinition& g = s.game;
    if (g.pickSize < 3 || g.pickSize > 7 || g.smallestNumber < 0 || g.smallestNumber > 1 ||
        g.largestNumber < 9 || g.largestNumber > 99)
        g = GameDefinition{6, 1, 49};
    UpdateGameTexts(s);
    if (s.printerType != 1 && s.printerType != 2) s.printerType = 1;
}

void SaveSettings(Program& p) {
    Settings& s = p.settings;
    const std::array<std::string, 4> lines{"", s.logBaseName, FormatGameLine(p),
                                           FormatOptionsLine(p)};

    ClearBlock(p.kit, 19, 15, 22, 65, p.kit.scheme.windowAttr);
    SetColor(p.kit, p.kit.scheme.textFg + 16, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 20, "Saving SETUP");

    std::string bytes;
    for (int line = 1; line <= 3; ++line)
        bytes += lines[line] + "\r\n";
    for (int pick = 3; pick <= 7; ++pick)
        bytes += s.winRules[pick] + "\r\n";
    try {
        p.os.files.WriteFile(kSettingsFileName, bytes);
    } catch (const Failure&) {
        s.saveFailed = true;
        throw;
    }

    // Only a file that was really written counts as saved, so a failed write
    // still shows the setup as changed.
    s.savedLines = lines;
    for (int pick = 3; pick <= 7; ++pick)
        s.savedWinRules[pick] = s.winRules[pick];
    s.settingsFileState = SettingsFileState::Found;
}

std::string FormatGameLine(const Program& p) {
    const Settings& s = p.settings;
    return s.pickText + " " + Digits(s.game.smallestNumber) + " " + Digits(s.game.largestNumber);
}

std::string FormatOptionsLine(const Program& p) {
    return Digits(p.kit.scheme.colorDisplay) + Digits(p.settings.soundOn) +
           Digits(p.settings.printerType);
}

void ShowSaveThroughSetupNote(Program& p, int row, const std::string& what, int noteFg,
                              int promptFg) {
    SetColor(p.kit, noteFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, row, "Note: To permantely save " + what);
    PrintCentered(p.kit, row + 1, "you must use SETUP and answer \"Yes to Save\"");
    SetColor(p.kit, promptFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, row + 3, p.kit.continuePrompt);
    WaitForKeyOrClick(p.kit);
}
