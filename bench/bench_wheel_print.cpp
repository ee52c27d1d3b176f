// The wheel's print mode at full speed: every ticket of a COMPLETE wheel of 50
// numbers in Pick 7 (99,884,400 lines) printed by the Wheel Numbers dialog
// itself, and formatted by the wheel report alone, into a printer that only
// counts bytes, beside a hand-written loop that formats and writes the same
// bytes to the same kind of printer as fast as it can.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/Program.h"
#include "kit/Keys.h"
#include "operations/Wheel.h"
#include "operations/WheelFiles.h"
#include "platform/KeyCodes.h"
#include "printing/WheelReport.h"
#include "support/Scripted.h"

namespace {

constexpr int kPick = 7;
constexpr int kNumbers = 50;

struct CountingPrinter : Printer {
    void Write(std::string_view bytes) override {
        total += bytes.size();
        last = bytes.empty() ? 0 : bytes.back();
    }
    std::size_t total = 0;
    char last = 0;
};

// The next combination in lexicographic order; false after the last one.
bool NextCombination(std::array<int, kPick + 1>& c) {
    int k = kPick;
    while (k >= 1 && c[k] == kNumbers - kPick + k)
        --k;
    if (k < 1) return false;
    ++c[k];
    for (int j = k + 1; j <= kPick; ++j)
        c[j] = c[j - 1] + 1;
    return true;
}

// Ticks that follow the real time, so the dialog's frame-rate work (the
// running count, the panel, the key test) happens as often as on a terminal.
struct RealTimeClock : InstantClock {
    std::uint32_t Ticks() override {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return 1000 +
               static_cast<std::uint32_t>(
                   std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() / 54925);
    }
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

struct Machine {
    ScriptedConsole console;
    ScriptedInput input;
    RealTimeClock clock;
    ScriptedSound sound{clock};
    MemoryFileSystem files;
    CountingPrinter printer;
    Program p{Platform{console, input, sound, clock, files, printer}};
    Machine() {
        p.settings.game = {kPick, 1, 50};
        p.settings.pickText = "7";
        p.settings.largestText = "50";
        p.settings.printerType = 1;
        p.settings.soundOn = 0;
    }
};

void BM_WheelReportCompleteFiftyPickSeven(benchmark::State& state) {
    std::vector<int> numbers;
    for (int n = 1; n <= kNumbers; ++n)
        numbers.push_back(n);
    long long tickets = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Machine m;
        WheelReport report(m.p);
        report.Begin({"COMPLETE", 99884400, numbers});
        std::array<int, kPick + 1> c{0, 1, 2, 3, 4, 5, 6, 7};
        WorkTicket ticket{};
        long long w = 0;
        do {
            for (int k = 1; k <= kPick; ++k)
                ticket[k] = static_cast<std::int16_t>(numbers[c[k] - 1]);
            report.Line(++w, ticket);
        } while (NextCombination(c));
        report.End(w);
        tickets += w;
        bytes = m.printer.total;
        benchmark::DoNotOptimize(m.printer.last);
    }
    state.SetItemsProcessed(tickets);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The dialog from the wheel list: COMPLETE, 50 numbers, Yes to the printer,
// the numbers 1 to 50, Yes to proceed; it prints every ticket and leaves.
void BM_WheelPrintModeCompleteFiftyPickSeven(benchmark::State& state) {
    long long tickets = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Machine m;
        PrepareCompleteEntry(m.p);
        LoadWheelDirectory(m.p);
        m.p.ticketAction = TicketAction::Wheel;
        m.input.Key(key::kEnter);
        m.input.Type("50\r");
        m.input.Key('y');
        for (int n = 1; n <= kNumbers; ++n) {
            m.input.Type(std::to_string(n));
            if (n < kNumbers) m.input.Key(key::kEnter);
        }
        m.input.Key(key::kEsc);
        m.input.Key('y');
        WheelNumbers(m.p);
        tickets += 99884400;
        bytes = m.printer.total;
        benchmark::DoNotOptimize(m.printer.last);
    }
    state.SetItemsProcessed(tickets);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The same body bytes without the report printer: a left half padded to 41
// columns, a right half with its line end, a form feed after line 59.
void BM_HandWrittenLoopCompleteFiftyPickSeven(benchmark::State& state) {
    long long tickets = 0;
    for (auto _ : state) {
        CountingPrinter sink;
        std::vector<char> block(1 << 16);
        std::size_t used = 0;
        auto put = [&](const char* s, std::size_t n) {
            if (block.size() - used < n) {
                sink.Write(std::string_view(block.data(), used));
                used = 0;
            }
            std::memcpy(block.data() + used, s, n);
            used += n;
        };
        int pageLine = 14;
        bool left = true;
        std::array<int, kPick + 1> c{0, 1, 2, 3, 4, 5, 6, 7};
        long long w = 0;
        do {
            ++w;
            char line[80];
            char* q = line;
            *q++ = ' ';
            char digits[20];
            int d = 0;
            for (long long v = w; v != 0; v /= 10)
                digits[d++] = static_cast<char>('0' + v % 10);
            while (d > 0)
                *q++ = digits[--d];
            *q++ = ')';
            *q++ = ' ';
            int sum = 0;
            for (int k = 1; k <= kPick; ++k) {
                int n = c[k];
                sum += n;
                *q++ = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
                *q++ = static_cast<char>('0' + n % 10);
                *q++ = ' ';
            }
            *q++ = '[';
            *q++ = sum >= 100 ? static_cast<char>('0' + sum / 100) : ' ';
            *q++ = sum >= 10 ? static_cast<char>('0' + sum / 10 % 10) : ' ';
            *q++ = static_cast<char>('0' + sum % 10);
            *q++ = ']';
            if (left) {
                if (pageLine > 59) {
                    put("\f\r\n", 3);
                    pageLine = 1;
                }
                while (q < line + 41)
                    *q++ = ' ';
                put(line, static_cast<std::size_t>(q - line));
            } else {
                put(line, static_cast<std::size_t>(q - line));
                if (pageLine < 59) put("\r\n", 2);
                ++pageLine;
            }
            left = !left;
        } while (NextCombination(c));
        sink.Write(std::string_view(block.data(), used));
        tickets += w;
        benchmark::DoNotOptimize(sink.last);
        state.counters["bytes"] = static_cast<double>(sink.total);
    }
    state.SetItemsProcessed(tickets);
}

}  // namespace

BENCHMARK(BM_WheelPrintModeCompleteFiftyPickSeven)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_WheelReportCompleteFiftyPickSeven)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_HandWrittenLoopCompleteFiftyPickSeven)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_MAIN();
