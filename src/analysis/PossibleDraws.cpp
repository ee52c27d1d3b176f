/*
 * Judges a set of tickets against the possible draws of a game, either all of them or a random
 * sample that grows until its margins are small enough. The constructor prepares a shared State
 * and starts a driver thread, which runs a Crew of workers round by round. Each worker fills a
 * tally of its own, and the tallies are added up after the round. While the work goes on, other
 * threads touch only atomics and fields fixed before the start; the result itself is read after
 * the driver has been joined.
 */
#include "analysis/PossibleDraws.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#if defined(__linux__)
#include <sched.h>
#endif

#include "analysis/PossibleDrawsEngine.h"

using namespace possible_draws;

namespace {

// More draws than this to enumerate and Automatic takes random draws: on
// this machine's like, a few seconds on every core for 1000 tickets.
constexpr std::uint64_t kExactDrawBudget = 300'000'000;
// Draws of a bonus game cost more: the bonus draws are judged for each.
constexpr std::uint64_t kBonusCostFactor = 4;

// Random draws come in batches of their own seed, so that the sample is the
// same whatever the number of threads.
constexpr int kBatchDraws = 1024;
// The first round is 16 * 1024 = 16384 draws, enough for a first margin from which the next round
// is sized.
constexpr std::uint64_t kFirstRoundBatches = 16;
// Caps a round at 2097152 draws, so the margin is looked at again now and then even when the
// forecast is far off.
constexpr std::uint64_t kLargestRoundBatches = 2048;

constexpr double kZ95 = 1.959964;

// The alignment gives every counter a cache line to itself; packed together, threads adding to
// neighbouring counters would slow each other down.
struct alignas(64) Counter {
    std::atomic<std::uint64_t> value{0};
};

std::uint64_t BatchSeed(std::uint64_t seed, std::uint64_t batch) {
    // splitmix64 of the pair, so neighbouring batches draw unrelated streams.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + batch + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Half-width of the 95 percent interval of a share. With 16384 draws, a share of one half gives
// about 0.0077, and one of 0 gives 3 / 16384, about 0.00018. Without draws it is 1, the full width
// of a share.
double ShareMargin(std::uint64_t hits, std::uint64_t n) {
    if (n == 0) return 1;
    const double p = static_cast<double>(hits) / static_cast<double>(n);
    const double dn = static_cast<double>(n);
    // A share never seen still has a margin: the rule of three.
    return std::max(kZ95 * std::sqrt(p * (1 - p) / dn), 3 / dn);
}

// Sampling goes on until the least certain share is within the target, so the winner share and
// every best-match share are looked at.
double WidestShareMargin(const Tally& t, int pick) {
    double widest = ShareMargin(t.drawsWithWinner, t.draws);
    for (int d = 0; d <= pick; ++d)
        widest = std::max(widest, ShareMargin(t.bestMatch[static_cast<std::size_t>(d)], t.draws));
    return widest;
}

unsigned ThreadsFor(const PossibleDrawRequest& r) {
    if (r.threads > 0) return static_cast<unsigned>(r.threads);
    return PossibleDrawCores();
}

// The run's threads, started with its first round of work and kept for the
// others. The thread that hands out the rounds only waits: one that works while
// it starts the others shares its core with the first of them.
class Crew {
public:
    // With no members Run would return at once and the work would be skipped without a sign.
    explicit Crew(unsigned size) : size_(std::max(1u, size)) {}
    ~Crew() {
        {
            // Set under the mutex, so that a member between its check and its wait cannot miss the
            // wake-up.
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        // The members use the mutex and conditions of this object, so they must have ended before
        // those are destroyed.
        for (std::thread& t : threads_)
            t.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    unsigned Size() const { return size_; }

    // Runs work(i) for every member i and waits for them all.
    void Run(const std::function<void(unsigned)>& work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only the address is kept. The function stays alive because Run does not return until
            // every member is done with it.
            work_ = &work;
            ++round_;
            running_ = size_;
        }
        // The round is published before the threads start. A new member has seen round 0 and finds
        // round 1, so it begins without being notified.
        if (threads_.empty())
            for (unsigned i = 0; i < size_; ++i)
                threads_.emplace_back([this, i] { Serve(i); });
        else
            wake_.notify_all();
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return running_ == 0; });
    }

private:
    void Serve(unsigned i) {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // Comparing round numbers keeps a member from repeating a round after a spurious
            // wake-up, or when it finishes before the others.
            wake_.wait(lock, [&] { return closing_ || round_ != seen; });
            if (closing_) return;
            seen = round_;
            // The pointer is copied under the lock, and the lock is released for the work itself;
            // otherwise the members would run one after another.
            const auto* work = work_;
            lock.unlock();
            (*work)(i);
            lock.lock();
            if (--running_ == 0) idle_.notify_one();
        }
    }

