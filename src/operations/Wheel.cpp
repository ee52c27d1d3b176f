#include "operations/Wheel.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

#include "core/Failures.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "help/Help.h"
#include "kit/Browse.h"
#include "kit/Button.h"
#include "kit/FieldEditor.h"
#include "kit/FormatUsing.h"
#include "kit/Keys.h"
#include "kit/Menu.h"
#include "kit/Screen.h"
#include "kit/Sounds.h"
#include "operations/BuildEdit.h"
#include "operations/Generate.h"
#include "operations/WheelFiles.h"
#include "printing/WheelReport.h"
#include "tickets/TicketFilter.h"
#include "tickets/TicketPanel.h"

namespace {

// Its letter V is a command of the field editor; the button takes clicks.
constexpr Button kWheelNumberButton{24, 38, 18, "VARNEK Number"};
constexpr YesNoButton kPrintOffer{15, 51};
constexpr YesNoButton kProceedQuestion{14, 46};

enum class Next { GoOn, PrintInstead, SelectAgain, Leave };

// T and W with thousands separators, without the mask's leading blanks.
std::string Thousands(std::uint64_t value) {
    std::string text = FormatUsing(NumberText(static_cast<long long>(value)), "##########,");
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text : text.substr(first);
}

// The dialogs' box over rows 10-21, columns 17-78, in its own buffer.
void OpenBox(Program& p, CellBuffer& under) {
    SaveBlock(p.kit, 10, 17, 21, 78, under);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    DrawBox(p.kit, 10, 17, 46, 8, 2, 1);
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
}

void CloseBox(Program& p, const CellBuffer& under) {
    RestoreBlock(p.kit, 10, 17, 21, 78, under);
}

int SmallestQuantity(int pick) {
    return pick > 4 ? pick + 1 : 2;
}

// COMPLETE's quantity of numbers; 0 when the user leaves.
int AskQuantity(Program& p) {
    const int lo = SmallestQuantity(p.game().pickSize);
    const int hi = LargestWheelQuantity(p.game());
    CellBuffer under;
    OpenBox(p, under);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 11, "COMPLETE WHEEL");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 13, 20, "Enter the quantity of numbers to wheel");
    PrintCentered(p.kit, 15, "(" + NumText(lo) + " to" + NumText(hi) + " )");

    FieldForm& form = p.kit.form;
    form.fieldCount = 1;
    form.currentField = 1;
    form.pendingKey.clear();
    form.Set(1, 13, 59, 2, "N");
    const FieldRules rules;
    int quantity = 0;
    for (;;) {
        const int event = EditFields(p.kit, form, rules);
        if (IsClick(event) && p.store.viewCount > 1 && OnScrollButtons(p.kit)) {
            BrowseLoggedTickets(p);
            continue;
        }
        if (event == key::kEsc) break;
        if (event == key::kEnter || IsClick(event)) {
            const int value = FieldNumber(form.fieldText[1]);
            if (value >= lo && value <= hi) {
                quantity = value;
                break;
            }
            if (!form.fieldText[1].empty()) PlaySound(p.kit, SoundEffect::Refused);
            form.fieldText[1].clear();
            continue;
        }
        PlaySound(p.kit, SoundEffect::Refused);
    }
    CloseBox(p, under);
    return quantity;
}

// A wheel that would not fit into the store may go to the printer instead.
Next RoomTest(Program& p, std::uint64_t total) {
    if (static_cast<std::uint64_t>(p.store.loggedCount) + total <= kMaxTickets) return Next::GoOn;
    PlaySound(p.kit, SoundEffect::Refused);
    CellBuffer under;
    OpenBox(p, under);
    PrintCentered(p.kit, 12, "This Wheel will create " + Thousands(total) + " Tickets");
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 13, "Log Tickets will exceed 1000");
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 15, "Send the Tickets to a Printer?           ");
    // Esc leaves the wheel; No chooses another.
    const Answer answer =
        AskYesNo(p.kit, kPrintOffer, p.kit.scheme.windowBg, {.onEsc = Answer::Cancel});
    CloseBox(p, under);
    if (answer == Answer::Yes) return Next::PrintInstead;
    return answer == Answer::No ? Next::SelectAgain : Next::Leave;
}

