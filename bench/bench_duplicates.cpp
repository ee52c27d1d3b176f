// Duplicate Search over a full store of 1000 Pick 6 tickets, with a few
// duplicate groups whose prompts are answered No, on the scripted platform
// with sound off. The second run reads each pending key as the terminal does,
// with a system call (poll on an empty pipe), which is what a key test costs
// the program on a real terminal.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include "core/Program.h"
#include "kit/ColorScheme.h"
#include "kit/Keys.h"
#include "kit/Screen.h"
#include "operations/Remove.h"
#include "support/Scripted.h"

namespace {

// A key read that costs what the terminal's costs: one system call.
class SystemCallInput : public ScriptedInput {
public:
    SystemCallInput() {
        if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~SystemCallInput() override {
        close(fds_[0]);
        close(fds_[1]);
    }
    int ReadKey() override {
        pollfd pending{fds_[0], POLLIN, 0};
        benchmark::DoNotOptimize(poll(&pending, 1, 0));
        return ScriptedInput::ReadKey();
    }

private:
    int fds_[2] = {-1, -1};
};

template <typename In>
struct Machine {
    ScriptedConsole console;
    In input;
    InstantClock clock;
    ScriptedSound sound{clock};
    MemoryFileSystem files;
    CapturedPrinter printer;
    Program p{Platform{console, input, sound, clock, files, printer}};

    Machine() {
        p.kit.scheme = ColourVariant();
        p.settings.soundOn = 0;
        DetectDisplay(p.kit);
        MouseReset(p.kit);
        p.ticketsView.operationLabel = "Remove";
    }
};

constexpr int kTickets = 1000;
// Tickets t and t + kRepeatStep hold the same numbers for the first few t.
constexpr int kRepeatStep = 250;
constexpr int kRepeated = 8;

// Distinct tickets but for kRepeated groups of four (t, t + 250, t + 500,
// t + 750): 6 duplicate pairs each, 48 prompts in all.
void FillStore(Program& p) {
    for (int t = 1; t <= kTickets; ++t) {
        const int u = (t - 1) % kRepeatStep < kRepeated ? (t - 1) % kRepeatStep + 1 : t;
        // A distinct sorted ticket per u: 1-49 spread by the digits of u.
        const int a = u % 10, b = (u / 10) % 10, c = (u / 100) % 10;
        const int numbers[6] = {1 + a, 11 + b, 21 + c, 31 + (u / 1000), 41, 42 + (u % 7)};
        for (int pos = 1; pos <= 6; ++pos)
            p.store.At(t, pos) = static_cast<std::int16_t>(numbers[pos - 1]);
    }
    p.store.loggedCount = p.store.viewCount = kTickets;
    p.store.viewCursor = 1;
}

template <typename In>
void RunSearch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Machine<In> m;
        FillStore(m.p);
        for (int k = 0; k < kRepeated * 6; ++k)
            m.input.Key('n');
        m.input.Key(' ');
        state.ResumeTiming();
        SearchDuplicates(m.p);
        benchmark::DoNotOptimize(m.p.store.loggedCount);
        if (!m.input.Done()) state.SkipWithError("not every prompt came");
    }
}

void BM_DuplicateSearchThousandTickets(benchmark::State& state) {
    RunSearch<ScriptedInput>(state);
}
BENCHMARK(BM_DuplicateSearchThousandTickets)->Unit(benchmark::kMillisecond);

void BM_DuplicateSearchThousandTicketsSystemCallKeys(benchmark::State& state) {
    RunSearch<SystemCallInput>(state);
}
BENCHMARK(BM_DuplicateSearchThousandTicketsSystemCallKeys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
