// Builds the shipped wheels: for each row of the table of best known wheel sizes, the
// smallest wheel the search finds within its step budget, proved by the checker before
// it is written, then one wheel directory per pick size.
//
// wheelgen REFERENCE.csv OUTDIR [--seed N] [--steps N] [--symmetry N] [--jobs N]
//          [--only k,t,v ...]
// With --only, just the named rows are searched again; the other wheels are read back from
// OUTDIR, so the wheel directories still list every wheel.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CoveringSearch.h"
#include "WheelFiles.h"
#include "wheelcheck/WheelCheck.h"

namespace {

struct Job {
    wheelcheck::ReferenceRow row;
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

// Each wheel has its own seed, so the result does not depend on which thread ran it.
std::uint64_t WheelSeed(std::uint64_t seed, const wheelcheck::ReferenceRow& row) {
    std::uint64_t x =
        seed * 0x9e3779b97f4a7c15ULL +
        static_cast<std::uint64_t>(row.pickSize * 10000 + row.guarantee * 100 + row.numbers);
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ULL;
    return x ^ (x >> 29);
}

std::string RowName(const wheelcheck::ReferenceRow& row) {
    return std::to_string(row.pickSize) + "," + std::to_string(row.guarantee) + "," +
           std::to_string(row.numbers);
}

// The wheel already in OUTDIR for a row that is not searched again; its pattern file alone
// says how many tickets it holds, so the directories can be written anew from the files.
std::vector<wheelgen::TicketMask> ShippedTickets(const std::string& dir,
                                                 const wheelcheck::ReferenceRow& row) {
    const std::string name = wheelgen::WheelName(row.numbers, row.guarantee);
    const std::string text = ReadAll(dir + "/" + wheelgen::PatternFileName(name, row.pickSize));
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: wheelgen REFERENCE.csv OUTDIR [--seed N] [--steps N] "
                     "[--symmetry N] [--jobs N] [--only k,t,v ...]\n");
        return 2;
    }
    const std::string referencePath = argv[1];
    const std::string outDir = argv[2];
    std::uint64_t seed = 1993;
    std::uint64_t steps = 60'000'000;
    std::uint64_t symmetry = 0;
    std::set<std::string> only;
    unsigned jobsWanted = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 3; i + 1 < argc; i += 2) {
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
        for (const wheelcheck::ReferenceRow& row :
             wheelcheck::ParseReferenceTable(ReadAll(referencePath)))
            jobs.push_back({row, {}, 0, false});
        for (Job& job : jobs)
            if (!only.empty() && !only.contains(RowName(job.row))) {
                job.kept = true;
                job.result.tickets = ShippedTickets(outDir, job.row);
                job.result.greedySize = static_cast<int>(job.result.tickets.size());
            }
        // The long searches first, so that they do not finish last on one thread.
        std::vector<std::size_t> order(jobs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return jobs[a].row.bestKnown > jobs[b].row.bestKnown;
        });

        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < order.size();) {
                Job& job = jobs[order[i]];
                if (job.kept) continue;
                const auto began = std::chrono::steady_clock::now();
                wheelgen::SearchRequest request;
                request.numbers = job.row.numbers;
                request.pickSize = job.row.pickSize;
                request.guarantee = job.row.guarantee;
                request.target = job.row.bestKnown;
                request.seed = WheelSeed(seed, job.row);
                request.stepBudget = steps;
                request.symmetryBudget = symmetry;
                job.result = wheelgen::FindWheel(request);
                job.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            }
        };
        std::vector<std::thread> threads;
        for (unsigned j = 0; j < std::min<std::size_t>(jobsWanted, jobs.size()); ++j)
            threads.emplace_back(work);
        for (std::thread& thread : threads)
            thread.join();

        std::map<int, std::vector<std::pair<std::pair<int, int>, wheelgen::ShippedWheel>>> byPick;
        double ratioSum = 0;
        double ratioMax = 0;
        std::printf("%-3s %-3s %-3s %10s %7s %6s %6s %8s\n", "k", "t", "v", "best_known", "greedy",
                    "found", "ratio", "seconds");
        for (const Job& job : jobs) {
            const wheelcheck::ReferenceRow& row = job.row;
            const std::vector<std::vector<int>> tickets =
                wheelgen::TicketIndices(job.result.tickets);
            const std::string fault = wheelcheck::TicketFault(tickets, row.numbers, row.pickSize);
            const std::vector<int> table =
                wheelcheck::GuaranteeTable(tickets, row.numbers, row.pickSize);
            if (!fault.empty() || wheelcheck::Strength(table) < row.guarantee)
                throw std::runtime_error("the search gave a wheel that fails its check");
            wheelgen::ShippedWheel wheel;
            wheel.name = wheelgen::WheelName(row.numbers, row.guarantee);
            wheel.numbers = row.numbers;
            wheel.ticketCount = static_cast<int>(tickets.size());
            wheel.line1 = wheelcheck::SizeLine(row.numbers, wheel.ticketCount);
            wheel.line2 = wheelcheck::GuaranteeLine(row.numbers, table);
            WriteAll(outDir + "/" + wheelgen::PatternFileName(wheel.name, row.pickSize),
                     wheelgen::PatternText(job.result.tickets));
            byPick[row.pickSize].push_back({{row.guarantee, row.numbers}, wheel});
            const double ratio = static_cast<double>(wheel.ticketCount) / row.bestKnown;
            ratioSum += ratio;
            ratioMax = std::max(ratioMax, ratio);
            std::printf("%-3d %-3d %-3d %10d %7d %6d %6.3f %8.1f\n", row.pickSize, row.guarantee,
                        row.numbers, row.bestKnown, job.result.greedySize, wheel.ticketCount, ratio,
                        job.seconds);
        }
        for (auto& [pickSize, wheels] : byPick) {
            std::stable_sort(wheels.begin(), wheels.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (wheels.size() > 100)
                throw std::runtime_error("more than 100 wheels for a pick size");
            std::vector<wheelgen::ShippedWheel> listed;
            for (const auto& entry : wheels)
                listed.push_back(entry.second);
            WriteAll(outDir + "/" + wheelgen::DirectoryFileName(pickSize),
                     wheelgen::DirectoryText(listed));
        }
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%zu wheels, mean size / best known %.4f, largest ratio %.4f, %.0f s\n",
                    jobs.size(), ratioSum / static_cast<double>(jobs.size()), ratioMax, total);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wheelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
