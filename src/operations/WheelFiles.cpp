#include "operations/WheelFiles.h"

#include <cctype>
#include <utility>

#include "core/Failures.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "kit/Keys.h"
#include "kit/ListPicker.h"
#include "kit/Screen.h"
#include "operations/WheelItems.h"
#include "platform/FilePattern.h"

namespace {

// Rows 23 and 24 hold the description lines from column 2 to 79.
constexpr std::size_t kDescriptionWidth = 78;

// The name becomes a file name: plain letters, digits, "-" and "_" only, so
// a directory entry cannot reach another folder or another kind of file.
bool UsableName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

WheelItems ItemsOf(Program& p, int place, const std::string& name) {
    FileSystem& files = p.os.files;
    return WheelItems(
        [&files, place, name](std::uint64_t offset, std::size_t maxBytes) {
            return files.ReadDataFileAt(place, name, offset, maxBytes);
        },
        name);
}

// An entry's sizes as the list holds them: 16-bit, at least 1.
constexpr long long kMaxEntryNumber = 32767;

struct DirectoryRead {
    std::vector<WheelEntry> wheels;  // the sound entries, in the file's order
    bool damaged = false;            // an entry was unusable, or the file was cut short
};

// The directory's wheels after its header number, at most 100 entries. An
// entry no wheel can have is passed over and the rest are still read; a file
// that ends inside an entry keeps the entries before it.
DirectoryRead ReadDirectory(WheelItems& items) {
    DirectoryRead read;
    try {
        items.Number();  // the header has no use
    } catch (const Failure& f) {
        if (f.number != failure::kBadFileMode && f.number != failure::kPastEndOfFile) throw;
        read.damaged = true;
        if (f.number == failure::kPastEndOfFile) return read;
    }
    for (int entries = 0; entries < kMaxListedWheels && !items.AtEnd(); ++entries) {
        WheelEntry w;
        bool sound = true;
        // A number that is no number is taken whole, so the items after it
        // still line up.
        auto number = [&items, &sound]() -> long long {
            try {
                return items.Number();
            } catch (const Failure& f) {
                if (f.number != failure::kBadFileMode) throw;
                sound = false;
                return 0;
            }
        };
        try {
            w.name = items.Text();
            const long long size = number();
            const long long count = number();
            w.description[0] = items.Text().substr(0, kDescriptionWidth);
            w.description[1] = items.Text().substr(0, kDescriptionWidth);
            if (!UsableName(w.name) || size < 1 || size > kMaxEntryNumber || count < 1 ||
                count > kMaxWheelTickets)
                sound = false;
            w.size = static_cast<int>(size);
            w.ticketCount = static_cast<int>(count);
        } catch (const Failure& f) {
            if (f.number != failure::kPastEndOfFile) throw;
            read.damaged = true;
            break;
        }
        if (sound)
            read.wheels.push_back(std::move(w));
        else
            read.damaged = true;
    }
    return read;
}

}  // namespace

std::string WheelDirectoryName(int pickSize) {
    return "WHEELS-" + Digits(pickSize) + ".DAT";
}

std::string WheelFileName(const WheelEntry& wheel, int pickSize) {
    return UpperName(wheel.name) + "." + Digits(pickSize) + "WL";
}

int LargestWheelQuantity(const GameDefinition& game) {
    if (game.largestNumber == 9) return 10;
    return game.largestNumber < kMaxWheelSize ? game.largestNumber : kMaxWheelSize;
}

void PrepareCompleteEntry(Program& p) {
    WheelEntry& complete = p.wheels.entries[0];
    const std::string& pick = p.settings.pickText;
    complete.name = "COMPLETE";
    complete.description[0] =
        "Choose up to" + NumText(LargestWheelQuantity(p.game())) + " numbers to wheel";
    complete.description[1] = "for a " + pick + " out of " + pick + " win";
}

void LoadWheelDirectory(Program& p) {
    WheelListState& list = p.wheels;
    const int pick = p.game().pickSize;
    if (list.Length() >= 2 && list.loadedPick == pick) return;
    MarkWheelListNotLoaded(list);
    const std::string name = WheelDirectoryName(pick);
    const int place = p.os.files.LocateDataFile(name);
    if (place < 0) return;
    p.fileNameText = name;
    WheelItems items = ItemsOf(p, place, name);
    DirectoryRead read = ReadDirectory(items);
    // The message tells of the damage; the sound wheels are offered all the same.
    if (read.damaged) HandleFailureHere(p, Failure{failure::kBadFileMode, name});
    MarkWheelListNotLoaded(list);
    for (WheelEntry& w : read.wheels)
        list.entries.push_back(std::move(w));
    list.place = place;
    // A damaged directory is read again on the next entry, so a mended file is seen.
    list.loadedPick = read.damaged ? 0 : pick;
}

