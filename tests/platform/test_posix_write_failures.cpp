// Saving tickets onto real files that cannot take them: a folder that cannot
// be written, a disk that fills up in the middle of the LOG file, a file-size
// limit. Each time the old LOG file stays as it was, no temporary file is
// left behind, the failure's message is shown and the run goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Failures.h"
#include "core/Program.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/Scripted.h"
#include "tickets/LogFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kOldLog = "the tickets saved before";

std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The program over the real file system of the current directory, with a
// scripted screen and keys, holding 40 tickets to save.
struct RealFilesRun {
    ScriptedConsole console;
    ScriptedInput input;
    InstantClock clock;
    ScriptedSound sound{clock};
    PosixFileSystem files{""};
    CapturedPrinter printer;
    std::unique_ptr<Program> p =
        std::make_unique<Program>(Platform{console, input, sound, clock, files, printer});

    RealFilesRun() {
        p->store.loggedCount = 40;
        for (int t = 1; t <= 40; ++t)
            for (int k = 1; k <= 6; ++k)
                p->store.At(t, k) = static_cast<std::int16_t>(t + k);
    }

    // Saves the tickets as 6-TIX.LOG; on a failure shows its message and
    // gives the failure number, then the three message rows.
    std::vector<std::string> SaveLog() {
        p->screenContext = ScreenContext::Tickets;
        try {
            WriteLogFile(*p, "6-TIX.LOG");
            return {"0"};
        } catch (const Failure& f) {
            // No key is typed: the box is read while it waits.
            try {
                HandleFailure(*p, f);
            } catch (const ScriptExhausted&) {
            }
            std::vector<std::string> out{std::to_string(f.number)};
            for (int row = 12; row <= 14; ++row) {
                std::string text = p->kit.screen.Text(row, 18, 45);
                text.erase(0, text.find_first_not_of(' '));
                text.erase(text.find_last_not_of(' ') + 1);
                out.push_back(text);
            }
            return out;
        }
    }
};

// Runs body in a child process and gives back the lines it wrote; "skip: why"
// as the first line when the child could not set up what the test needs.
// A child ended by a signal gives "signal N".
std::vector<std::string> InChild(const std::function<std::vector<std::string>()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {"skip: no pipe"};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        std::string text;
        for (const std::string& line : body())
            text += line + "\n";
        ssize_t ignored = write(pipeFds[1], text.data(), text.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeFds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return {"signal " + std::to_string(WTERMSIG(status))};
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The save, its message, and then a second, small save that goes through:
// the run was not ended by the failure.
std::vector<std::string> SaveThenSaveSmall(RealFilesRun& run) {
    std::vector<std::string> out = run.SaveLog();
    try {
        run.files.WriteFile("6-TIX.TXT", "1,2,3,4,5,6\r\n");
        out.push_back("went on");
    } catch (const Failure& f) {
        out.push_back("second save failed " + std::to_string(f.number));
    }
    return out;
}

const std::vector<std::string> kDiskFull{
    "61", "DISK SPACE IS FULL", "File: 6-TIX.LOG may have been", "Saved Incorrectly", "went on"};

class WriteFailures : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "varnek-wf-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        chmod(dir_.c_str(), 0755);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ignored;
        for (auto& e : fs::recursive_directory_iterator(dir_, ignored))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    fs::path old_;
    fs::path dir_;
};

TEST_F(WriteFailures, AFolderThatCannotBeWrittenKeepsTheOldLogFile) {
    fs::create_directory("ro");
    Put("ro/6-TIX.LOG", kOldLog);
    chmod("ro/6-TIX.LOG", 0666);  // the folder, not the file, refuses
    chmod("ro", 0555);
    auto lines = InChild([]() -> std::vector<std::string> {
        // Root may write anywhere; an ordinary user may not.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return {"skip: cannot run as an ordinary user here"};
        if (chdir("ro") != 0) return {"skip: cannot enter the folder"};
        RealFilesRun run;
        return run.SaveLog();
    });
    ASSERT_FALSE(lines.empty());
    if (lines[0].rfind("skip", 0) == 0) GTEST_SKIP() << lines[0];
    EXPECT_EQ(lines, (std::vector<std::string>{"70", "", "THE DISK IS WRITE PROTECTED", ""}));
    EXPECT_EQ(Get("ro/6-TIX.LOG"), kOldLog);
    EXPECT_EQ(Listing("ro"), std::vector<std::string>{"6-TIX.LOG"});
}

TEST_F(WriteFailures, ADiskThatFillsUpMidWriteSaysSoAndKeepsTheOldLogFile) {
    fs::create_directory("disk");
    auto lines = InChild([]() -> std::vector<std::string> {
        // A disk of three pages in a mount table of the child's own, so
        // nothing outlives the test.
        if (unshare(CLONE_NEWNS) != 0) return {"skip: a small disk needs root to be mounted"};
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("none", "disk", "tmpfs", 0, "size=12k") != 0)
            return {"skip: a small disk cannot be mounted here"};
        if (chdir("disk") != 0) return {"skip: cannot enter the disk"};
        Put("6-TIX.LOG", kOldLog);  // one page; the new file needs three
        RealFilesRun run;
        std::vector<std::string> out = SaveThenSaveSmall(run);
        out.push_back(Get("6-TIX.LOG") == kOldLog ? "old file kept" : "old file changed");
        for (const std::string& name : Listing("."))
            out.push_back(name);
        return out;
    });
    ASSERT_FALSE(lines.empty());
    if (lines[0].rfind("skip", 0) == 0) GTEST_SKIP() << lines[0];
    std::vector<std::string> want = kDiskFull;
    want.insert(want.end(), {"old file kept", "6-TIX.LOG", "6-TIX.TXT"});
    EXPECT_EQ(lines, want);
}

TEST_F(WriteFailures, AFileSizeLimitIsAFullDiskNotTheEndOfTheRun) {
    Put("6-TIX.LOG", kOldLog);
    auto lines = InChild([]() -> std::vector<std::string> {
        // Nothing here ignores SIGXFSZ: the file system must, or the limit
        // ends the process.
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return {"skip: no file size limit"};
        RealFilesRun run;
        return SaveThenSaveSmall(run);
    });
    EXPECT_EQ(lines, kDiskFull);
    EXPECT_EQ(Get("6-TIX.LOG"), kOldLog);
    EXPECT_EQ(Listing("."), (std::vector<std::string>{"6-TIX.LOG", "6-TIX.TXT"}));
}

}  // namespace