    const unsigned size_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    const std::function<void(unsigned)>* work_ = nullptr;
    std::uint64_t round_ = 0;
    unsigned running_ = 0;
    bool closing_ = false;
};

}  // namespace

unsigned PossibleDrawCores() {
#if defined(__linux__)
    // The cores this process may run on: fewer than the machine's under taskset.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
#endif
    // hardware_concurrency may return 0 when the number is not known, hence the lower bound of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

struct PossibleDrawRun::State {
    PossibleDrawRequest request;
    PreparedSet set;
    bool estimated = false;
    unsigned threads = 1;
    // Read by every thread every few draws: on a line no counter shares.
    alignas(64) std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Exact: the draws to judge (without their bonus draws), and each thread's draws done.
    std::uint64_t totalWork = 1;
    std::vector<Counter> done;
    // Random draws: the sample so far and the sample the margin is expected to need.
    alignas(64) std::atomic<std::uint64_t> sampled{0};
    std::atomic<std::uint64_t> needed{1};
    PossibleDrawResult result;

    // A snapshot while threads are still counting: it may lag behind them. Once the crew's round
    // has ended, it is exact.
    std::uint64_t DrawsDone() const {
        std::uint64_t sum = 0;
        for (const Counter& c : done)
            sum += c.value.load(std::memory_order_relaxed);
        return sum;
    }

    // Runs work(thread, tally) on every thread of the crew and adds up their tallies.
    template <typename Work>
    Tally OnEveryThread(Crew& crew, Work work) {
        // One tally per member, so judging needs no lock; they are summed only after Run has
        // returned.
        std::vector<Tally> tallies(crew.Size());
        crew.Run([&](unsigned i) { work(i, tallies[i]); });
        Tally sum;
        for (const Tally& t : tallies)
            sum.Add(t);
        return sum;
    }

    Tally EnumerateCombinations(Crew& crew) {
        const auto prefixes = CombinationPrefixes(set, std::min(set.pick - 1, 2));
        alignas(64) std::atomic<std::size_t> next{0};
        // Members take the next prefix from a shared counter instead of a fixed share, so one that
        // gets quick prefixes simply takes more. The judge is handed the stop flag and this
        // thread's counter, and a false from it ends the member's work.
        return OnEveryThread(crew, [&](unsigned i, Tally& tally) {
            CombinationJudge judge(set, tally, {&stop, &done[i].value});
            for (std::size_t k;
                 (k = next.fetch_add(1, std::memory_order_relaxed)) < prefixes.size();)
                if (!judge.Judge(prefixes[k])) return;
        });
    }

    Tally EnumerateDigits(Crew& crew) {
        const auto multisets = DigitMultisets(set.pick);
        alignas(64) std::atomic<std::size_t> next{0};
        return OnEveryThread(crew, [&](unsigned i, Tally& tally) {
            for (std::size_t k; (k = next.fetch_add(1)) < multisets.size();) {
                if (stop.load(std::memory_order_relaxed)) return;
                JudgeDigitMultiset(set, multisets[k], tally);
                // Progress is counted in draws and not in multisets, because totalWork is in draws
                // too and multisets stand for different numbers of them.
                done[i].value.fetch_add(DrawsOfDigitMultiset(set, multisets[k]),
                                        std::memory_order_relaxed);
            }
        });
    }

    void Enumerate(Crew& crew) {
        Tally t = set.digits ? EnumerateDigits(crew) : EnumerateCombinations(crew);
        // Taken from the count and not from the stop flag: a stop that arrives after the last draw
        // was judged still leaves a complete result.
        result.stopped = DrawsDone() < totalWork;
        Fill(t);
    }

    void Sample(Crew& crew) {
        Tally sample;
        std::uint64_t batches = 0;
        std::uint64_t round = kFirstRoundBatches;
        // Set before the first round, so that Progress has a true goal from the start.
        needed = round * kBatchDraws;
        for (;;) {
            alignas(64) std::atomic<std::uint64_t> next{0};
            const std::uint64_t first = batches;
            sample.Add(OnEveryThread(crew, [&](unsigned, Tally& tally) {
                for (std::uint64_t k; (k = next.fetch_add(1)) < round;) {
                    if (stop.load(std::memory_order_relaxed)) return;
                    // first carries the numbering on from round to round, so no batch number comes
                    // twice. The seed depends on the batch number and not on the thread that took
                    // it.
                    JudgeRandomDraws(set, BatchSeed(request.seed, first + k), kBatchDraws, tally);
                    sampled.fetch_add(kBatchDraws, std::memory_order_relaxed);
                }
            }));
            batches += round;
            // A stopped round may have judged only some of its batches. The sample counts its own
            // draws, so the shares remain right for what was judged.
            if (stop.load()) {
                result.stopped = true;
                break;
            }
            const double margin = WidestShareMargin(sample, set.pick);
            if (margin < request.targetMargin) break;
            // The margin shrinks as the root of the sample grows.
            const double grow = std::pow(margin / request.targetMargin, 2);
            const auto want = static_cast<std::uint64_t>(
                std::ceil(static_cast<double>(sample.draws) * grow * 1.05));
            round = std::clamp<std::uint64_t>((want - sample.draws) / kBatchDraws + 1,
                                              kFirstRoundBatches, kLargestRoundBatches);
            // The larger of the two: want may lie beyond a round cut to the cap, and a round
            // raised to the minimum may go beyond want.
            needed = std::max(want, sample.draws + round * kBatchDraws);
        }
        Fill(sample);
        // A stop before the first batch leaves no draws, and the means below would divide by zero.
        if (sample.draws == 0) return;
        const double n = static_cast<double>(sample.draws);
        result.winnerShareMargin = ShareMargin(sample.drawsWithWinner, sample.draws);
        for (int d = 0; d <= set.pick; ++d)
            result.bestMatchShareMargin[static_cast<std::size_t>(d)] =
                ShareMargin(sample.bestMatch[static_cast<std::size_t>(d)], sample.draws);
        // The variance is the mean of the squares less the square of the mean. Rounding can push
        // it just below zero when the draws hardly differ, so it is held at 0 before the root.
        const double mean = static_cast<double>(sample.winningTickets) / n;
        const double square = static_cast<double>(sample.winningTicketsSquared) / n;
        result.winningTicketsPerDrawMargin =
            kZ95 * std::sqrt(std::max(square - mean * mean, 0.0) / n);
    }

    void Fill(const Tally& t) {
        result.estimated = estimated;
        result.pickSize = set.pick;
        result.possibleDraws = CountPossibleDraws(request.game, request.rule);
        result.judgedDraws = t.draws;
        result.drawsWithWinner = t.drawsWithWinner;
        result.bestMatch = t.bestMatch;
        // An empty tally has no least best match to report, so the guarantee is 0.
        result.guarantee = t.draws > 0 ? t.leastBest : 0;
        result.winningTickets = t.winningTickets;
    }

    void Run() {
        {
            // The inner block ends the crew first: its threads are joined before finished is set,
            // so a finished run has no worker left.
            Crew crew(threads);
            if (estimated)
                Sample(crew);
            else
                Enumerate(crew);
        }
        finished = true;
    }
};

double PossibleDrawResult::WinnerShare() const {
    return judgedDraws == 0
               ? 0
               : static_cast<double>(drawsWithWinner) / static_cast<double>(judgedDraws);
}

double PossibleDrawResult::BestMatchShare(int d) const {
    // A match count outside the table gives 0, like a run without judged draws, so callers can
    // loop without checking the range.
    if (judgedDraws == 0 || d < 0 || d >= static_cast<int>(bestMatch.size())) return 0;
    return static_cast<double>(bestMatch[static_cast<std::size_t>(d)]) /
           static_cast<double>(judgedDraws);
}

double PossibleDrawResult::WinningTicketsPerDraw() const {
    return judgedDraws == 0
               ? 0
               : static_cast<double>(winningTickets) / static_cast<double>(judgedDraws);
}

// The tickets play no part in the count, so an empty list is prepared. Digit games count sequences
// with repeats: 10 numbers, pick 3 and no bonus give 1000.
std::uint64_t CountPossibleDraws(const GameDefinition& game, const WinRule& rule) {
    const PreparedSet s = Prepare(game, rule, {});
    if (s.digits) {
        std::uint64_t n = 1;
        for (int i = 0; i < s.pick + s.bonus; ++i)
            n *= static_cast<std::uint64_t>(s.numbers);
        return n;
    }
    // The bonus numbers come from those left after the draw: 6 of 49 with one bonus gives 13983816
    // * 43 = 601304088.
    return Choose(s.numbers, s.pick) * Choose(s.numbers - s.pick, s.bonus);
}

bool JudgesEveryPossibleDraw(const PossibleDrawRequest& request) {
    switch (request.method) {
        case PossibleDrawMethod::Exact:
            return true;
        case PossibleDrawMethod::Estimate:
            return false;
        case PossibleDrawMethod::Automatic:
            break;
    }
    const PreparedSet s = Prepare(request.game, request.rule, {});
    // Games of 0 to 9 are counted by the multisets of their digits: always few.
    if (s.digits) return true;
    // The bonus draws enter as a flat factor. 6 of 49 with a bonus costs 55935264 and is
    // enumerated; 7 of 99 has over 14 billion draws and is sampled.
    const std::uint64_t cost = Choose(s.numbers, s.pick) * (s.bonus > 0 ? kBonusCostFactor : 1);
    return cost <= kExactDrawBudget;
}

PossibleDrawRun::PossibleDrawRun(PossibleDrawRequest request) : state_(std::make_shared<State>()) {
    State& s = *state_;
    // The method and the prepared set are taken from the request before it is moved into the
    // state; afterwards only s.request may be used.
    s.estimated = !JudgesEveryPossibleDraw(request);
    s.set = Prepare(request.game, request.rule, request.tickets);
    s.request = std::move(request);
    s.threads = ThreadsFor(s.request);
    // Built at its full size because a Counter holds an atomic and cannot be moved, which rules
    // out growing the vector later.
    s.done = std::vector<Counter>(s.threads);
    s.totalWork = s.set.digits ? CountPossibleDraws(s.request.game, s.request.rule)
                               : Choose(s.set.numbers, s.set.pick);
    // Started last, when every field the workers read is in place. The thread holds its own
    // reference to the state.
    driver_ = std::thread([state = state_] { state->Run(); });
}

// Dropping a run asks it to stop and then waits, because destroying a thread that is still
// joinable would end the program.
PossibleDrawRun::~PossibleDrawRun() {
    Stop();
    if (driver_.joinable()) driver_.join();
}

PossibleDrawProgress PossibleDrawRun::Progress() const {
    const State& s = *state_;
    PossibleDrawProgress p;
    p.estimated = s.estimated;
    p.finished = s.finished.load();
    if (s.estimated) {
        p.shareDone = static_cast<double>(s.sampled.load()) / static_cast<double>(s.needed.load());
    } else {
        p.shareDone = static_cast<double>(s.DrawsDone()) /
                      static_cast<double>(std::max<std::uint64_t>(s.totalWork, 1));
    }
    // Held at 0.999 until the run has finished, as the needed sample is only a forecast and may be
    // reached early.
    p.shareDone = p.finished ? 1.0 : std::clamp(p.shareDone, 0.0, 0.999);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - s.started).count();
    if (p.finished)
        p.secondsLeft = 0;
    else if (p.shareDone > 0.005 && elapsed > 0.2)
        p.secondsLeft = elapsed * (1 - p.shareDone) / p.shareDone;
    return p;
}

bool PossibleDrawRun::Finished() const {
    return state_->finished.load();
}

void PossibleDrawRun::Stop() {
    // Only raises the flag and returns at once. Workers notice it at their next check, and what
    // they have judged by then still goes into the result.
    state_->stop = true;
}

PossibleDrawResult PossibleDrawRun::Result() {
    // Waits for the driver to end, which also makes its writes to the result visible here. Later
    // calls skip the wait and return the same result.
    if (driver_.joinable()) driver_.join();
    return state_->result;
}

PossibleDrawResult JudgePossibleDraws(const PossibleDrawRequest& request) {
    // Blocks the calling thread until all the work is done; callers that want progress or a way to
    // stop use PossibleDrawRun itself.
    PossibleDrawRun run(request);
    return run.Result();
}
