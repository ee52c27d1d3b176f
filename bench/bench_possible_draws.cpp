// Every possible draw of Pick 6 of 1 to 49 (13,983,816) against 1000 random
// tickets, win at 3: the plain way (each draw against each ticket by a 64-bit
// mask and a population count), the engine on one thread, and the engine on
// every core. Each reports its draws per second (the engine also the processor
// time of all its threads); the plain loop and the engine must agree on every
// figure.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "analysis/PossibleDraws.h"

namespace {

constexpr GameDefinition kGame{6, 1, 49};
constexpr WinRule kRule{3, 0, 3, 3};
constexpr int kTickets = 1000;

const std::vector<std::vector<int>>& Tickets() {
    static const std::vector<std::vector<int>> tickets = [] {
        std::mt19937 random(2026);
        std::uniform_int_distribution<int> number(1, 49);
        std::vector<std::vector<int>> out;
        while (static_cast<int>(out.size()) < kTickets) {
            std::vector<int> t;
            while (t.size() < 6) {
                const int n = number(random);
                if (std::find(t.begin(), t.end(), n) == t.end()) t.push_back(n);
            }
            out.push_back(t);
        }
        return out;
    }();
    return tickets;
}

struct Figures {
    std::uint64_t draws = 0, withWinner = 0, winningTickets = 0;
    std::array<std::uint64_t, 8> best{};
};

// The plain way, built for the same processors as the engine's loops.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
Figures
PlainLoop(const std::vector<std::uint64_t>& masks) {
    Figures f;
    const int n = static_cast<int>(masks.size());
    for (int a = 1; a <= 44; ++a)
        for (int b = a + 1; b <= 45; ++b)
            for (int c = b + 1; c <= 46; ++c)
                for (int d = c + 1; d <= 47; ++d)
                    for (int e = d + 1; e <= 48; ++e) {
                        const std::uint64_t prefix =
                            (1ULL << a) | (1ULL << b) | (1ULL << c) | (1ULL << d) | (1ULL << e);
                        for (int g = e + 1; g <= 49; ++g) {
                            const std::uint64_t draw = prefix | (1ULL << g);
                            int best = 0, winners = 0;
                            for (int t = 0; t < n; ++t) {
                                const int m = std::popcount(masks[t] & draw);
                                best = std::max(best, m);
                                winners += m >= kRule.winMatches;
                            }
                            ++f.draws;
                            ++f.best[best];
                            f.withWinner += winners > 0;
                            f.winningTickets += winners;
                        }
                    }
    return f;
}

Figures FromEngine(const PossibleDrawResult& r) {
    Figures f;
    f.draws = r.judgedDraws;
    f.withWinner = r.drawsWithWinner;
    f.winningTickets = r.winningTickets;
    f.best = r.bestMatch;
    return f;
}

Figures& PlainFigures() {
    static Figures f;
    return f;
}

bool Same(const Figures& a, const Figures& b) {
    return a.draws == b.draws && a.withWinner == b.withWinner &&
           a.winningTickets == b.winningTickets && a.best == b.best;
}

// Processor time of the whole process, every thread's together.
double ProcessSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Report(benchmark::State& state, std::uint64_t draws) {
    state.counters["draws_per_second"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsRate);
}

void BM_PlainMaskLoop(benchmark::State& state) {
    std::vector<std::uint64_t> masks;
    for (const auto& t : Tickets()) {
        std::uint64_t m = 0;
        for (int n : t)
            m |= 1ULL << n;
        masks.push_back(m);
    }
    std::uint64_t draws = 0;
    for (auto _ : state) {
        PlainFigures() = PlainLoop(masks);
        benchmark::DoNotOptimize(PlainFigures());
        draws += PlainFigures().draws;
    }
    Report(state, draws);
}

void EngineOn(benchmark::State& state, int threads) {
    const PossibleDrawRequest request{kGame, kRule, Tickets(), PossibleDrawMethod::Exact, threads};
    std::uint64_t draws = 0;
    const double before = ProcessSeconds();
    for (auto _ : state) {
        const PossibleDrawResult r = JudgePossibleDraws(request);
        benchmark::DoNotOptimize(r);
        draws += r.judgedDraws;
        if (PlainFigures().draws != 0 && !Same(FromEngine(r), PlainFigures())) {
            state.SkipWithError("the engine and the plain loop disagree");
            return;
        }
    }
    state.counters["threads"] =
        threads > 0 ? threads : static_cast<double>(std::thread::hardware_concurrency());
    // With every thread's time: a machine busy with other work lengthens the
    // wall time of the run on all cores, not the work it does.
    state.counters["cpu_seconds_per_run"] =
        (ProcessSeconds() - before) / static_cast<double>(state.iterations());
    Report(state, draws);
}

void BM_EngineOneThread(benchmark::State& state) {
    EngineOn(state, 1);
}
void BM_EngineAllCores(benchmark::State& state) {
    EngineOn(state, 0);
}

}  // namespace

BENCHMARK(BM_PlainMaskLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EngineOneThread)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EngineAllCores)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

BENCHMARK_MAIN();
