// Every possible draw of Pick 6 of 1 to 49 (13,983,816) against 1000 random
// tickets, win at 3: the plain way (each draw against each ticket by a 64-bit
// mask and a population count), the engine on one thread, and the engine on
// every core the process may use (taskset narrows them). Each reports its
// draws per second, the engine also the processor time of all its threads and
// its scaling: the draws per second on every core over one thread's times the
// cores. The plain loop and the engine must agree on every figure.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "analysis/PossibleDraws.h"

namespace {

constexpr GameDefinition kGame{6, 1, 49};
constexpr WinRule kRule{3, 0, 3, 3};
constexpr int kTickets = 1000;
constexpr std::uint64_t kDraws = 13983816;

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

// Seconds the hypervisor gave the cores the process may run on to other
// machines (the steal column of /proc/stat); 0 where that is not known. A
// thread on a stolen core stands still while the clock goes on.
double StolenSeconds() {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return 0;
    std::ifstream stat("/proc/stat");
    double ticks = 0;
    for (std::string line; std::getline(stat, line);) {
        int cpu = -1;
        unsigned long long user, nice, system, idle, iowait, irq, softirq, steal;
        if (std::sscanf(line.c_str(), "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &user,
                        &nice, &system, &idle, &iowait, &irq, &softirq, &steal) == 9 &&
            cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &mine))
            ticks += static_cast<double>(steal);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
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
    state.counters["draws_per_second"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsRate);
}

struct Timed {
    double wall = 0, cpu = 0, stolen = 0;  // seconds
    bool agrees = true;                    // with the plain loop
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration is a round: one run on one thread, then one on every core,
// so that both see the same clock speed of the machine. The figures are the
// medians over the rounds; the time shown is the run on every core.
void BM_EngineOneThreadAndAllCores(benchmark::State& state) {
    const auto cores = static_cast<int>(PossibleDrawCores());
    std::vector<double> oneWall, oneCpu, allWall, allCpu;
    double allTime = 0, allStolen = 0;
    const auto run = [&](int threads) -> Timed {
        const PossibleDrawRequest request{kGame, kRule, Tickets(), PossibleDrawMethod::Exact,
                                          threads};
        const double cpu = ProcessSeconds(), stolen = StolenSeconds();
        const auto started = std::chrono::steady_clock::now();
        const PossibleDrawResult r = JudgePossibleDraws(request);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        benchmark::DoNotOptimize(r);
        const bool agrees = r.judgedDraws == kDraws &&
                            (PlainFigures().draws == 0 || Same(FromEngine(r), PlainFigures()));
        return {wall.count(), ProcessSeconds() - cpu, StolenSeconds() - stolen, agrees};
    };
    for (auto _ : state) {
        const Timed one = run(1);
        const Timed all = run(0);  // one thread a core, as the program takes them
        if (!one.agrees || !all.agrees) {
            state.SkipWithError("the engine and the plain loop disagree");
            return;
        }
        oneWall.push_back(one.wall);
        oneCpu.push_back(one.cpu);
        allWall.push_back(all.wall);
        allCpu.push_back(all.cpu);
        allTime += all.wall;
        allStolen += all.stolen;
        state.SetIterationTime(all.wall);
    }
    const double oneRate = static_cast<double>(kDraws) / Median(oneWall);
    const double allRate = static_cast<double>(kDraws) / Median(allWall);
    state.counters["cores"] = cores;
    state.counters["one_thread_draws_per_second"] = oneRate;
    state.counters["all_cores_draws_per_second"] = allRate;
    // What the cores make of the one thread's speed: 1 would be no loss at all.
    state.counters["scaling"] = allRate / (oneRate * cores);
    state.counters["one_thread_seconds"] = Median(oneWall);
    state.counters["all_cores_seconds"] = Median(allWall);
    // With every thread's time: a machine busy with other work lengthens the
    // wall time of the run on all cores, not the work it does.
    state.counters["one_thread_cpu_seconds"] = Median(oneCpu);
    state.counters["all_cores_cpu_seconds"] = Median(allCpu);
    // The share of the cores' time taken from them during the runs on every
    // core: the scaling cannot be above 1 less this.
    state.counters["all_cores_stolen_share"] = allStolen / (allTime * cores);
}

}  // namespace

BENCHMARK(BM_PlainMaskLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EngineOneThreadAndAllCores)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9)
    ->UseManualTime();

BENCHMARK_MAIN();