int FirstBoxRow(int size) {
    if (size <= 10) return 20;
    if (size <= 20) return 17;
    if (size <= 30) return 14;
    if (size <= 40) return 11;
    return 8;
}

void DrawEntryCaption(Program& p, const std::string& name) {
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 23, "Enter Numbers for Wheel: " + name);
    DrawButton(p.kit, kWheelNumberButton, p.kit.scheme.screenBg);
    DrawButton(p.kit, kTicketsQuitButton, p.kit.scheme.screenBg);
}

// Typing the wheel numbers, until Esc or Quit.
void RunEntry(Program& p, const FieldRules& rules) {
    FieldForm& form = p.kit.form;
    for (;;) {
        const int event = EditFields(p.kit, form, rules);
        const bool click = IsClick(event);
        if (event == key::kEsc || (click && Presses(p.kit, kTicketsQuitButton, event))) return;
        if (click && Presses(p.kit, kWheelNumberButton, event)) {
            form.pendingKey = "V";
            continue;
        }
        if (form.fieldCount == 1 && (event == key::kEnter || click)) {
            // A single field is not judged by the editor itself.
            const int value = FieldNumber(form.fieldText[1]);
            if (!form.fieldText[1].empty() &&
                (value < rules.smallestNumber || value > rules.largestNumber)) {
                PlaySound(p.kit, SoundEffect::Refused);
                form.fieldText[1].clear();
            }
            if (event == key::kEnter) continue;
        }
        BrowseLoggedTickets(p);
    }
}

enum class Confirmed { Wheel, EnterMore, Leave };

// In print mode the question says where the wheel goes and how much paper
// it takes, since a long wheel runs for hours (with a pause a page on LASER).
std::string PrinterLine(const Program& p, std::uint64_t total) {
    const std::uint64_t bytes = WheelPrintBytes(p.game().pickSize, total);
    return std::string("Sent to the Printer: ") + (p.filter.active ? "up to " : "about ") +
           ByteSizeText(bytes);
}

Confirmed Confirm(Program& p, const std::string& name, std::uint64_t total, bool printMode) {
    const FieldForm& form = p.kit.form;
    bool allEntered = true;
    for (int i = 1; i <= form.fieldCount; ++i)
        allEntered = allEntered && !form.fieldText[i].empty();

    ClearBlock(p.kit, 23, 2, 25, 79, p.kit.scheme.screenAttr);
    CellBuffer under;
    OpenBox(p, under);
    if (!allEntered) PlaySound(p.kit, SoundEffect::Refused);
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.windowBg);
    PrintCentered(p.kit, 12,
                  allEntered ? "Wheel " + name + " / " + Thousands(total) + " Tickets"
                             : std::string("WHEEL NUMBERS ARE NOT ALL ENTERED"));
    if (allEntered && printMode) PrintCentered(p.kit, 13, PrinterLine(p, total));
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.windowBg);
    PrintAt(p.kit, 14, 26, allEntered ? "Proceed with Wheel?" : "Want to Continue?");
    // Esc goes back to the numbers; other keys and clicks browse the tickets.
    const Answer answer = AskYesNo(p.kit, kProceedQuestion, p.kit.scheme.windowBg,
                                   {.onEsc = Answer::Cancel, .otherEvent = [&p](int) {
                                        BrowseLoggedTickets(p);
                                        return std::optional<Answer>();
                                    }});
    CloseBox(p, under);
    if (answer == Answer::Yes) return allEntered ? Confirmed::Wheel : Confirmed::EnterMore;
    return answer == Answer::Cancel ? Confirmed::EnterMore : Confirmed::Leave;
}

