// Builds the shipped wheels: for each row of the tables of best known wheel sizes (the
// coverings, then the lottery wheels "t if m"), and for the lottery wheels players use most
// that no table lists, the smallest wheel the search finds within its step budget, proved by
// the checker before it is written, then one wheel directory per pick size.
//
// wheelgen COVERING.csv LOTTERY.csv OUTDIR [--seed N] [--steps N] [--symmetry N]
//          [--lottery-steps N] [--free-steps N] [--grouped-steps N] [--solver NODES]
//          [--orbits N] [--weighted-steps N] [--weighted-orbit-steps N] [--hot-steps N]
//          [--hot-run N] [--swap-steps N] [--swap-table-steps N] [--swap-orbit-steps N]
//          [--tabu-steps N] [--triple-steps N] [--triple-part-steps N] [--anneal-steps N]
//          [--anneal-choice-steps N] [--anneal-long-steps N] [--weigh-steps N]
//          [--weigh-long-steps N] [--jobs N] [--only k,t,v[,m] ...]
// --steps bounds the search for a covering, --lottery-steps for a lottery wheel of the
// table, --free-steps for one of the lottery wheels no table lists, --grouped-steps for a
// "3 if 4" wheel built from three groups of the numbers (each way: any groups, and in Pick
// 5 to 7 one group of 16). A "4 if 5" wheel of the lottery table is first searched with
// weights over whole tickets: over the ticket orbits of each group, --weighted-orbit-steps
// swaps each, then over the whole wheel, --weighted-steps swaps; 0 leaves that out. --swap-steps
// bounds the search for a "5 if 6" wheel of Pick 6 on 12 or 14 to 19 numbers; such a row of
// the lottery table still above its best known size is searched again with --swap-table-steps.
// Such a row of the table on a multiple of four numbers is first searched as wheels of whole
// orbits of the numbers moved in cycles of four, from several seeds, then in pairs,
// --swap-orbit-steps steps a search. With
// --only, just the named rows are searched again; the other wheels are read back from OUTDIR, so
// the wheel directories still list every wheel. With --solver, a row of a table that the search
// leaves above its best known size is solved again as wheels a group of permutations leaves
// unchanged, for each group with at most --orbits ticket orbits, by the CBC solver limited to NODES
// branch-and-bound nodes; without the solver this is skipped.
// --hot-steps gives a covering still above its best known size that many more annealing
// steps at a fixed size, in runs of --hot-run steps that cool slowly from a high heat.
// --tabu-steps then gives a covering still above its best known size that many steps of moves
// of one number at a fixed size.
// --triple-steps gives a "3 if 4" wheel of Pick 4 in the lottery table still above its best
// known size that many swaps of the weighted search over whole tickets by their triples, from
// the best wheel found and, with --triple-part-steps, from three near equal groups whose parts
// had that many swaps of the weighted search each; the smallest is kept.
// --anneal-steps gives a "3 if 4" wheel of Pick 5 of the lottery table still above its best
// known size that many steps of annealing one number of a ticket at a time, from the best
// wheel found; 0 leaves that out. On 18 numbers the table's wheel on 19 as OUTDIR holds it at the
// start is first narrowed by each number in turn and each start annealed from two seeds.
// --anneal-choice-steps then gives such a wheel on 23 or more numbers still above its best
// known size that many steps of the same annealing, warmer and with the cheapest of several
// moves proposed at each step; on 23 numbers then from that wheel in 14 more walks of half as
// many steps each, a size tried again only after long, the smallest kept.
// --anneal-long-steps then gives such a wheel on 26 or 27 numbers still above its best known
// size that many steps of that annealing from each of three seeds, each size tried for longer
// before it starts again; on 27 from the table's wheel on 26 as OUTDIR holds it at the start,
// with greedy tickets added for the draws holding the 27th number.
// --weigh-steps gives such a wheel on 32 to 34 numbers still above its best known size that
// many steps of the same moves weighed by how long each draw stays unmatched, from the best
// wheel found; 0 leaves that out. With --weigh-long-steps, the wheel on 34 numbers has in place
// of that six runs of that many steps from the same wheel, each from a seed of its own and
// each size tried again after 2 million steps; the smallest is kept.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "CoveringSearch.h"
#include "FieldLineGroups.h"
#include "GroupedSearch.h"
#include "HotAnnealing.h"
#include "IcosahedralGroups.h"
#include "LotteryAnnealing.h"
#include "OrbitSolver.h"
#include "OrbitSwapSearch.h"
#include "PackedSearch.h"
#include "SwapSearch.h"
#include "TabuCover.h"
#include "TripleWeighted.h"
#include "WeightedCover.h"
#include "WheelFiles.h"
#include "wheelcheck/WheelCheck.h"