int SelectWheel(Program& p) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 12, 53, "SELECT A WHEEL");
    std::vector<WheelPick> wheels;
    for (const WheelEntry& w : p.wheels.entries)
        wheels.push_back(WheelPick{w.name, w.description});
    p.helpTopic = HelpTopic::Wheeling;
    const PickResult picked = PickFromList(p.kit, 11, 37, WheelList(std::move(wheels)));
    ClearBlock(p.kit, 12, 37, 22, 79, p.kit.scheme.screenAttr);
    ClearBlock(p.kit, 23, 2, 25, 79, p.kit.scheme.screenAttr);
    return picked.chosen ? picked.pickIndex : 0;
}

std::string CheckWheelFile(Program& p, int index) {
    const WheelEntry& w = p.wheels.Entry(index);
    const std::string name = WheelFileName(w, p.game().pickSize);
    if (!p.os.files.HasDataFileAt(p.wheels.place, name)) return "Cannot find Wheel File: " + name;
    const std::string refusal = "Wheel '" + w.name + "' requires" + NumText(w.size) + " numbers.";
    if (w.size > p.game().largestNumber) return refusal;
    // A game of more numbers still has only the number entry's fields.
    if (w.size > kMaxWheelSize)
        return refusal + "\n" + "At most" + NumText(kMaxWheelSize) + " numbers can be wheeled";
    return "";
}

void ShowWheelMessage(Program& p, const std::string& message) {
    CellBuffer under;
    SaveBlock(p.kit, 10, 17, 21, 78, under);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 10, 17, 46, 8, 2, 1);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    const std::size_t lineEnd = message.find('\n');
    PrintCentered(p.kit, 12, message.substr(0, lineEnd));
    if (lineEnd != std::string::npos) PrintCentered(p.kit, 13, message.substr(lineEnd + 1));
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 14, p.kit.continuePrompt);
    WaitForKeyOrClick(p.kit);
    RestoreBlock(p.kit, 10, 17, 21, 78, under);
}

WheelFile OpenWheelFile(Program& p, int index) {
    const WheelEntry& w = p.wheels.Entry(index);
    WheelFile file;
    file.pickSize = p.game().pickSize;
    file.ticketCount = w.ticketCount;
    file.name = WheelFileName(w, file.pickSize);
    p.fileNameText = file.name;
    // The number entry holds no more; CheckWheelFile refuses such a wheel first.
    if (w.size > kMaxWheelSize) throw Failure{failure::kBadFileMode, file.name};
    WheelItems items = ItemsOf(p, p.wheels.place, file.name);
    const std::size_t needed = static_cast<std::size_t>(w.ticketCount) * file.pickSize;
    const Failure invalid{failure::kBadFileMode, file.name};
    // A sorted game's ticket holds distinct numbers, so a ticket of its
    // pattern names each position once; an unsorted game's may repeat one.
    const bool distinct = !IsUnsortedGame(p.game());
    std::array<bool, kMaxWheelSize + 1> inTicket{};
    file.positions.reserve(needed);
    // Only what the tickets need is read; anything after it is ignored.
    while (file.positions.size() < needed) {
        if (file.positions.size() % static_cast<std::size_t>(file.pickSize) == 0)
            inTicket.fill(false);
        const long long at = items.Number();
        if (at < 1 || at > w.size) throw invalid;
        if (distinct && std::exchange(inTicket[static_cast<std::size_t>(at)], true)) throw invalid;
        file.positions.push_back(static_cast<std::uint8_t>(at));
    }
    return file;
}

bool ReadWheelTicket(WheelFile& file, std::array<int, 8>& positions) {
    if (file.nextTicket >= file.ticketCount) return false;
    const std::size_t first = static_cast<std::size_t>(file.nextTicket) * file.pickSize;
    for (int k = 1; k <= file.pickSize; ++k)
        positions[k] = file.positions[first + static_cast<std::size_t>(k - 1)];
    ++file.nextTicket;
    return true;
}