// The number entry and its confirmation; false when the user leaves.
bool EnterWheelNumbers(Program& p, const WheelEntry& wheel, std::uint64_t total, bool printMode) {
    const ColorScheme& cs = p.kit.scheme;
    ClearBlock(p.kit, 10, 36, 23, 79, cs.screenAttr);
    ClearBlock(p.kit, 23, 2, 25, 79, cs.screenAttr);
    SetColor(p.kit, cs.textFg, cs.screenBg);
    LayOutNumberBoxes(p, wheel.size, FirstBoxRow(wheel.size), 38, 4);
    for (int i = 1; i <= wheel.size; ++i) {
        p.kit.form.fieldText[i].clear();
        p.kit.form.fieldValue[i] = 0;
    }
    p.kit.form.currentField = 1;
    p.kit.form.pendingKey.clear();

    FieldRules rules;
    rules.smallestNumber = p.game().smallestNumber;
    rules.largestNumber = p.game().largestNumber;
    rules.refuseRepeats = !IsUnsortedGame(p.game());
    rules.leftOnScreenBg = true;
    // The filter steers the draw only when it marks a number for every field.
    const int size = wheel.size;
    rules.randomNumber = [&p, size] { return VarnekNumber(p, size); };
    for (;;) {
        DrawEntryCaption(p, wheel.name);
        RunEntry(p, rules);
        switch (Confirm(p, wheel.name, total, printMode)) {
            case Confirmed::Wheel:
                return true;
            case Confirmed::EnterMore:
                continue;
            case Confirmed::Leave:
                return false;
        }
    }
}

// The chosen wheel numbers, by field: index 1 to the wheel's size.
using WheelNumberTable = std::array<std::int16_t, kMaxWheelSize + 1>;

WheelNumberTable ChosenNumbers(const Program& p, int size) {
    WheelNumberTable numbers{};
    for (int i = 1; i <= size; ++i)
        numbers[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(FieldNumber(p.kit.form.fieldText[i]));
    return numbers;
}

// Where the tickets of a wheel come from, ticket after ticket.
struct WheelSource {
    std::optional<WheelFile>& file;
    CompleteWheelOrder order;
    std::array<int, 8> at{};

    // Fills the work ticket with the next ticket; false when a wheel file ends.
    bool Next(Program& p, const WheelNumberTable& numbers) {
        if (file) {
            if (!ReadWheelTicket(*file, at)) return false;
        } else {
            NextCompleteTicket(order, at);
        }
        const int pick = p.game().pickSize;
        for (int k = 1; k <= pick; ++k)
            p.workTicket[static_cast<std::size_t>(k)] = numbers[static_cast<std::size_t>(at[k])];
        SortWorkTicket(p);
        return true;
    }
};

void ShowWheelingCaptions(Program& p, const WheelEntry& wheel, std::uint64_t total) {
    SetColor(p.kit, p.kit.scheme.textFg, p.kit.scheme.screenBg);
    PrintCentered(p.kit, 23, "Wheel " + wheel.name + " / " + Thousands(total) + " Tickets");
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 24, 30, "Wheeling Ticket");
}

void ShowRunningCount(Program& p, std::uint64_t w) {
    SetColor(p.kit, p.kit.scheme.titleFg, p.kit.scheme.screenBg);
    PrintAt(p.kit, 24, 46, Thousands(w));
}

void LogWheel(Program& p, const WheelEntry& wheel, std::uint64_t total, WheelSource& source) {
    const ColorScheme& cs = p.kit.scheme;
    const WheelNumberTable numbers = ChosenNumbers(p, wheel.size);
    if (p.filter.active) {
        // The view follows the ticket numbers while tickets are added; the
        // filtered list is rebuilt at the end.
        p.filtered.length = 0;
        SetColor(p.kit, cs.textFg, cs.screenBg);
        PrintCentered(p.kit, 2, std::string(30, ' '));
    }
    ShowWheelingCaptions(p, wheel, total);
    KeyPollTimer poll;
    for (std::uint64_t w = 1; w <= total; ++w) {
        if (p.store.loggedCount >= kMaxTickets) break;
        ShowRunningCount(p, w);
        if (!source.Next(p, numbers)) break;
        ShowWorkTicket(p, "Wheel");
        LogWorkTicket(p, TicketAction::Wheel);
        ShowCurrentTicket(p);
        if (PollKeyPerTick(p.kit, poll) == key::kEsc) break;
    }
    if (p.filter.active) {
        FilterTickets(p, FilterScope::All);
        if (p.filtered.length > 0) {
            p.store.viewCursor = p.filtered.length;
            ShowCurrentTicket(p);
        }
    }
}

constexpr std::uint64_t kTicketsPerClockLook = 256;

