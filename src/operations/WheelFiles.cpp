#include "operations/WheelFiles.h"

#include <cctype>
#include <utility>

#include "core/Program.h"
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

// The directory's wheels after its header number; throws Failure for a
// directory cut short or an entry no wheel can have.
std::vector<WheelEntry> ReadDirectory(WheelItems& items, const std::string& fileName) {
    const Failure invalid{failure::kBadFileMode, fileName};
    items.Number();  // the header has no use
    std::vector<WheelEntry> wheels;
    while (static_cast<int>(wheels.size()) < kMaxListedWheels && !items.AtEnd()) {
        WheelEntry w;
        w.name = items.Text();
        const long long size = items.Number();
        const long long count = items.Number();
        w.description[0] = items.Text().substr(0, kDescriptionWidth);
        w.description[1] = items.Text().substr(0, kDescriptionWidth);
        if (!UsableName(w.name) || size < 1 || size > kMaxWheelSize || count < 1 ||
            count > kMaxWheelTickets)
            throw invalid;
        w.size = static_cast<int>(size);
        w.ticketCount = static_cast<int>(count);
        wheels.push_back(std::move(w));
    }
    return wheels;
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
    std::vector<WheelEntry> wheels = ReadDirectory(items, name);
    for (WheelEntry& w : wheels)
        list.entries.push_back(std::move(w));
    list.loadedPick = pick;
    list.place = place;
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
    if (w.size > p.game().largestNumber)
        return "Wheel '" + w.name + "' requires" + NumText(w.size) + " numbers.";
    return "";
}

void ShowWheelMessage(Program& p, const std::string& message) {
    CellBuffer under;
    SaveBlock(p.kit, 10, 17, 21, 78, under);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 10, 17, 46, 8, 2, 1);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 12, message);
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
    WheelItems items = ItemsOf(p, p.wheels.place, file.name);
    const std::size_t needed = static_cast<std::size_t>(w.ticketCount) * file.pickSize;
    file.positions.reserve(needed);
    // Only what the tickets need is read; anything after it is ignored.
    while (file.positions.size() < needed) {
        const long long at = items.Number();
        if (at < 1 || at > w.size) throw Failure{failure::kBadFileMode, file.name};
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
