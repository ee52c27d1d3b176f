// How long wheeling takes: the COMPLETE order on its own over the largest
// wheels, and the Wheel Numbers loop logging 924 tickets (COMPLETE of 12),
// on the scripted platform with sound off.
#include <benchmark/benchmark.h>

#include <string>

#include "operations/Wheel.h"
#include "operations/WheelFiles.h"
#include "support/Rig.h"

namespace {

void BM_CompleteOrderFiftyChooseSeven(benchmark::State& state) {
    for (auto _ : state) {
        CompleteWheelOrder order = StartCompleteWheel(50, 7, false);
        std::array<int, 8> at{};
        const std::uint64_t total = CompleteTicketTotal(50, 7, false);
        std::uint64_t sum = 0;
        for (std::uint64_t w = 0; w < total; ++w) {
            NextCompleteTicket(order, at);
            sum += static_cast<std::uint64_t>(at[7]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CompleteOrderFiftyChooseSeven)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WheelCompleteOfTwelve(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Rig r;
        r.p.settings.soundOn = 0;
        PrepareCompleteEntry(r.p);
        r.input.Type("\r12\r");
        for (int n = 1; n <= 12; ++n)
            r.input.Type(std::to_string(n * 4) + (n < 12 ? "\r" : ""));
        r.input.Key(27);
        r.input.Key('y');
        state.ResumeTiming();
        WheelNumbers(r.p);
        benchmark::DoNotOptimize(r.p.store.loggedCount);
    }
}
BENCHMARK(BM_WheelCompleteOfTwelve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
