// Check Every Draw: 1000 Pick 6 tickets of 1 to 49 against 20,000 stored
// draws with a bonus number, under the rule 4133. Beside it, a plain loop
// compares the same tickets with the same draws number by number, as
// MatchTicket counts them, and judges them by the same rule. Both report
// draws per second and ticket judgements per second.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/DrawHistory.h"

namespace {

// Times one pass of every ticket over every draw in two ways, on one shared set of made-up data.
// Data builds the Fixture on its first call, and each benchmark fetches it before its timed loop,
// so neither way is charged for the setup and both judge the same numbers. Each leaves its count
// of wins in the same counter, so the two results can be read side by side, and then calls Report
// for the rates.
constexpr int kTickets = 1000;
constexpr int kDraws = 20000;
const GameDefinition kGame{6, 1, 49};
const WinRule kRule{4, 1, 3, 3};

struct Fixture {
    TicketStore store;
    std::vector<Draw> draws;
    Fixture() {
        std::mt19937 rng(2026);
        // Shuffles 1 to 49 and copies the first count numbers, so no number repeats within one
        // call.
        auto distinct = [&rng](int count, int* out) {
            std::vector<int> pool(49);
            for (int k = 0; k < 49; ++k)
                pool[static_cast<std::size_t>(k)] = k + 1;
            std::shuffle(pool.begin(), pool.end(), rng);
            for (int k = 0; k < count; ++k)
                out[k] = pool[static_cast<std::size_t>(k)];
        };
        for (int t = 1; t <= kTickets; ++t) {
            int n[7];
            distinct(6, n);
            std::sort(n, n + 6);
            for (int i = 1; i <= 6; ++i)
                store.At(t, i) = static_cast<std::int16_t>(n[i - 1]);
        }
        draws.resize(kDraws);
        for (int k = 0; k < kDraws; ++k) {
            Draw& d = draws[static_cast<std::size_t>(k)];
            int n[7];
            // All seven come from one call, so the bonus, the seventh, cannot equal a drawn
            // number.
            distinct(7, n);
            // The day stops at 28, so it exists in every month: k = 400 gives 2025, 5, 9.
            d.date = {2026 - k / 365, 1 + k % 12, 1 + k % 28};
            d.drawnCount = 6;
            d.bonusCount = 1;
            for (int i = 0; i < 6; ++i)
                d.drawn[static_cast<std::size_t>(i)] = n[i];
            d.bonus[0] = n[6];
        }
    }
};

const Fixture& Data() {
    static const Fixture f;
    return f;
}

void Report(benchmark::State& state) {
    // Needs the final iteration count, so it runs after the timed loop. The cast comes first, so
    // the products are formed in double and cannot overflow an int.
    state.counters["draws/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDraws,
                                                   benchmark::Counter::kIsRate);
    state.counters["judgements/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kDraws * kTickets, benchmark::Counter::kIsRate);
}

void BM_CheckEveryDraw(benchmark::State& state) {
    const Fixture& f = Data();
    long winners = 0;
    for (auto _ : state) {
        const EveryDrawSummary s = CheckEveryDraw(kGame, kRule, f.store, kTickets, f.draws);
        winners = s.winningTickets;
        benchmark::DoNotOptimize(winners);
    }
    state.counters["winning tickets"] = static_cast<double>(winners);
    Report(state);
}
BENCHMARK(BM_CheckEveryDraw)->Unit(benchmark::kMillisecond);

// Every ticket number against every drawn and bonus number, the rule applied.
void BM_PlainLoop(benchmark::State& state) {
    const Fixture& f = Data();
    std::vector<int> tickets(static_cast<std::size_t>(kTickets) * 6);
    for (int t = 1; t <= kTickets; ++t)
        for (int i = 1; i <= 6; ++i)
            tickets[static_cast<std::size_t>((t - 1) * 6 + i - 1)] = f.store.At(t, i);
    long winners = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter shows the wins of one pass, not a running
        // total.
        winners = 0;
        for (const Draw& d : f.draws) {
            for (int t = 0; t < kTickets; ++t) {
                const int* n = &tickets[static_cast<std::size_t>(t) * 6];
                // Numbers are distinct on both sides, so match ends between 0 and 6 and bonus at 0
                // or 1.
                int match = 0, bonus = 0;
                for (int i = 0; i < 6; ++i) {
                    for (int k = 0; k < 6; ++k)
                        match += n[i] == d.drawn[static_cast<std::size_t>(k)];
                    bonus += n[i] == d.bonus[0];
                }
                // Adds one per winning pair of ticket and draw, so a ticket that wins in several
                // draws counts each time.
                winners += match >= kRule.winMatches ||
                           (bonus == 1 && match >= kRule.winMatchesWithOneBonus);
            }
        }
        benchmark::DoNotOptimize(winners);
    }
    state.counters["winning tickets"] = static_cast<double>(winners);
    Report(state);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