// Print mode: the store is not touched. A wheel may run to a hundred million
// tickets, so the running count and the work-ticket panel follow once a clock
// tick (as fast as the screen is shown) rather than ticket by ticket.
void PrintWheel(Program& p, const WheelEntry& wheel, std::uint64_t total, WheelSource& source) {
    const WheelNumberTable numbers = ChosenNumbers(p, wheel.size);
    std::array<int, kMaxWheelSize> headerNumbers{};
    for (int i = 1; i <= wheel.size; ++i)
        headerNumbers[static_cast<std::size_t>(i - 1)] = numbers[static_cast<std::size_t>(i)];
    ShowWheelingCaptions(p, wheel, total);
    WheelReport report(p);
    report.Begin(
        {wheel.name, static_cast<long long>(total),
         std::span<const int>(headerNumbers.data(), static_cast<std::size_t>(wheel.size))});
    std::uint64_t printed = 0;
    std::uint64_t w = 0;
    bool stopped = false;
    std::uint32_t shownTick = p.os.clock.Ticks() - 1;
    while (w < total) {
        if (!source.Next(p, numbers)) break;
        ++w;
        // The filter judges the work ticket alone: neither the list nor the banner change.
        if (!p.filter.active || FilterTickets(p, FilterScope::WorkTicket)) {
            report.Line(static_cast<long long>(w), p.workTicket);
            ++printed;
        }
        // Even reading the clock costs more than a line; a tick is far longer
        // than a few hundred lines.
        if (w != 1 && (w & (kTicketsPerClockLook - 1)) != 0) continue;
        const std::uint32_t now = p.os.clock.Ticks();
        if (now == shownTick) continue;
        shownTick = now;
        ShowRunningCount(p, w);
        ShowWorkTicket(p, "Wheel");
        const int k = PollKey(p.kit);
        if (k != 0) {
            stopped = k == key::kEsc;
            if (stopped) break;
        }
    }
    ShowRunningCount(p, w);
    if (stopped) {
        report.Stop();
        return;
    }
    ShowWorkTicket(p, "Wheel");
    report.End(static_cast<long long>(printed));
}

// One pass from "SELECT A WHEEL".
Next WheelOnce(Program& p) {
    const int index = SelectWheel(p);
    if (index == 0) return Next::Leave;
    WheelEntry wheel = p.wheels.Entry(index);
    std::optional<WheelFile> file;
    std::uint64_t total = 0;
    if (index >= 2) {
        const std::string message = CheckWheelFile(p, index);
        if (!message.empty()) {
            PlaySound(p.kit, SoundEffect::Refused);
            ShowWheelMessage(p, message);
            return Next::SelectAgain;
        }
        file = OpenWheelFile(p, index);
        total = static_cast<std::uint64_t>(wheel.ticketCount);
    } else {
        const int n = AskQuantity(p);
        if (n == 0) return Next::Leave;
        p.wheels.Entry(1).size = n;
        wheel.size = n;
        total = CompleteTicketTotal(n, p.game().pickSize, IsUnsortedGame(p.game()));
    }
    const Next room = RoomTest(p, total);
    if (room != Next::GoOn && room != Next::PrintInstead) return room;
    if (!EnterWheelNumbers(p, wheel, total, room == Next::PrintInstead)) return Next::Leave;
    WheelSource source{file,
                       StartCompleteWheel(wheel.size, p.game().pickSize, IsUnsortedGame(p.game()))};
    if (room == Next::PrintInstead)
        PrintWheel(p, wheel, total, source);
    else
        LogWheel(p, wheel, total, source);
    return Next::Leave;
}

}  // namespace

