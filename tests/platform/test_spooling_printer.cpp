#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posix/SpoolingPrinter.h"

namespace fs = std::filesystem;

namespace {

// A folder with stand-in spoolers: "lp" records its arguments and the job it
// reads; a failing one refuses every job.
class StandInSpooler : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "varnek-spool-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        Script("lp",
               "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
               "cat >> \"$(dirname \"$0\")/jobs\"\nprintf '|' >> \"$(dirname \"$0\")/jobs\"\n");
        fs::create_directory(dir_ / "failing");
        Script("failing/lpr", "cat > /dev/null\necho 'no printer' >&2\nexit 1\n");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Script(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    struct FileStandIn : Printer {
        void Write(std::string_view bytes) override { written.append(bytes); }
        std::string written;
    };

    fs::path dir_;
};

}  // namespace

TEST_F(StandInSpooler, TheSpoolerIsFoundOnPathWithItsFixedArguments) {
    const std::vector<std::string> lp = FindSpooler("/nonexistent::" + dir_.string() + ":/bin");
    ASSERT_FALSE(lp.empty());
    EXPECT_EQ(lp[0], (dir_ / "lp").string());
    EXPECT_EQ(std::vector<std::string>(lp.begin() + 1, lp.end()),
              (std::vector<std::string>{"-s", "-o", "raw", "-t", "VARNEK"}));
    const std::vector<std::string> lpr = FindSpooler((dir_ / "failing").string());
    ASSERT_FALSE(lpr.empty());
    EXPECT_EQ(lpr[0], (dir_ / "failing/lpr").string());
    // A relative folder (the working folder, where files can be put) is never searched.
    EXPECT_TRUE(FindSpooler(":.:relative").empty());
}

TEST_F(StandInSpooler, EachReportIsOneJobAndAlsoStaysInTheFile) {
    FileStandIn file;
    SpoolingPrinter printer(file, FindSpooler(dir_.string()));
    printer.BeginReport();
    printer.Write("first\r\n");
    printer.Write("\f\r\n");
    EXPECT_EQ(printer.EndReport(), ReportOutcome::Printed);
    printer.BeginReport();
    printer.Write("second; $(touch x) `id`\r\n");  // bytes of a job, never a command
    EXPECT_EQ(printer.EndReport(), ReportOutcome::Printed);
    EXPECT_EQ(Read("jobs"), "first\r\n\f\r\n|second; $(touch x) `id`\r\n|");
    EXPECT_EQ(Read("args"), "-s\n-o\nraw\n-t\nVARNEK\n");
    EXPECT_EQ(file.written, "first\r\n\f\r\nsecond; $(touch x) `id`\r\n");
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(StandInSpooler, ARefusingOrMissingSpoolerIsAPrinterFailure) {
    FileStandIn file;
    struct Case {
        const char* name;
        std::vector<std::string> command;
    } cases[] = {{"refuses", FindSpooler((dir_ / "failing").string())},
                 {"missing", {(dir_ / "gone").string()}},
                 {"none on PATH", {}}};
    for (const Case& c : cases) {
        SpoolingPrinter printer(file, c.command);
        printer.BeginReport();
        printer.Write(std::string(200000, 'x'));  // more than a pipe holds
        try {
            printer.EndReport();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number, failure::kDeviceFault) << c.name;
        }
    }
    // The file keeps what was printed.
    EXPECT_EQ(file.written.size(), 3u * 200000u);
}

TEST_F(StandInSpooler, AReportOfMoreThanAThousandPagesIsNotSpooled) {
    FileStandIn file;
    SpoolingPrinter printer(file, FindSpooler(dir_.string()));
    printer.BeginReport();
    for (int page = 1; page <= 1000; ++page)
        printer.Write("line\r\n\f\r\n");
    EXPECT_EQ(printer.EndReport(), ReportOutcome::Printed);  // exactly 1000 pages
    printer.BeginReport();
    for (int page = 1; page <= 1000; ++page)
        printer.Write("line\r\n\f\r\n");
    printer.Write("page 1001\r\n");
    EXPECT_EQ(printer.EndReport(), ReportOutcome::TooLargeToSpool);
    EXPECT_EQ(Read("jobs").size(), 1000u * 9u + 1u);  // the first report alone
    EXPECT_EQ(file.written.size(), 2000u * 9u + 11u);
}

TEST_F(StandInSpooler, AStoppedReportIsSpooledAsFarAsItGot) {
    FileStandIn file;
    SpoolingPrinter printer(file, FindSpooler(dir_.string()));
    printer.BeginReport();
    printer.Write("half a list\r\n");
    printer.EndReport();
    EXPECT_EQ(Read("jobs"), "half a list\r\n|");
}