namespace {

// The weighted search over a group's ticket orbits is held in memory whole, so groups with
// more orbits than this are left out; the solver's limit is far lower.
constexpr std::size_t kWeightedOrbitLimit = 3000;

// How many seeds the search over cycles of four numbers is run from.
constexpr int kCycleRounds = 6;

// Where a row comes from; rows without a best known size are searched for their own budget.
enum class Source { Covering, Lottery, Popular };

struct Job {
    wheelcheck::ReferenceRow row;
    Source source = Source::Covering;
    wheelgen::SearchResult result;
    double seconds = 0;
    bool kept = false;  // not searched again: the wheel already in OUTDIR
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Each wheel has its own seed, so the result does not depend on which thread ran it. A
// covering keeps the seed it always had.
std::uint64_t WheelSeed(std::uint64_t seed, const wheelcheck::ReferenceRow& row) {
    std::uint64_t x =
        seed * 0x9e3779b97f4a7c15ULL +
        static_cast<std::uint64_t>(row.pickSize * 10000 + row.guarantee * 100 + row.numbers);
    if (row.drawn != row.guarantee) x += static_cast<std::uint64_t>(row.drawn) * 1000003ULL;
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ULL;
    return x ^ (x >> 29);
}

std::string RowName(const wheelcheck::ReferenceRow& row) {
    std::string name = std::to_string(row.pickSize) + "," + std::to_string(row.guarantee) + "," +
                       std::to_string(row.numbers);
    if (row.drawn != row.guarantee) name += "," + std::to_string(row.drawn);
    return name;
}

std::string NameOf(const wheelcheck::ReferenceRow& row) {
    return wheelgen::WheelName(row.numbers, row.guarantee, row.drawn);
}

// The lottery wheels players use most: "3 if 4", "3 if 5", "4 if 5", "4 if 6" and "5 if 6"
// on 10 to 30 numbers, where the pick size holds the draw. Pick 3 has none; Pick 4 has
// "3 if 4". Rows the lottery table lists already are left to it. To keep each wheel
// directory within the 100 wheels the list shows, past 20 numbers only the even counts are
// offered, in Pick 6, beside its many coverings, only 25 and 30; a row that needs more than
// 1000 tickets, which no store holds, is dropped. The kinds for two more drawn than matched,
// "3 if 5" and "4 if 6", stop at 25 numbers in Pick 6 and at 20 in Pick 7, and Pick 7 has no
// kinds for 6 drawn: a step of those searches costs many times as much, and on 30 numbers
// one search takes longer than all the others of its pick size.
std::vector<wheelcheck::ReferenceRow> PopularRows() {
    const std::pair<int, int> kinds[] = {{3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}};
    std::vector<wheelcheck::ReferenceRow> rows;
    for (int pickSize = 4; pickSize <= 7; ++pickSize)
        for (const auto& [t, m] : kinds)
            for (int v = 10; v <= 30; ++v) {
                if (m > pickSize || (pickSize == 7 && m == 6) ||
                    (m == t + 2 && v > (pickSize == 6   ? 25
                                        : pickSize == 7 ? 20
                                                        : 30)) ||
                    (v > 20 && v % (pickSize == 6 ? 5 : 2) != 0))
                    continue;
                wheelcheck::ReferenceRow row;
                row.pickSize = pickSize;
                row.guarantee = t;
                row.drawn = m;
                row.numbers = v;
                rows.push_back(row);
            }
    return rows;
}

// The wheel already in OUTDIR for a row that is not searched again; its pattern file alone
// says how many tickets it holds, so the directories can be written anew from the files.
std::vector<wheelgen::TicketMask> ShippedTickets(const std::string& dir,
                                                 const wheelcheck::ReferenceRow& row) {
    const std::string text =
        ReadAll(dir + "/" + wheelgen::PatternFileName(NameOf(row), row.pickSize));
    const int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::vector<wheelgen::TicketMask> tickets;
    for (const std::vector<int>& ticket : wheelcheck::ParsePattern(text, count, row.pickSize)) {
        wheelgen::TicketMask mask = 0;
        for (int position : ticket)
            mask |= wheelgen::TicketMask{1} << (position - 1);
        tickets.push_back(mask);
    }
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

// "5 if 6" in Pick 6 on 12 and 14 to 19 numbers (13 is at its best known size already): a
// ticket matches a draw in 5 when it is one swap from it, and the search over swaps alone does
// far better there.
bool IsSwapRow(const wheelcheck::ReferenceRow& row) {
    return row.pickSize == 6 && row.guarantee == 5 && row.drawn == 6 && row.numbers <= 19 &&
           (row.numbers >= 14 || row.numbers == 12);
}

// "3 if 4" of Pick 5 on at most 27 numbers, where moving one number of a ticket at a time beats
// the searches over groups of the numbers.
bool IsAnnealedRow(const wheelcheck::ReferenceRow& row) {
    return row.pickSize == 5 && row.guarantee == 3 && row.drawn == 4 && row.numbers <= 27;
}

// "3 if 4" of Pick 5 on 18 numbers, where the table's wheel on 19 narrowed by one number starts
// the one-number annealing far below where the row's own wheel leaves it.
bool IsNarrowedRow(const wheelcheck::ReferenceRow& row) {
    return IsAnnealedRow(row) && row.numbers == 18;
}

// The attempts from each narrowed start and the steps of each.
constexpr int kNarrowedAttempts = 2;
constexpr std::uint64_t kNarrowedSteps = 5'000'000;

// The covering of Pick 5 needing 4 on 17 numbers, where the groups modulo a prime, of rotations
// and of the icosahedron stall well above the best known size and the maps of the field of 16
// elements come close to it.
bool IsFieldLineRow(const wheelcheck::ReferenceRow& row) {
    return row.pickSize == 5 && row.guarantee == 4 && row.numbers == 17;
}

// Annealed rows on 23 or more numbers, where the plain annealing ends in wheels whose every
// ticket fewer leaves some ten draws it cannot match; weighing six moves a step at a warmer
// heat leaves about half as many and goes on from there.
bool IsChoiceAnnealedRow(const wheelcheck::ReferenceRow& row) {
    return IsAnnealedRow(row) && row.numbers >= 23;
}
// The tuning of that annealing.
constexpr double kChoiceHeat = 1.2;
constexpr int kChoiceTries = 6;

// On 23 numbers that annealing stops a few tickets above the best known size; from there most
// walks stay put, but now and then one finds a run of smaller sizes, so many walks from that
// wheel, each with its own seed and trying a size again only after long, are kept the smallest.
bool IsLongChoiceRow(const wheelcheck::ReferenceRow& row) {
    return IsChoiceAnnealedRow(row) && row.numbers == 23;
}
// The walks, the steps of each as a share of --anneal-choice-steps, and the steps after which
// a size is tried again.
constexpr int kLongChoiceRuns = 14;
constexpr std::uint64_t kLongChoiceShare = 2;  // a walk takes the steps divided by this
constexpr std::uint64_t kLongChoiceAttemptSteps = 10'000'000;

// Choice-annealed rows on 26 and 27 numbers, where a size tried again every two million steps
// is left before the walk has gone far enough to close its last draws: trying each size for
// longer goes on down, much further from some seeds than from others.
bool IsLongAttemptRow(const wheelcheck::ReferenceRow& row) {
    return IsChoiceAnnealedRow(row) && (row.numbers == 26 || row.numbers == 27);
}
constexpr std::uint64_t kLongAttemptSteps = 10'000'000;
// The walks, each from a seed of its own.
constexpr int kLongAttempts = 3;

// Of those, 27 numbers, where the walks start from the wheel on 26 widened.
bool IsWidenedRow(const wheelcheck::ReferenceRow& row) {
    return IsLongAttemptRow(row) && row.numbers == 27;
}

// "3 if 4" of Pick 5 on 32 to 34 numbers: the wheels of groups leave a ticket or two that the
// plain annealing cannot take off, as every move there opens many draws, but weighing the draws
// left unmatched can.
bool IsWeighedRow(const wheelcheck::ReferenceRow& row) {
    return row.pickSize == 5 && row.guarantee == 3 && row.drawn == 4 && row.numbers >= 32 &&
           row.numbers <= 34;
}

// Of those, the row on 34 numbers, where a size tried again every 300 thousand steps stalls a
// ticket or two above where longer tries get, and one long run stalls where some of several
// shorter ones go on.
bool IsLongWeighedRow(const wheelcheck::ReferenceRow& row) {
    return IsWeighedRow(row) && row.numbers == 34;
}
// Its runs, each from the same start and its own seed, and the steps after which a size is
// tried again.
constexpr int kLongWeighedRuns = 6;
constexpr std::uint64_t kLongWeighedAttempt = 2'000'000;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr,
            "usage: wheelgen COVERING.csv LOTTERY.csv OUTDIR [--seed N] [--steps N] "
            "[--symmetry N] [--lottery-steps N] [--free-steps N] [--grouped-steps N] "
            "[--solver NODES] [--orbits N] [--weighted-steps N] [--weighted-orbit-steps N] "
            "[--hot-steps N] [--hot-run N] [--swap-steps N] [--swap-table-steps N] "
            "[--swap-orbit-steps N] [--tabu-steps N] [--triple-steps N] [--triple-part-steps N] "
            "[--anneal-steps N] [--anneal-choice-steps N] [--anneal-long-steps N] "
            "[--weigh-steps N] [--weigh-long-steps N] [--jobs N] [--only k,t,v[,m] ...]\n");
        return 2;
    }
    const std::string coveringPath = argv[1];
    const std::string lotteryPath = argv[2];
    const std::string outDir = argv[3];
    std::uint64_t seed = 1993;
    std::uint64_t steps = 60'000'000;
    std::uint64_t freeSteps = 1'000'000;
    std::uint64_t lotterySteps = 4'000'000;
    std::uint64_t groupedSteps = 16'000'000;
    std::uint64_t swapSteps = 12'000'000;
    std::uint64_t swapTableSteps = 0;
    std::uint64_t swapOrbitSteps = 0;
    std::uint64_t tripleSteps = 0;
    std::uint64_t triplePartSteps = 0;
    std::uint64_t annealSteps = 0;
    std::uint64_t annealChoiceSteps = 0;
    std::uint64_t annealLongSteps = 0;
    std::uint64_t weighSteps = 0;
    std::uint64_t weighLongSteps = 0;
    std::uint64_t symmetry = 0;
    std::uint64_t solverNodes = 0;
    std::uint64_t weightedSteps = 0;
    std::uint64_t weightedOrbitSteps = 0;
    std::uint64_t hotSteps = 0;
    std::uint64_t hotRun = 300'000'000;
    std::uint64_t tabuSteps = 0;
    std::size_t orbitLimit = 1200;
    std::set<std::string> only;
    unsigned jobsWanted = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
        if (option == "--only") {
            only.insert(argv[i + 1]);
        } else if (option == "--symmetry") {
            symmetry = value;
        } else if (option == "--seed") {
            seed = value;
        } else if (option == "--steps") {
            steps = value;
        } else if (option == "--solver") {
            solverNodes = value;
        } else if (option == "--hot-steps") {
            hotSteps = value;
        } else if (option == "--hot-run") {
            hotRun = std::max<std::uint64_t>(1, value);
        } else if (option == "--tabu-steps") {
            tabuSteps = value;
        } else if (option == "--orbits") {
            orbitLimit = value;
        } else if (option == "--lottery-steps") {
            lotterySteps = value;
        } else if (option == "--free-steps") {
            freeSteps = value;
        } else if (option == "--grouped-steps") {
            groupedSteps = value;
        } else if (option == "--weighted-steps") {
            weightedSteps = value;
        } else if (option == "--weighted-orbit-steps") {
            weightedOrbitSteps = value;
        } else if (option == "--swap-steps") {
            swapSteps = value;
        } else if (option == "--swap-table-steps") {
            swapTableSteps = value;
        } else if (option == "--swap-orbit-steps") {
            swapOrbitSteps = value;
        } else if (option == "--triple-steps") {
            tripleSteps = value;
        } else if (option == "--triple-part-steps") {
            triplePartSteps = value;
        } else if (option == "--anneal-steps") {
            annealSteps = value;
        } else if (option == "--anneal-choice-steps") {
            annealChoiceSteps = value;
        } else if (option == "--anneal-long-steps") {
            annealLongSteps = value;
        } else if (option == "--weigh-steps") {
            weighSteps = value;
        } else if (option == "--weigh-long-steps") {
            weighLongSteps = value;
        } else if (option == "--jobs") {
            jobsWanted = static_cast<unsigned>(std::max<std::uint64_t>(1, value));
        } else {
            std::fprintf(stderr, "wheelgen: unknown option %s\n", option.c_str());
            return 2;
        }
    }

    try {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Job> jobs;
        std::set<std::tuple<int, int, int, int>> listed;
        auto addRow = [&](const wheelcheck::ReferenceRow& row, Source source) {
            if (listed.insert({row.pickSize, row.guarantee, row.drawn, row.numbers}).second)
                jobs.push_back({row, source, {}, 0, false});
        };
        for (const wheelcheck::ReferenceRow& row :
             wheelcheck::ParseReferenceTable(ReadAll(coveringPath))) {
            if (row.drawn != row.guarantee)
                throw std::runtime_error("the covering table lists a lottery wheel");
            addRow(row, Source::Covering);
        }
        for (const wheelcheck::ReferenceRow& row :
             wheelcheck::ParseReferenceTable(ReadAll(lotteryPath)))
            addRow(row, Source::Lottery);
        for (const wheelcheck::ReferenceRow& row : PopularRows())
            addRow(row, Source::Popular);
        std::set<std::string> unknown = only;
        for (Job& job : jobs) {
            unknown.erase(RowName(job.row));
            if (!only.empty() && !only.contains(RowName(job.row))) {
                job.kept = true;
                // A popular row left out before has no file to keep; a missing wheel of a
                // table is reported by the tests.
                if (!std::ifstream(outDir + "/" +
                                   wheelgen::PatternFileName(NameOf(job.row), job.row.pickSize))) {
                    if (job.source != Source::Popular)
                        std::fprintf(stderr, "wheelgen: no wheel yet for %s\n",
                                     RowName(job.row).c_str());
                    continue;
                }
                job.result.tickets = ShippedTickets(outDir, job.row);
                job.result.greedySize = static_cast<int>(job.result.tickets.size());
            }
        }
        if (!unknown.empty()) throw std::runtime_error("no such row: " + *unknown.begin());
        // The long searches first, so that they do not finish last on one thread.
        std::vector<std::size_t> order(jobs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return jobs[a].row.bestKnown > jobs[b].row.bestKnown;
        });

        if (solverNodes > 0 && !wheelgen::SolverAvailable()) {
            std::fprintf(stderr,
                         "wheelgen: the solver cbc is not installed (Debian package coinor-cbc); "
                         "the wheels of a group are not solved, the search alone is used\n");
            solverNodes = 0;
        }
        const std::string workStem = (std::filesystem::temp_directory_path() /
                                      ("wheelgen-" + std::to_string(getpid()) + "-"))
                                         .string();

        // The wheels on one number more for the rows annealed from them narrowed, and on one
        // number fewer for those annealed from them widened, read before any job writes, so
        // that the result does not depend on which thread runs first.
        std::map<std::size_t, std::vector<wheelgen::TicketMask>> widerWheels;
        std::map<std::size_t, std::vector<wheelgen::TicketMask>> narrowerWheels;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const wheelcheck::ReferenceRow& row = jobs[i].row;
            if (jobs[i].kept || jobs[i].source != Source::Lottery) continue;
            const bool narrowed = annealSteps > 0 && IsNarrowedRow(row);
            const bool widened = annealLongSteps > 0 && IsWidenedRow(row);
            if (!narrowed && !widened) continue;
            wheelcheck::ReferenceRow next = row;
            next.numbers = row.numbers + (narrowed ? 1 : -1);
            for (const Job& other : jobs) {
                if (other.source != Source::Lottery || NameOf(other.row) != NameOf(next) ||
                    other.row.pickSize != row.pickSize ||
                    !std::ifstream(outDir + "/" +
                                   wheelgen::PatternFileName(NameOf(next), row.pickSize)))
                    continue;
                std::vector<wheelgen::TicketMask> tickets = ShippedTickets(outDir, other.row);
                const std::vector<std::vector<int>> indices = wheelgen::TicketIndices(tickets);
                if (tickets.size() >= 2 &&
                    wheelcheck::TicketFault(indices, next.numbers, row.pickSize).empty() &&
                    wheelcheck::MeetsEvery(indices, next.numbers, row.drawn, row.guarantee))
                    (narrowed ? widerWheels : narrowerWheels)[i] = std::move(tickets);
            }
        }

        std::atomic<std::size_t> next{0};
        std::mutex progress;
        auto work = [&] {
            for (std::size_t i; (i = next++) < order.size();) {
                Job& job = jobs[order[i]];
                const auto wider = widerWheels.find(order[i]);
                const auto narrower = narrowerWheels.find(order[i]);
                if (job.kept) continue;
                const auto began = std::chrono::steady_clock::now();
                wheelgen::SearchRequest request;
                request.numbers = job.row.numbers;
                request.pickSize = job.row.pickSize;
                request.guarantee = job.row.guarantee;
                request.drawn = job.row.drawn;
                request.target = job.row.bestKnown;
                request.seed = WheelSeed(seed, job.row);
                request.stepBudget = job.source == Source::Popular ? freeSteps : steps;
                request.symmetryBudget = job.source == Source::Popular   ? freeSteps
                                         : job.source == Source::Lottery ? 0
                                                                         : symmetry;
                // A row far beyond what a store holds is not worth the search.
                if (job.source == Source::Popular) request.giveUpAbove = 1300;
                // The search is weak on lottery wheels of the table; the solver does better
                // and takes the place of the rotations.
                if (job.source == Source::Lottery) request.stepBudget = lotterySteps;
                // "3 if 4" is built from three groups of the numbers; on a row of a table past
                // 23 numbers that beats the other searches by far, so they are left out there.
                const bool threeIfFour = job.row.guarantee == 3 && job.row.drawn == 4;
                const bool swapWheel = IsSwapRow(job.row);
                wheelgen::SearchResult grouped;
                wheelgen::SearchResult packed;
                // On 16 numbers the search over single tickets stops far above the wheels of
                // whole orbits of cycles; where those come within a twentieth of the best known
                // size, the longer search is left out.
                wheelgen::SearchResult cycled;
                if (swapWheel && job.source == Source::Lottery && swapOrbitSteps > 0 &&
                    job.row.numbers % 4 == 0) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = swapOrbitSteps;
                    cycled = wheelgen::FindCycleSwapWheel(asked, kCycleRounds);
                }
                if (!cycled.tickets.empty() &&
                    static_cast<int>(cycled.tickets.size()) * 20 <= job.row.bestKnown * 21) {
                    job.result = cycled;
                } else if (swapWheel) {
                    request.stepBudget = swapSteps;
                    // A row of the table also starts from the table's row on one number
                    // fewer, searched again here just as that row is.
                    wheelgen::SearchRequest fewer;
                    for (const Job& other : jobs)
                        if (job.source == Source::Lottery && other.source == Source::Lottery &&
                            IsSwapRow(other.row) && other.row.pickSize == job.row.pickSize &&
                            other.row.numbers == job.row.numbers - 1) {
                            fewer = request;
                            fewer.numbers = other.row.numbers;
                            fewer.target = other.row.bestKnown;
                            fewer.seed = WheelSeed(seed, other.row);
                        }
                    job.result =
                        wheelgen::FindSwapWheel(request, fewer.numbers > 0 ? &fewer : nullptr);
                    // A row of the table still above its best known size is searched again
                    // for longer, both starts with it, and the smaller wheel kept: the longer
                    // search does not always end smaller.
                    if (job.source == Source::Lottery && swapTableSteps > swapSteps &&
                        static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                        wheelgen::SearchRequest longer = request;
                        longer.stepBudget = swapTableSteps;
                        wheelgen::SearchRequest longerFewer = fewer;
                        longerFewer.stepBudget = swapTableSteps;
                        const wheelgen::SearchResult other = wheelgen::FindSwapWheel(
                            longer, fewer.numbers > 0 ? &longerFewer : nullptr);
                        if (other.tickets.size() < job.result.tickets.size()) job.result = other;
                    }
                    if (!cycled.tickets.empty() &&
                        cycled.tickets.size() < job.result.tickets.size())
                        job.result = cycled;
                } else if (threeIfFour) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = groupedSteps;
                    grouped = wheelgen::FindGroupedWheel(asked);
                    packed = wheelgen::FindPackedWheel(asked);
                }
                // "4 if 5" of the table: the weighted search, and where it reaches the best known
                // size the other searches are left out.
                wheelgen::SearchResult weighted;
                if (job.row.guarantee == 4 && job.row.drawn == 5 && job.source == Source::Lottery &&
                    (weightedSteps > 0 || weightedOrbitSteps > 0)) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = weightedSteps;
                    weighted = wheelgen::FindFourIfFiveWheel(asked, weightedOrbitSteps,
                                                             kWeightedOrbitLimit);
                }
                const bool weightedEnough =
                    !weighted.tickets.empty() &&
                    static_cast<int>(weighted.tickets.size()) <= job.row.bestKnown;
                if (weightedEnough) {
                    job.result = weighted;
                } else if (!swapWheel && (!threeIfFour || job.row.numbers < 24 ||
                                          job.source == Source::Popular)) {
                    // With the solver, a lottery wheel of the table is solved first from the
                    // greedy wheel, and searched once, from the best the groups gave.
                    const bool solveFirst = solverNodes > 0 && job.source == Source::Lottery;
                    if (solveFirst) {
                        job.result.tickets =
                            wheelgen::GreedyWheel(request.numbers, request.pickSize,
                                                  request.guarantee, request.drawn, request.seed);
                        job.result.greedySize = static_cast<int>(job.result.tickets.size());
                    } else {
                        job.result = wheelgen::FindWheel(request);
                    }
                    auto size = [&] { return static_cast<int>(job.result.tickets.size()); };
                    if (solverNodes > 0 && job.row.bestKnown > 0 && size() > job.row.bestKnown) {
                        bool solved = false;
                        for (const wheelgen::Group& group :
                             wheelgen::CandidateGroups(job.row.numbers)) {
                            if (size() <= job.row.bestKnown) break;
                            const wheelgen::OrbitProblem problem = wheelgen::BuildOrbitProblem(
                                job.row.numbers, job.row.pickSize, job.row.guarantee, job.row.drawn,
                                group, orbitLimit);
                            const std::vector<wheelgen::TicketMask> tickets =
                                wheelgen::SolveOrbitProblem(problem, size(), solverNodes,
                                                            workStem + RowName(job.row));
                            if (!tickets.empty()) job.result.tickets = tickets, solved = true;
                        }
                        // The best wheel of a group is often a ticket or two from a smaller one
                        // that no group leaves unchanged.
                        if ((solved || solveFirst) && size() > job.row.bestKnown) {
                            request.start = job.result.tickets;
                            request.symmetryBudget = 0;
                            const wheelgen::SearchResult further = wheelgen::FindWheel(request);
                            if (further.tickets.size() < job.result.tickets.size())
                                job.result.tickets = further.tickets;
                        }
                    }
                }
                if (!weighted.tickets.empty() &&
                    (job.result.tickets.empty() ||
                     weighted.tickets.size() < job.result.tickets.size()))
                    job.result = weighted;
                // The wheel each group leaves unchanged, solved while the row is above its best
                // known size and taken only when smaller.
                auto solveGroups = [&](const std::vector<wheelgen::Group>& groups) {
                    for (const wheelgen::Group& group : groups) {
                        if (static_cast<int>(job.result.tickets.size()) <= job.row.bestKnown) break;
                        const std::vector<wheelgen::TicketMask> tickets =
                            wheelgen::SolveOrbitProblem(
                                wheelgen::BuildOrbitProblem(job.row.numbers, job.row.pickSize,
                                                            job.row.guarantee, job.row.drawn, group,
                                                            orbitLimit),
                                static_cast<int>(job.result.tickets.size()), solverNodes,
                                workStem + RowName(job.row));
                        if (!tickets.empty()) job.result.tickets = tickets;
                    }
                };
                // A covering still above its best known size is solved again for the
                // icosahedral group; on the row the field fits, also for the maps of the
                // field, that wheel the start of the searches that follow.
                if (solverNodes > 0 && job.source == Source::Covering) {
                    solveGroups(wheelgen::IcosahedralGroups(job.row.numbers, 4));
                    if (IsFieldLineRow(job.row))
                        solveGroups(wheelgen::FieldLineGroups(job.row.numbers));
                }
                // A covering still above its best known size is shrunk further by long hot
                // runs from the best wheel found.
                if (hotSteps > 0 && job.source == Source::Covering &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                    wheelgen::SearchRequest hot = request;
                    hot.stepBudget = hotSteps;
                    const wheelgen::SearchResult shrunk =
                        wheelgen::ShrinkCoveringHot(hot, job.result.tickets, hotRun);
                    if (!shrunk.tickets.empty()) job.result.tickets = shrunk.tickets;
                }
                // Where that stalls a few t-sets short, moves of one number at a fixed size from
                // the best wheel found, taken only when smaller.
                if (tabuSteps > 0 && job.source == Source::Covering &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                    wheelgen::SearchRequest moves = request;
                    moves.stepBudget = tabuSteps;
                    const wheelgen::SearchResult shrunk =
                        wheelgen::ShrinkCoveringTabu(moves, job.result.tickets);
                    if (!shrunk.tickets.empty()) job.result.tickets = shrunk.tickets;
                }
                if (!grouped.tickets.empty() &&
                    (job.result.tickets.empty() ||
                     grouped.tickets.size() < job.result.tickets.size()))
                    job.result = grouped;
                // Where a group of 16 fits, its wheel is taken only when it is smaller still.
                if (!packed.tickets.empty() && packed.tickets.size() < job.result.tickets.size())
                    job.result = packed;
                // In Pick 4 the triples of a ticket are few and the search steps fast: the
                // wheel found is shrunk further, and so is the one from near equal groups
                // whose parts were shrunk first; the smallest is kept.
                if (tripleSteps > 0 && threeIfFour && job.source == Source::Lottery &&
                    job.row.pickSize == 4 &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = tripleSteps;
                    const wheelgen::SearchResult shrunk =
                        wheelgen::ShrinkThreeIfFour(asked, job.result.tickets);
                    if (!shrunk.tickets.empty() &&
                        shrunk.tickets.size() < job.result.tickets.size())
                        job.result.tickets = shrunk.tickets;
                    if (triplePartSteps > 0 &&
                        static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                        const wheelgen::SearchResult parted = wheelgen::FindWeightedGroupsWheel(
                            asked, groupedSteps / 8, triplePartSteps, 2, 4);
                        if (!parted.tickets.empty() &&
                            parted.tickets.size() < job.result.tickets.size())
                            job.result.tickets = parted.tickets;
                    }
                }
                // Where the table's wheel on one number more narrows to a better start, the
                // narrowed wheels are annealed first, each number dropped in turn, the smaller
                // kept.
                if (annealSteps > 0 && wider != widerWheels.end() &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = kNarrowedSteps;
                    const wheelgen::SearchResult narrowed =
                        wheelgen::ShrinkNarrowedWheel(asked, wider->second, kNarrowedAttempts);
                    if (!narrowed.tickets.empty() &&
                        (job.result.tickets.empty() ||
                         narrowed.tickets.size() < job.result.tickets.size()))
                        job.result.tickets = narrowed.tickets;
                }
                // Then annealed from the best wheel so far, the smaller kept.
                if (annealSteps > 0 && job.source == Source::Lottery && IsAnnealedRow(job.row) &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown &&
                    wheelcheck::MeetsEvery(wheelgen::TicketIndices(job.result.tickets),
                                           job.row.numbers, job.row.drawn, job.row.guarantee)) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = annealSteps;
                    const wheelgen::SearchResult annealed =
                        wheelgen::ShrinkLotteryWheel(asked, job.result.tickets);
                    if (!annealed.tickets.empty()) job.result.tickets = annealed.tickets;
                    if (annealChoiceSteps > 0 && IsChoiceAnnealedRow(job.row) &&
                        static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                        asked.stepBudget = annealChoiceSteps;
                        wheelgen::LotteryAnnealingTuning tuning;
                        tuning.heat = kChoiceHeat;
                        tuning.tries = kChoiceTries;
                        const wheelgen::SearchResult chosen =
                            wheelgen::ShrinkLotteryWheel(asked, job.result.tickets, tuning);
                        if (!chosen.tickets.empty()) job.result.tickets = chosen.tickets;
                        if (IsLongChoiceRow(job.row) &&
                            static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                            asked.stepBudget = annealChoiceSteps / kLongChoiceShare;
                            tuning.attemptSteps = kLongChoiceAttemptSteps;
                            const wheelgen::SearchResult runs = wheelgen::ShrinkLotteryWheelInRuns(
                                asked, job.result.tickets, tuning, kLongChoiceRuns);
                            if (!runs.tickets.empty()) job.result.tickets = runs.tickets;
                        }
                        if (annealLongSteps > 0 && IsLongAttemptRow(job.row) &&
                            static_cast<int>(job.result.tickets.size()) > job.row.bestKnown) {
                            asked.stepBudget = annealLongSteps;
                            tuning.attemptSteps = kLongAttemptSteps;
                            // On 27 from the table's wheel on 26, the draws holding the
                            // new number matched by greedy tickets: it starts far above the
                            // row's own wheel but goes far lower.
                            const std::vector<wheelgen::TicketMask> from =
                                narrower != narrowerWheels.end()
                                    ? wheelgen::GreedyWheel(job.row.numbers, job.row.pickSize,
                                                            job.row.guarantee, job.row.drawn,
                                                            request.seed, {}, narrower->second)
                                    : job.result.tickets;
                            const wheelgen::SearchResult longer =
                                wheelgen::ShrinkLotteryWheelInRuns(asked, from, tuning,
                                                                   kLongAttempts);
                            if (!longer.tickets.empty() &&
                                longer.tickets.size() < job.result.tickets.size())
                                job.result.tickets = longer.tickets;
                        }
                    }
                }
                // Then, where every move opens many draws, with the draws weighed.
                const bool weighLong = weighLongSteps > 0 && IsLongWeighedRow(job.row);
                if ((weighLong || weighSteps > 0) && job.source == Source::Lottery &&
                    IsWeighedRow(job.row) &&
                    static_cast<int>(job.result.tickets.size()) > job.row.bestKnown &&
                    wheelcheck::MeetsEvery(wheelgen::TicketIndices(job.result.tickets),
                                           job.row.numbers, job.row.drawn, job.row.guarantee)) {
                    wheelgen::SearchRequest asked = request;
                    asked.stepBudget = weighLong ? weighLongSteps : weighSteps;
                    wheelgen::LotteryAnnealingTuning weighed;
                    weighed.breakout = 1000;
                    // The gains come soon after a ticket is dropped, so a size is tried
                    // again often, each time with another ticket dropped.
                    weighed.attemptSteps = weighLong ? kLongWeighedAttempt : 300'000;
                    if (!weighLong) {
                        const wheelgen::SearchResult shrunk =
                            wheelgen::ShrinkLotteryWheel(asked, job.result.tickets, weighed);
                        if (!shrunk.tickets.empty()) job.result.tickets = shrunk.tickets;
                    } else {
                        // Runs from one start part early on different sizes, so several
                        // shorter runs from seeds of their own beat one long run.
                        const wheelgen::SearchResult runs = wheelgen::ShrinkLotteryWheelInRuns(
                            asked, job.result.tickets, weighed, kLongWeighedRuns);
                        if (!runs.tickets.empty()) job.result.tickets = runs.tickets;
                    }
                }
                job.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                // Each proved wheel is written at once, so a long run can be watched and
                // its results kept as they come.
                const std::vector<std::vector<int>> tickets =
                    wheelgen::TicketIndices(job.result.tickets);
                const bool fits = job.source != Source::Popular || tickets.size() <= 1000;
                if (fits &&
                    wheelcheck::TicketFault(tickets, job.row.numbers, job.row.pickSize).empty() &&
                    wheelcheck::MeetsEvery(tickets, job.row.numbers, job.row.drawn,
                                           job.row.guarantee))
                    WriteAll(
                        outDir + "/" + wheelgen::PatternFileName(NameOf(job.row), job.row.pickSize),
                        wheelgen::PatternText(job.result.tickets));
                const std::lock_guard<std::mutex> lock(progress);
                std::fprintf(stderr, "wheelgen: %s: %zu tickets (best known %d) in %.0f s\n",
                             RowName(job.row).c_str(), tickets.size(), job.row.bestKnown,
                             job.seconds);
            }
        };
        std::vector<std::thread> threads;
        for (unsigned j = 0; j < std::min<std::size_t>(jobsWanted, jobs.size()); ++j)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();

        using Key = std::tuple<int, int, int>;  // guarantee, drawn, numbers
        std::map<int, std::vector<std::pair<Key, wheelgen::ShippedWheel>>> byPick;
        std::map<Source, std::pair<double, double>> ratios;  // sum and largest
        std::map<Source, int> counted;
        std::printf("%-3s %-3s %-3s %-3s %10s %7s %6s %6s %8s\n", "k", "t", "m", "v", "best_known",
                    "greedy", "found", "ratio", "seconds");
        for (const Job& job : jobs) {
            const wheelcheck::ReferenceRow& row = job.row;
            const std::vector<std::vector<int>> tickets =
                wheelgen::TicketIndices(job.result.tickets);
            if (tickets.empty()) continue;
            if (job.source == Source::Popular && tickets.size() > 1000) {
                std::printf("%-3d %-3d %-3d %-3d %10s %7d %6zu  left out: above 1000 tickets\n",
                            row.pickSize, row.guarantee, row.drawn, row.numbers, "-",
                            job.result.greedySize, tickets.size());
                continue;
            }
            const std::string fault = wheelcheck::TicketFault(tickets, row.numbers, row.pickSize);
            const std::vector<int> table =
                wheelcheck::GuaranteeTable(tickets, row.numbers, row.pickSize);
            if (!fault.empty() || table[row.drawn] < row.guarantee)
                throw std::runtime_error("the search gave a wheel that fails its check");
            wheelgen::ShippedWheel wheel;
            wheel.name = NameOf(row);
            wheel.numbers = row.numbers;
            wheel.ticketCount = static_cast<int>(tickets.size());
            wheel.line1 = wheelcheck::SizeLine(row.numbers, wheel.ticketCount);
            wheel.line2 = wheelcheck::GuaranteeLine(row.numbers, table, row.drawn);
            WriteAll(outDir + "/" + wheelgen::PatternFileName(wheel.name, row.pickSize),
                     wheelgen::PatternText(job.result.tickets));
            byPick[row.pickSize].push_back({{row.guarantee, row.drawn, row.numbers}, wheel});
            std::string ratioText = "     -";
            if (row.bestKnown > 0) {
                const double ratio = static_cast<double>(wheel.ticketCount) / row.bestKnown;
                auto& [sum, largest] = ratios[job.source];
                sum += ratio;
                largest = std::max(largest, ratio);
                ++counted[job.source];
                char text[16];
                std::snprintf(text, sizeof text, "%6.3f", ratio);
                ratioText = text;
            }
            std::printf("%-3d %-3d %-3d %-3d %10d %7d %6d %s %8.1f\n", row.pickSize, row.guarantee,
                        row.drawn, row.numbers, row.bestKnown, job.result.greedySize,
                        wheel.ticketCount, ratioText.c_str(), job.seconds);
        }
        for (auto& [pickSize, wheels] : byPick) {
            std::stable_sort(wheels.begin(), wheels.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (wheels.size() > 100)
                throw std::runtime_error("more than 100 wheels for a pick size");
            std::vector<wheelgen::ShippedWheel> shown;
            for (const auto& entry : wheels)
                shown.push_back(entry.second);
            WriteAll(outDir + "/" + wheelgen::DirectoryFileName(pickSize),
                     wheelgen::DirectoryText(shown));
        }
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& [source, sums] : ratios)
            std::printf("%s: %d wheels, mean size / best known %.4f, largest ratio %.4f\n",
                        source == Source::Covering ? "coverings" : "lottery wheels",
                        counted[source], sums.first / counted[source], sums.second);
        std::printf("%zu rows, %.0f s\n", jobs.size(), total);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wheelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