std::uint64_t WheelPrintBytes(int pick, std::uint64_t total) {
    // Two tickets to a row: the left half is padded to column 42, the right
    // half ends the row. A ticket line is " w) ", three columns a number and
    // "[sum]".
    constexpr std::uint64_t kLeftHalf = 41;
    constexpr std::uint64_t kLineEnd = 2;
    constexpr std::uint64_t kRowsPerPage = 59;
    const std::uint64_t fixed = 1 + 2 + 3 * static_cast<std::uint64_t>(pick) + 5;
    const std::uint64_t right = total / 2;
    std::uint64_t bytes = (total - right) * kLeftHalf + right * (fixed + kLineEnd);
    // The digits of the right halves' numbers: the even numbers of each length.
    for (std::uint64_t low = 1, digits = 1; low <= total; low *= 10, ++digits) {
        const std::uint64_t high = std::min(total, low * 10 - 1);
        bytes += (high / 2 - (low - 1) / 2) * digits;
    }
    // A page ends in a form feed where its last row has no line end.
    bytes += (total - right) / kRowsPerPage;
    // The total line and the closing form feed.
    return bytes + kLeftHalf + kLineEnd + 3;
}

std::string ByteSizeText(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"KB", "MB", "GB"};
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    while (value >= 999.5 && unit + 1 < std::size(kUnits)) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    if (value < 9.95)
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%.0f %s", value, kUnits[unit]);
    return text;
}

std::uint64_t CompleteTicketTotal(int n, int pick, bool unsortedGame) {
    if (n < 1 || pick < 1) return 0;
    std::uint64_t total = 1;
    if (unsortedGame) {
        for (int i = 0; i < pick; ++i)
            total *= static_cast<std::uint64_t>(n);
        return total;
    }
    if (n < pick) return 0;
    // C(n, i) from C(n, i - 1): each step's product divides exactly.
    for (int i = 1; i <= pick; ++i)
        total = total * static_cast<std::uint64_t>(n - pick + i) / static_cast<std::uint64_t>(i);
    return total;
}

CompleteWheelOrder StartCompleteWheel(int n, int pick, bool unsortedGame) {
    CompleteWheelOrder order;
    order.n = n;
    order.pick = pick;
    order.unsortedGame = unsortedGame;
    for (int k = 1; k <= pick; ++k)
        order.index[static_cast<std::size_t>(k)] = unsortedGame ? 1 : k;
    // The odometer turns before each ticket: one below the first position's start.
    if (unsortedGame) order.index[1] = 0;
    return order;
}

void NextCompleteTicket(CompleteWheelOrder& order, std::array<int, 8>& positions) {
    auto& c = order.index;
    const int n = order.n;
    const int pick = order.pick;
    if (order.unsortedGame) {
        for (int k = 1; k <= pick; ++k) {
            if (c[static_cast<std::size_t>(k)] < n) {
                ++c[static_cast<std::size_t>(k)];
                break;
            }
            c[static_cast<std::size_t>(k)] = 1;
        }
        positions = c;
        return;
    }
    positions = c;
    // The next combination: the rightmost position that can still rise
    // rises, and those right of it follow on one by one.
    for (int k = pick; k >= 1; --k) {
        if (c[static_cast<std::size_t>(k)] < n - pick + k) {
            ++c[static_cast<std::size_t>(k)];
            for (int j = k + 1; j <= pick; ++j)
                c[static_cast<std::size_t>(j)] = c[static_cast<std::size_t>(j - 1)] + 1;
            return;
        }
    }
}

void WheelNumbers(Program& p) {
    p.helpTopic = HelpTopic::Wheeling;
    ClearBlock(p.kit, kTicketMenuArea, p.kit.scheme.screenAttr);
    // VARNEK Number draws into the work ticket, which may hold a quick pick
    // the tickets screen still offers to log.
    const WorkTicket quickPick = p.workTicket;
    for (;;) {
        try {
            if (WheelOnce(p) == Next::Leave) break;
        } catch (const Failure& f) {
            HandleFailureHere(p, f);
            // A printer that failed ends the printing of the wheel; what was
            // printed stays printed.
            if (IsPrinterFailure(f.number)) break;
            ClearBlock(p.kit, 8, 36, 22, 78, p.kit.scheme.screenAttr);
            ClearBlock(p.kit, 23, 2, 24, 79, p.kit.scheme.screenAttr);
        }
    }
    if (p.ticketsView.quickPickPending) p.workTicket = quickPick;
    ClearBlock(p.kit, 8, 36, 23, 79, p.kit.scheme.screenAttr);
    ClearBlock(p.kit, 23, 2, 25, 79, p.kit.scheme.screenAttr);
}

std::span<const Button> WheelButtons() {
    return {&kWheelNumberButton, 1};
}