namespace {

// Whether the process runs (a zombie waiting to be reaped does not).
bool Running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A process the spooler started ends soon after the spooler was stopped.
bool EndsSoon(pid_t pid) {
    for (int i = 0; i < 100 && Running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !Running(pid);
}

// A job of distinct lines, so a lost or repeated piece shows.
std::string Job(std::size_t bytes) {
    std::string job;
    for (int line = 1; job.size() < bytes; ++line)
        job += "line " + std::to_string(line) + "\r\n";
    job.resize(bytes);
    return job;
}

// One stand-in spooler in a folder of its own; it notes its process id first.
class OneSpooler : public StandInSpooler {
protected:
    std::vector<std::string> Make(const std::string& name, const std::string& body) {
        fs::create_directory(dir_ / name);
        Script(name + "/lp", "echo $$ > \"$(dirname \"$0\")/pid\"\n" + body);
        return {(dir_ / name / "lp").string()};
    }
    pid_t Pid(const std::string& name) const { return std::stoi(Read(name + "/pid")); }

    // Prints one report of the job; the failure number, or 0 when printed.
    static int Print(SpoolingPrinter& printer, const std::string& job) {
        printer.BeginReport();
        printer.Write(job);
        try {
            EXPECT_EQ(printer.EndReport(), ReportOutcome::Printed);
            return 0;
        } catch (const Failure& f) {
            return f.number;
        }
    }
};

// Long enough for the slow reader, which starts three programs for each block it takes, on a
// machine busy with the other tests.
constexpr std::chrono::milliseconds kShortLimit{2000};
constexpr std::size_t kLargerThanThePipe = 200000;

}  // namespace

TEST_F(OneSpooler, ASpoolerThatTakesNothingWithinTheLimitIsAPrinterThatDoesNotRespond) {
    struct Case {
        const char* name;
        const char* body;
        std::size_t jobBytes;
        int failure;  // 0: printed, the job arrived whole
    };
    const char* kSlowReader =
        "while [ \"$(dd bs=16384 count=1 iflag=fullblock status=none | tee -a \"$(dirname "
        "\"$0\")/job\" | wc -c)\" -gt 0 ]; do sleep 0.15; done\n";
    // clang-format off
    const Case cases[] = {
        {"reads",   "cat > \"$(dirname \"$0\")/job\"\n", kLargerThanThePipe, 0},
        {"slow",    kSlowReader,                                kLargerThanThePipe, 0},
        {"sleeps",  "exec sleep 600\n",                        100,                failure::kDeviceTimeout},
        {"full",    "exec sleep 600\n",                        kLargerThanThePipe, failure::kDeviceTimeout},
        {"hangs",   "cat > /dev/null\nexec sleep 600\n",      kLargerThanThePipe, failure::kDeviceTimeout},
        {"fails",   "exit 3\n",                                kLargerThanThePipe, failure::kDeviceFault},
        {"stops",   "head -c 10 > /dev/null\nexit 0\n",       kLargerThanThePipe, failure::kDeviceFault},
    };
    // clang-format on
    for (const Case& c : cases) {
        FileStandIn file;
        SpoolingPrinter printer(file, Make(c.name, c.body), {}, kShortLimit);
        const std::string job = Job(c.jobBytes);
        EXPECT_EQ(Print(printer, job), c.failure) << c.name;
        EXPECT_EQ(file.written, job) << c.name;
        if (c.failure == 0) {
            EXPECT_TRUE(Read(std::string(c.name) + "/job") == job) << c.name;
        }
        // However the wait ended, the spooler is not left behind.
        EXPECT_FALSE(Running(Pid(c.name))) << c.name;
    }
    // The limit counts from the last bytes taken: the slow one took longer in all.
}

TEST_F(OneSpooler, TheCallerStopsTheWaitWhileTheJobIsFedOrTheSpoolerRuns) {
    // clang-format off
    const std::size_t sizes[] = {100, kLargerThanThePipe};
    // clang-format on
    for (std::size_t size : sizes) {
        const std::string name = "stopped" + std::to_string(size);
        int checks = 0;
        FileStandIn file;
        // A limit the test never reaches: only the caller ends the wait.
        SpoolingPrinter printer(
            file, Make(name, "exec sleep 600\n"), [&checks] { return ++checks == 3; },
            std::chrono::minutes(10));
        EXPECT_EQ(Print(printer, Job(size)), failure::kDeviceTimeout) << size;
        EXPECT_EQ(checks, 3) << size;  // the wait ended at the answer
        EXPECT_FALSE(Running(Pid(name))) << size;
    }
}

TEST_F(OneSpooler, AnEndOfTheRunDuringTheWaitStopsTheSpoolerWithWhatItStarted) {
    struct RunEnded {};
    FileStandIn file;
    const std::vector<std::string> command =
        Make("ended", "sleep 600 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n");
    int checks = 0;
    SpoolingPrinter printer(
        file, command,
        [&] {
            // Once the spooler has started its own process, the run ends.
            if (++checks > 1 && fs::exists(dir_ / "ended/child") && !Read("ended/child").empty())
                throw RunEnded{};
            return false;
        },
        std::chrono::minutes(10));
    printer.BeginReport();
    printer.Write(Job(100));
    EXPECT_THROW(printer.EndReport(), RunEnded);
    EXPECT_FALSE(Running(Pid("ended")));
    EXPECT_TRUE(EndsSoon(std::stoi(Read("ended/child"))));
    // A spooler that stops reading may again end the program with SIGPIPE outside the wait.
    struct sigaction now {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
