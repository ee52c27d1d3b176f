// How long the long runs take over a full store of 1000 tickets, on the
// scripted platform (no terminal output, an instant clock).
#include <benchmark/benchmark.h>

#include "analysis/CheckTickets.h"
#include "operations/Filter.h"
#include "operations/Generate.h"
#include "support/Rig.h"
#include "tickets/LogFile.h"
#include "tickets/TicketFilter.h"

namespace {

// Times four operations on the ticket store, each called directly on a Rig that holds the program
// and its scripted input. Generating and checking read typed keys, so they get a new Rig and new
// keys in each iteration, prepared while the clock is paused. Filtering and the log round trip
// need no keys and reuse one Rig filled before the loop.
void FillStore(Program& p, int count) {
    // Gives six different numbers from 1 to 49, unsorted: ticket 1 is 19, 30, 41, 3, 14, 25. As t
    // * 7 repeats modulo 49, ticket 8 equals ticket 1.
    for (int t = 1; t <= count; ++t)
        for (int pos = 1; pos <= 6; ++pos)
            p.store.At(t, pos) = static_cast<std::int16_t>((t * 7 + pos * 11) % 49 + 1);
    p.store.loggedCount = p.store.viewCount = count;
    p.store.viewCursor = 1;
}

void BM_GenerateThousandTickets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Rig r;
        r.p.settings.soundOn = 0;
        // The keys must be queued before the call, which reads them as it runs.
        r.input.Type("1000\r");
        state.ResumeTiming();
        GenerateTickets(r.p);
        benchmark::DoNotOptimize(r.p.store.loggedCount);
    }
}
BENCHMARK(BM_GenerateThousandTickets)->Unit(benchmark::kMillisecond);

void BM_CheckAllThousandTickets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Rig r;
        r.p.settings.soundOn = 0;
        r.p.screenContext = ScreenContext::Winnings;
        FillStore(r.p, 1000);
        // Slots count from 1 and receive 8, 16, 24, 32, 40 and 48.
        for (int i = 1; i <= 6; ++i)
            r.p.win.winningNumbers[i] = i * 8;
        r.p.win.winningNumbersComplete = true;
        r.input.Type("n ");
        state.ResumeTiming();
        CheckAllTickets(r.p);
        benchmark::DoNotOptimize(r.p.win.winnerCount);
    }
}
BENCHMARK(BM_CheckAllThousandTickets)->Unit(benchmark::kMillisecond);

void BM_FilterThousandTickets(benchmark::State& state) {
    Rig r;
    FillStore(r.p, 1000);
    r.p.filter.active = true;
    r.p.filter.mode = filtermode::kAnyIn;
    // Matches the three marks set below in slots 1 to 3.
    r.p.filter.markedCount = 3;
    r.p.filter.marked[1] = 7;
    r.p.filter.marked[2] = 13;
    r.p.filter.marked[3] = 40;
    for (auto _ : state) {
        FilterTickets(r.p, FilterScope::All);
        benchmark::DoNotOptimize(r.p.filtered.length);
    }
}
BENCHMARK(BM_FilterThousandTickets)->Unit(benchmark::kMicrosecond);

void BM_LogFileRoundTrip(benchmark::State& state) {
    Rig r;
    FillStore(r.p, 1000);
    for (auto _ : state) {
        std::string bytes = EncodeLogFile(r.p.store, 6);
        // A new store for each pass, so decoding never starts from the previous result; its
        // construction is timed too.
        TicketStore back;
        benchmark::DoNotOptimize(DecodeLogFile(bytes, "6-TIX.LOG", 6, back));
    }
}
BENCHMARK(BM_LogFileRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
