// LOAD TEXT FILE over a 300 MB file in the page cache that holds no ticket:
// lowercase text and punctuation, so the scan looks at every byte. Beside it,
// a plain loop reads the same file in the same blocks and counts its line
// ends; the import should reach at least 0.2 of that loop's bytes per second.
//
// Before the benchmarks, the import's own memory is measured in a child
// process: its peak resident size against a child that does everything but
// the import. The file lives in a temporary folder and is removed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/Program.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Scripted.h"
#include "utility/TextImport.h"

namespace {

constexpr const char* kFileName = "NOISE.TXT";
constexpr std::size_t kFileSize = 300u * 1024 * 1024;

// The machine around one Program, with the real file system.
struct Machine {
    ScriptedConsole console;
    ScriptedInput input;
    InstantClock clock;
    ScriptedSound sound{clock};
    PosixFileSystem files{""};
    CapturedPrinter printer;
    Program p{Platform{console, input, sound, clock, files, printer}};
};

bool WriteNoiseFile(const std::string& path) {
    const std::string line =
        "the quick brown fox, jumps over the lazy dog; again & again! (or not?)\n";
    std::string chunk;
    while (chunk.size() < 1024 * 1024)
        chunk += line;
    chunk.resize(1024 * 1024);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = true;
    for (std::size_t done = 0; done < kFileSize && ok; done += chunk.size())
        ok = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    return std::fclose(f) == 0 && ok;
}

void BM_ImportTextFile(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        const int found = ReadTicketText(m.p, kFileName);
        if (found != 0) state.SkipWithError("the noise file gave tickets");
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_ImportTextFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CountLineEnds(benchmark::State& state) {
    Machine m;
    std::vector<char> block(kTextBlockSize);
    for (auto _ : state) {
        FileBlocks file(m.p.os.files, kFileName);
        std::size_t lines = 0;
        for (std::size_t n; (n = file.Read(block.data(), block.size())) > 0;)
            for (std::size_t i = 0; i < n; ++i)
                lines += block[i] == '\n';
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_CountLineEnds)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the bytes per second of each benchmark for the comparison.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end() && r.run_type == Run::RT_Iteration)
                rates[r.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

// The child: a Program on the real file system, with or without the import.
int ImportChild(bool import) {
    Machine m;
    if (import) {
        try {
            benchmark::DoNotOptimize(ReadTicketText(m.p, kFileName));
        } catch (const Failure& f) {
            std::fprintf(stderr, "import failed: %d\n", f.number);
            return 1;
        }
    }
    return 0;
}

// Peak resident size of a child run in kilobytes, -1 when it failed.
long ChildPeakKb(const char* self, bool import) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execl(self, self, "--import-child", import ? "import" : "empty",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--import-child") == 0)
        return ImportChild(std::strcmp(argv[2], "import") == 0);

    // The child is this program again, found before leaving the start folder.
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) return 1;
    self[len] = '\0';

    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/varnek-bench-import.XXXXXX";
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    int status = 1;
    if (WriteNoiseFile(kFileName)) {
        benchmark::Initialize(&argc, argv);
        const long empty = ChildPeakKb(self, false);
        const long import = ChildPeakKb(self, true);
        std::printf(
            "Import memory: peak resident %ld KB, empty run %ld KB, import's own %ld KB "
            "(limit 16384 KB)%s\n",
            import, empty, import - empty,
            empty < 0 || import < 0      ? ": a child failed"
            : import - empty < 16 * 1024 ? ""
                                         : ": OVER THE LIMIT");
        RateReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const double importRate = reporter.rates["BM_ImportTextFile"];
        const double loopRate = reporter.rates["BM_CountLineEnds"];
        if (loopRate > 0)
            std::printf(
                "Import against the line-end loop: %.2f of its bytes per second "
                "(at least 0.20)%s\n",
                importRate / loopRate, importRate / loopRate >= 0.2 ? "" : ": TOO SLOW");
        benchmark::Shutdown();
        status = 0;
    } else {
        std::perror("writing the 300 MB file");
    }
    unlink(kFileName);
    if (chdir("/") != 0 || rmdir(folder.c_str()) != 0) std::perror("removing the temporary folder");
    return status;
}
