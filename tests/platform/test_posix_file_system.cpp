#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Settings.h"
#include "help/Help.h"
#include "kit/FileLookup.h"
#include "platform/posix/PosixFileSystem.h"
#include "tickets/LogFile.h"
#include "tickets/TicketFixtures.h"

namespace fs = std::filesystem;

namespace {

// More than any file of these tests holds.
constexpr std::size_t kAll = 1 << 20;

// A fresh folder that is the current directory for the length of a test.
class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "varnek-fs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto& e : fs::recursive_directory_iterator(dir_, ignored)) {
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(dir_, ignored);
    }

    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> Listing(const fs::path& folder = ".") const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::string> Names(const std::vector<FileEntry>& entries) {
        std::vector<std::string> names;
        for (const auto& e : entries)
            names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    static int FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Failure& f) {
            return f.number;
        }
        return 0;
    }

    fs::path old_;
    fs::path dir_;
    PosixFileSystem files_{""};
};

// Runs action in a child process without root's right to write anywhere;
// returns the failure number it got, 0 for none, -1 when that is not possible.
int FailureAsOrdinaryUser(const std::function<void()>& action) {
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        int number = 0;
        try {
            action();
        } catch (const Failure& f) {
            number = f.number;
        }
        _exit(number);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST_F(PosixFiles, WildcardsMatchNameAndExtensionApartIgnoringCase) {
    for (const char* name :
         {"6-tix.log", "7-ABC.LOG", "a.log", "NOTES.TXT", "README", "LONGNAME1.LOG"}) {
        Put(name, "x");
    }
    fs::create_directory("X.LOG");
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.LOG", {"6-tix.log", "7-ABC.LOG", "LONGNAME1.LOG", "X.LOG", "a.log"}},
        {"6*.LOG", {"6-tix.log"}},
        {"?-*.LOG", {"6-tix.log", "7-ABC.LOG"}},
        {"6-TIX.LOG", {"6-tix.log"}},
        {"?.LOG", {"X.LOG", "a.log"}},
        {"*.*",
         {"6-tix.log", "7-ABC.LOG", "LONGNAME1.LOG", "NOTES.TXT", "README", "X.LOG", "a.log"}},
        {"*.T?T", {"NOTES.TXT"}},
        {"README", {"README"}},
        {"*.WHL", {}},
        {"../*.*", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(files_.Find(c.pattern)), c.names) << c.pattern;
    }
}

TEST_F(PosixFiles, EntriesTellKindSizeAndTime) {
    Put("BIG.LOG", std::string(70000, 'z'));
    Put("RO.LOG", "r");
    chmod("RO.LOG", 0444);
    fs::create_directory("X.LOG");
    // 14:07:33 local time on 5 December 1993: listed with the seconds made even.
    std::tm when{};
    when.tm_year = 93;
    when.tm_mon = 11;
    when.tm_mday = 5;
    when.tm_hour = 14;
    when.tm_min = 7;
    when.tm_sec = 33;
    when.tm_isdst = -1;
    timeval times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
    ASSERT_EQ(utimes("BIG.LOG", times), 0);

    std::vector<FileEntry> found = files_.Find("*.LOG");
    ASSERT_EQ(found.size(), 3u);
    auto entry = [&](const std::string& name) {
        return *std::find_if(found.begin(), found.end(),
                             [&](const FileEntry& e) { return e.name == name; });
    };
    FileEntry big = entry("BIG.LOG");
    EXPECT_EQ(big.size, 70000u);
    EXPECT_EQ(big.attributes, 32);
    EXPECT_EQ(big.modified.year, 1993);
    EXPECT_EQ(big.modified.month, 12);
    EXPECT_EQ(big.modified.day, 5);
    EXPECT_EQ(big.modified.hour, 14);
    EXPECT_EQ(big.modified.minute, 7);
    EXPECT_EQ(big.modified.second, 32);
    EXPECT_EQ(entry("RO.LOG").attributes, 1);
    EXPECT_EQ(entry("X.LOG").attributes, 16);
}

TEST_F(PosixFiles, NamesBuiltInCapitalsFindFilesInAnyCase) {
    Put("6-tix.log", "tickets");
    EXPECT_EQ(files_.ReadFile("6-TIX.LOG", kAll), "tickets");
    EXPECT_EQ(FailureOf([&] { files_.ReadFile("7-TIX.LOG", kAll); }), 53);
}

TEST_F(PosixFiles, WritingOverAFileInAnotherCaseKeepsOneFileUnderItsName) {
    Put("6-tix.log", "old");
    files_.WriteFile("6-TIX.LOG", "new tickets");
    EXPECT_EQ(Listing(), std::vector<std::string>{"6-tix.log"});
    EXPECT_EQ(Get("6-tix.log"), "new tickets");
    files_.WriteFile("VARNEK.SET", "settings");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"6-tix.log", "VARNEK.SET"}));
    EXPECT_EQ(Get("VARNEK.SET"), "settings");
}

TEST_F(PosixFiles, DeleteFindsTheFileInAnyCase) {
    Put("6-tix.bak", "x");
    files_.DeleteFile("6-TIX.BAK");
    EXPECT_TRUE(Listing().empty());
    EXPECT_EQ(FailureOf([&] { files_.DeleteFile("6-TIX.BAK"); }), 53);
}

TEST_F(PosixFiles, NamesThatReachOtherFoldersAreRefused) {
    fs::create_directory("sub");
    Put("sub/X.TXT", "inside");
    const std::string names[] = {"sub/X.TXT", "../X.TXT", "/etc/passwd",         "..",
                                 ".",         "",         std::string("A\0B", 3)};
    for (const std::string& name : names) {
        EXPECT_EQ(FailureOf([&] { files_.ReadFile(name, kAll); }), 64) << name;
        EXPECT_EQ(FailureOf([&] { files_.WriteFile(name, "y"); }), 64) << name;
        EXPECT_EQ(FailureOf([&] { files_.DeleteFile(name); }), 64) << name;
        EXPECT_EQ(FailureOf([&] { files_.ReadDataFile(name, kAll); }), 64) << name;
    }
    EXPECT_EQ(Get("sub/X.TXT"), "inside");
    EXPECT_EQ(Listing(), std::vector<std::string>{"sub"});
}

TEST_F(PosixFiles, AFailedWriteInAReadOnlyFolderLeavesTheOldFile) {
    fs::create_directory("ro");
    Put("ro/6-TIX.LOG", "old tickets");
    chmod("ro/6-TIX.LOG", 0666);  // the folder, not the file, refuses
    chmod("ro", 0555);
    chmod(".", 0755);
    int number = FailureAsOrdinaryUser([&] {
        PosixFileSystem files("");
        if (chdir("ro") != 0) _exit(254);
        files.WriteFile("6-TIX.LOG", "new tickets");
    });
    if (number == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(number, 70);
    EXPECT_EQ(Get("ro/6-TIX.LOG"), "old tickets");
    EXPECT_EQ(Listing("ro"), std::vector<std::string>{"6-TIX.LOG"});
}

TEST_F(PosixFiles, AReadOnlyFileIsNotReplaced) {
    Put("6-TIX.LOG", "protected");
    chmod("6-TIX.LOG", 0444);
    chmod(".", 0777);
    int number = FailureAsOrdinaryUser([&] {
        PosixFileSystem files("");
        files.WriteFile("6-TIX.LOG", "replaced");
    });
    if (number == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(number, 70);
    EXPECT_EQ(Get("6-TIX.LOG"), "protected");
}

TEST_F(PosixFiles, AWriteThatRunsOutOfRoomLeavesTheOldFileAndNoTemporary) {
    Put("6-TIX.TXT", "old text");
    pid_t pid = fork();
    if (pid == 0) {
        // The file size limit stands in for a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        PosixFileSystem files("");
        try {
            files.WriteFile("6-TIX.TXT", std::string(1000, 'n'));
        } catch (const Failure& f) {
            _exit(f.number);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 61);
    EXPECT_EQ(Get("6-TIX.TXT"), "old text");
    EXPECT_EQ(Listing(), std::vector<std::string>{"6-TIX.TXT"});
}

TEST_F(PosixFiles, DataFilesComeFromHereFirstThenBesideTheProgram) {
    fs::create_directories("inst/bin/data");
    fs::create_directories("inst/share/varnek");
    Put("inst/bin/varnek", "");
    Put("inst/bin/data/varnek.hlp", "installed help");
    Put("inst/share/varnek/PICK6.WHL", "shared wheel");
    Put("inst/share/varnek/VARNEK.HLP", "older help");
    PosixFileSystem files((dir_ / "inst/bin/varnek").string());

    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", kAll), "installed help");
    EXPECT_EQ(files.ReadDataFile("PICK6.WHL", kAll), "shared wheel");
    Put("Varnek.Hlp", "local help");
    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", kAll), "local help");
    EXPECT_EQ(FailureOf([&] { files.ReadDataFile("NONE.WHL", kAll); }), 53);
    // Only reading looks beside the program.
    EXPECT_EQ(FailureOf([&] { files.ReadFile("PICK6.WHL", kAll); }), 53);
}

TEST_F(PosixFiles, AnEmptyDataFileHereIsPassedOverForTheInstalledOne) {
    fs::create_directories("inst/bin/data");
    Put("inst/bin/varnek", "");
    Put("inst/bin/data/VARNEK.HLP", "installed help");
    Put("VARNEK.HLP", "");
    Put("EMPTY.WHL", "");
    PosixFileSystem files((dir_ / "inst/bin/varnek").string());

    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", kAll), "installed help");
    // Without an installed one the empty file is what there is.
    EXPECT_EQ(files.ReadDataFile("EMPTY.WHL", kAll), "");
    EXPECT_EQ(Get("VARNEK.HLP"), "");
}

namespace {

// Services the file lookup never touches.
struct NoConsole : Console {
    void Present(const Cell*, int, int, bool) override {}
    int DisplayKind() override { return 7; }
    bool CanShowCustomGlyphs() override { return false; }
    void SetCustomGlyphs(bool) override {}
    void SetPointerVisible(bool) override {}
};
struct NoInput : Input {
    int ReadKey() override { return 0; }
    MouseState ReadMouse() override { return {}; }
    int ResetMouse() override { return 0; }
};
struct NoSound : Sound {
    void Start(int) override {}
    void Stop() override {}
};
struct NoClock : Clock {
    std::uint32_t Ticks() override { return 0; }
    void WaitNextTick() override {}
    LocalTime Now() override { return {}; }
};
struct NoPrinter : Printer {
    void Write(std::string_view) override {}
};

}  // namespace

TEST_F(PosixFiles, FileLookupCountsListsAndDescribesTheFilesOfTheFolder) {
    NoConsole console;
    NoInput input;
    NoSound sound;
    NoClock clock;
    NoPrinter printer;
    Program p{Platform{console, input, sound, clock, files_, printer}};
    Put("6-tix.log", std::string(70000, 't'));
    Put("7-ABC.LOG", "x");
    Put("NOTES.TXT", "x");
    Put("LONGNAME1.LOG", "x");
    fs::create_directory("X.LOG");

    EXPECT_EQ(CountFiles(p.kit, "*.LOG"), 2);
    EXPECT_EQ(CountFiles(p.kit, "6*.log"), 1);
    EXPECT_EQ(CountFiles(p.kit, "?-*.*"), 2);
    EXPECT_EQ(CountFiles(p.kit, "*.WL"), 0);

    std::vector<std::string> names(4, std::string(12, ' '));
    EXPECT_EQ(ListFiles(p.kit, "*.LOG", names), 2);
    EXPECT_EQ(names[1], "6-tix.log   ");
    EXPECT_EQ(names[2], "7-ABC.LOG   ");
    EXPECT_EQ(names[3], std::string(12, ' '));

    FileInfo info{};
    GetFileInfo(p.kit, "6-TIX.LOG", info);
    EXPECT_GE(info[0], 1980);
    EXPECT_EQ(static_cast<std::uint16_t>(info[6]), 4464);
    EXPECT_EQ(info[7], 1);
    EXPECT_EQ(info[8], 32);
    GetFileInfo(p.kit, "X.LOG", info);
    EXPECT_EQ(info[8], 16);
    info[1] = 12;
    GetFileInfo(p.kit, "5-NONE.LOG", info);
    EXPECT_EQ(info[0], 0);
    EXPECT_EQ(info[1], 12);
}

namespace {

// Reads a whole file through the block reader, blocks of the given size.
std::string ReadInBlocks(FileSystem& files, const std::string& name, std::size_t size) {
    FileBlocks file(files, name);
    std::string all;
    std::vector<char> block(size);
    for (std::size_t n; (n = file.Read(block.data(), block.size())) > 0;)
        all.append(block.data(), n);
    return all;
}

int OpenFailure(FileSystem& files, const std::string& name) {
    try {
        FileBlocks file(files, name);
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

}  // namespace

TEST_F(PosixFiles, BlockReadsGiveTheWholeFileWithoutRegardToCase) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    Put("numbers.txt", bytes);
    PosixFileSystem files("");
    EXPECT_EQ(ReadInBlocks(files, "NUMBERS.TXT", 4096), bytes);
    EXPECT_EQ(ReadInBlocks(files, "numbers.txt", 7), bytes);
    Put("EMPTY.TXT", "");
    EXPECT_EQ(ReadInBlocks(files, "EMPTY.TXT", 64), "");
}

// A pipe listed beside the files must not hold the program; a folder and a
// missing name fail like the other reads.
TEST_F(PosixFiles, BlockReadsRefuseWhatIsNotAPlainFile) {
    PosixFileSystem files("");
    ASSERT_EQ(mkfifo("PIPE.TXT", 0600), 0);
    fs::create_directory("FOLDER.TXT");
    EXPECT_EQ(OpenFailure(files, "PIPE.TXT"), failure::kBadFileMode);
    EXPECT_EQ(OpenFailure(files, "FOLDER.TXT"), failure::kBadFileMode);
    EXPECT_EQ(OpenFailure(files, "GONE.TXT"), failure::kFileNotFound);
    EXPECT_EQ(OpenFailure(files, "../x"), failure::kBadFileName);
}

// A pipe or a device named like one of the program's files must not hold the
// start: every read refuses it at once, as it refuses a folder.
TEST_F(PosixFiles, WholeReadsRefuseWhatIsNotAPlainFile) {
    fs::create_directories("inst/bin/data");
    Put("inst/bin/varnek", "");
    ASSERT_EQ(mkfifo("VARNEK.SET", 0600), 0);
    ASSERT_EQ(mkfifo("inst/bin/data/WHEELS-6.DAT", 0600), 0);
    fs::create_directory("6-TIX.LOG");
    PosixFileSystem files((dir_ / "inst/bin/varnek").string());

    EXPECT_EQ(FailureOf([&] { files.ReadFile("VARNEK.SET", kAll); }), failure::kBadFileMode);
    EXPECT_EQ(FailureOf([&] { files.ReadFile("6-TIX.LOG", kAll); }), failure::kBadFileMode);
    // A data file that cannot be used is passed over like a missing one.
    EXPECT_EQ(FailureOf([&] { files.ReadDataFile("VARNEK.SET", kAll); }), failure::kFileNotFound);
    // The data folders offer only plain files.
    EXPECT_FALSE(files.HasDataFileAt(1, "WHEELS-6.DAT"));
    EXPECT_EQ(files.LocateDataFile("WHEELS-6.DAT"), -1);
    EXPECT_EQ(FailureOf([&] { files.ReadDataFileAt(1, "WHEELS-6.DAT", 0, 10); }),
              failure::kFileNotFound);
    EXPECT_EQ(FailureOf([&] { files.ReadDataFileAt(0, "VARNEK.SET", 0, 10); }),
              failure::kFileNotFound);
}

TEST_F(PosixFiles, WholeReadsStopAtTheLimitTheReaderAsksFor) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    Put("BIG.LOG", bytes);
    PosixFileSystem files("");
    EXPECT_EQ(files.ReadFile("BIG.LOG", 14007), bytes.substr(0, 14007));
    EXPECT_EQ(files.ReadFile("BIG.LOG", 0), "");
    EXPECT_EQ(files.ReadFile("BIG.LOG", kAll), bytes);
    EXPECT_EQ(files.ReadDataFile("BIG.LOG", 100000), bytes.substr(0, 100000));
}

// The start-up reads VARNEK.SET; a pipe under that name is an unreadable
// settings file (the setup screen follows), not a start that never ends.
TEST_F(PosixFiles, APipeNamedLikeTheSettingsFileIsAnUnreadableSettingsFile) {
    // The low tone of an unreadable file waits for the clock to move on.
    struct TickingClock : NoClock {
        std::uint32_t ticks = 0;
        std::uint32_t Ticks() override { return ticks; }
        void WaitNextTick() override { ++ticks; }
    };
    NoConsole console;
    NoInput input;
    NoSound sound;
    TickingClock clock;
    NoPrinter printer;
    Program p{Platform{console, input, sound, clock, files_, printer}};
    ASSERT_EQ(mkfifo("VARNEK.SET", 0600), 0);
    LoadSettings(p);
    EXPECT_EQ(p.settings.settingsFileState, SettingsFileState::Unreadable);
    EXPECT_EQ(p.settings.logBaseName, "TIX");
}

namespace {

// Hands over one key each time the program waits, as a person would.
struct KeyOnWait : Input {
    bool waiting = false;
    void Waiting() override { waiting = true; }
    int ReadKey() override {
        if (!waiting) return 0;
        waiting = false;
        return 13;
    }
    MouseState ReadMouse() override { return {}; }
    int ResetMouse() override { return 0; }
};
// The tones of a failure wait for the clock to move on.
struct MovingClock : Clock {
    std::uint32_t ticks = 0;
    std::uint32_t Ticks() override { return ticks; }
    void WaitNextTick() override { ++ticks; }
    LocalTime Now() override { return {}; }
};
// Keeps the characters of every frame presented.
struct FrameText : NoConsole {
    std::string all;
    void Present(const Cell* cells, int, int, bool) override {
        for (int i = 0; i < kScreenCells; ++i)
            all += static_cast<char>(cells[i] & 0xFF);
        all += '\n';
    }
    bool Shows(const std::string& text) const { return all.find(text) != std::string::npos; }
};

// The program's services on the real file system, for a check in a child.
struct RealRun {
    FrameText console;
    KeyOnWait input;
    NoSound sound;
    MovingClock clock;
    NoPrinter printer;
    PosixFileSystem files;
    Program p{Platform{console, input, sound, clock, files, printer}};
    explicit RealRun(const std::string& exe = "") : files(exe) {}
};

// Runs check in a child process as the ordinary user 65534 (a time limit
// keeps a hang from holding the tests); returns the child's status: 0 when
// every step held, else the number of the first step that did not; -1 when
// that is not possible here.
int AsOrdinaryUser(const std::function<int()>& check) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(20);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        int step = 254;
        try {
            step = check();
        } catch (...) {
        }
        _exit(step);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

const std::string kAbcSettings = "ABC\r\n6 1 49\r\n101\r\n2022\r\n2022\r\n3033\r\n3033\r\n3033\r\n";

}  // namespace

// A folder that can be entered but not listed (write and execute, no read):
// the files the program names are found under those names, and what would
// need the listing fails rather than finding nothing.
TEST_F(PosixFiles, AFolderThatCannotBeListedStillFindsTheFilesTheProgramNames) {
    fs::create_directory("locked");
    Put("locked/VARNEK.SET", kAbcSettings);
    Put("locked/6-ABC.LOG", "three tickets");
    Put("locked/6-abc.txt", "lower case");
    for (const char* path : {"locked", "locked/VARNEK.SET", "locked/6-ABC.LOG", "locked/6-abc.txt"})
        ASSERT_EQ(chown(path, 65534, 65534), 0) << path;
    chmod("locked", 0300);
    chmod(".", 0755);
    const int step = AsOrdinaryUser([] {
        if (chdir("locked") != 0) return 1;
        RealRun run;
        PosixFileSystem& files = run.files;
        const std::vector<FileEntry> set = files.Find("VARNEK.SET");
        if (set.size() != 1 || set[0].name != "VARNEK.SET" || set[0].size != kAbcSettings.size())
            return 2;
        if (files.ReadFile("6-ABC.LOG", kAll) != "three tickets") return 3;
        FileInfo info{};
        GetFileInfo(run.p.kit, "6-ABC.LOG", info);
        if (info[0] == 0 || info[6] != 13) return 4;
        // Wildcards and another case need the listing.
        if (FailureOf([&] { files.Find("*.LOG"); }) != failure::kPermissionDenied) return 5;
        if (FailureOf([&] { CountFiles(run.p.kit, "6*.LOG"); }) != failure::kPermissionDenied)
            return 6;
        if (FailureOf([&] { GetFileInfo(run.p.kit, "6-ABC.TXT", info); }) !=
            failure::kPermissionDenied)
            return 7;
        if (FailureOf([&] { files.ReadFile("6-ABC.TXT", kAll); }) != failure::kPermissionDenied)
            return 8;
        // The settings are read, not replaced by a first run's.
        LoadSettings(run.p);
        if (run.p.settings.settingsFileState != SettingsFileState::Found ||
            run.p.settings.logBaseName != "ABC")
            return 9;
        files.WriteFile("6-ABC.LOG", "four tickets");
        // Under the name as built: the file of another case is left alone.
        files.WriteFile("6-ABC.TXT", "text copy");
        return 0;
    });
    if (step == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(step, 0) << "the first step that did not hold";
    chmod("locked", 0700);
    EXPECT_EQ(Get("locked/VARNEK.SET"), kAbcSettings);
    EXPECT_EQ(Get("locked/6-ABC.LOG"), "four tickets");
    EXPECT_EQ(Get("locked/6-abc.txt"), "lower case");
    EXPECT_EQ(Get("locked/6-ABC.TXT"), "text copy");
    EXPECT_EQ(Listing("locked"),
              (std::vector<std::string>{"6-ABC.LOG", "6-ABC.TXT", "6-abc.txt", "VARNEK.SET"}));
}

// Without VARNEK.SET in a folder that cannot be listed, the file may still be
// there under another case: the start treats it as unreadable (its message,
// then the setup screen), never as a first run.
TEST_F(PosixFiles, ASettingsFileThatCannotBeLookedUpIsUnreadableNotMissing) {
    fs::create_directory("locked");
    Put("locked/varnek.set", kAbcSettings);
    ASSERT_EQ(chown("locked", 65534, 65534), 0);
    chmod("locked", 0300);
    chmod(".", 0755);
    const int step = AsOrdinaryUser([] {
        if (chdir("locked") != 0) return 1;
        RealRun run;
        LoadSettings(run.p);
        if (run.p.settings.settingsFileState != SettingsFileState::Unreadable) return 2;
        if (!run.console.Shows("THE DISK IS WRITE PROTECTED")) return 3;
        return 0;
    });
    if (step == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(step, 0) << "the first step that did not hold";
}

// A save through a symbolic link replaces the file the link leads to, in that
// file's folder, and keeps the link; no temporary file stays anywhere.
TEST_F(PosixFiles, SavesWriteThroughSymbolicLinksAndKeepThem) {
    struct Case {
        std::string name;   // the file the program writes
        std::string link;   // what the link in the current folder holds
        std::string chain;  // a link in the current folder: where it leads ("" none)
        std::function<void(Program&)> save;
    };
    auto log = [](Program& p) { WriteLogFile(p, "6-TIX.LOG"); };
    auto bak = [](Program& p) { WriteTicketText(p, "6-TIX.BAK"); };
    auto txt = [](Program& p) { WriteTicketText(p, "6-TIX.TXT"); };
    auto set = [](Program& p) { SaveSettings(p); };
    const std::string abs = (dir_ / "kept").string();
    // clang-format off
    const Case cases[] = {
        {"6-TIX.LOG",  "kept/tickets.log",        "",              log},
        {"6-TIX.LOG",  abs + "/tickets.log",      "",              log},
        {"6-TIX.BAK",  "kept/backup.bak",         "",              bak},
        {"6-TIX.BAK",  "../" + dir_.filename().string() + "/kept/b.bak", "", bak},
        {"6-TIX.TXT",  "middle.lnk",              "kept/text.txt", txt},
        {"VARNEK.SET", "kept/settings",           "",              set},
        {"VARNEK.SET", "middle.set",              "kept/next",     set},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " -> " + c.link);
        fs::create_directory("kept");
        RealRun run;
        fixture::UseGame(run.p, 6, 49);
        run.p.settings.logBaseName = "TIX";
        fixture::AddTicket(run.p, {1, 2, 3, 4, 5, 6});
        fixture::AddTicket(run.p, {7, 8, 9, 10, 11, 12});
        // What the save writes to a plain file.
        c.save(run.p);
        const std::string expected = Get(c.name);
        ASSERT_FALSE(expected.empty());
        fs::remove(c.name);

        // The file at the end of the links, holding what was saved before.
        const fs::path end = c.chain.empty() ? fs::path(c.link) : fs::path(c.chain);
        const fs::path target = end.is_absolute() ? end : dir_ / end;
        Put(target, "old content");
        chmod(target.c_str(), 0640);
        if (!c.chain.empty()) fs::create_symlink(c.chain, c.link);
        fs::create_symlink(c.link, c.name);

        c.save(run.p);
        EXPECT_TRUE(fs::is_symlink(c.name));
        EXPECT_EQ(fs::read_symlink(c.name), fs::path(c.link));
        EXPECT_EQ(Get(target), expected);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        std::vector<std::string> here{c.name, "kept"};
        if (!c.chain.empty()) here.push_back(c.link);
        std::sort(here.begin(), here.end());
        EXPECT_EQ(Listing(), here) << "a temporary file stayed behind";
        EXPECT_EQ(Listing("kept"), std::vector<std::string>{target.filename().string()})
            << "a temporary file stayed behind";

        fs::remove_all("kept");
        for (const std::string& name : here)
            fs::remove(name);
    }
}

// A help file here that cannot be used is passed over as a missing one is:
// the installed help shows, else the empty pages; never a message about it.
TEST_F(PosixFiles, AHelpFileThatCannotBeUsedIsPassedOver) {
    enum class Kind { Pipe, Folder, Unreadable };
    struct Case {
        Kind kind;
        bool installed;
    };
    // clang-format off
    const Case cases[] = {
        {Kind::Pipe,       true},
        {Kind::Folder,     true},
        {Kind::Unreadable, true},
        {Kind::Pipe,       false},
        {Kind::Folder,     false},
        {Kind::Unreadable, false},
    };
    // clang-format on
    const std::string page = "Installed help, line one\r";
    std::string help(80, '\0');
    help[2] = static_cast<char>(page.size());
    help += page;
    chmod(".", 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 2 + c.installed);
        fs::create_directories("inst/bin/data");
        Put("inst/bin/varnek", "");
        if (c.installed) Put("inst/bin/data/VARNEK.HLP", help);
        switch (c.kind) {
            case Kind::Pipe:
                ASSERT_EQ(mkfifo("VARNEK.HLP", 0666), 0);
                break;
            case Kind::Folder:
                fs::create_directory("VARNEK.HLP");
                break;
            case Kind::Unreadable:
                Put("VARNEK.HLP", help);
                chmod("VARNEK.HLP", 0);
                break;
        }
        const std::string exe = (dir_ / "inst/bin/varnek").string();
        const bool installed = c.installed;
        const int step = AsOrdinaryUser([&exe, installed] {
            RealRun run(exe);
            ShowHelp(run.p, HelpTopic::About);
            if (run.console.Shows("LOG File") || run.console.Shows("PROTECTED")) return 1;
            if (!run.console.Shows("ABOUT VARNEK")) return 2;
            if (run.console.Shows("Installed help, line one") != installed) return 3;
            return 0;
        });
        if (step == -1) GTEST_SKIP() << "cannot run as an ordinary user here";
        EXPECT_EQ(step, 0) << "1 a message, 2 no page, 3 the wrong text";
        fs::remove_all("VARNEK.HLP");
        fs::remove_all("inst");
    }
}

// The temporary files of runs killed during a save go at the start; those of
// a run that still goes and every other name stay.
TEST_F(PosixFiles, TheStartRemovesOnlyTemporaryFilesOfRunsThatAreGone) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const pid_t alive = fork();
    if (alive == 0) {
        pause();
        _exit(0);
    }
    const std::string dead = std::to_string(gone), live = std::to_string(alive);
    const std::vector<std::string> removed = {
        "." + std::string("6-TIX.LOG.") + dead + "-1.tmp",
        ".varnek.set." + dead + "-12.tmp",
    };
    // clang-format off
    const std::vector<std::string> kept = {
        ".6-TIX.LOG." + live + "-1.tmp",       // a run that still goes
        "6-TIX.LOG." + dead + "-1.tmp",        // no leading dot
        ".6-TIX.LOG." + dead + "-1.tmp.old",
        ".6-TIX.LOG." + dead + ".tmp",         // no serial
        ".6-TIX.LOG." + dead + "-x.tmp",
        ".6-TIX.LOG.0" + dead + "-1.tmp",
        "." + std::string(".") + dead + "-1.tmp",  // no name
        ".6-TIX.LOG-" + dead + "-1.tmp",
        "6-TIX.LOG",
    };
    // clang-format on
    for (const std::string& name : removed)
        Put(name, "half a save");
    for (const std::string& name : kept)
        Put(name, "keep");
    fs::create_directory(".7-TIX.LOG." + dead + "-1.tmp");  // not a file
    fs::create_symlink("6-TIX.LOG", ".8-TIX.LOG." + dead + "-1.tmp");

    EXPECT_EQ(files_.RemoveStaleTemporaries(), 2);
    kill(alive, SIGKILL);
    waitpid(alive, nullptr, 0);

    std::vector<std::string> expected = kept;
    expected.push_back(".7-TIX.LOG." + dead + "-1.tmp");
    expected.push_back(".8-TIX.LOG." + dead + "-1.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
}

TEST(TemporaryNames, TheOwnerIsReadOnlyFromNamesOfTheSaveForm) {
    EXPECT_EQ(TemporaryNameOwner(TemporaryName("6-TIX.LOG", 4321, 7)), 4321);
    EXPECT_EQ(TemporaryName("VARNEK.SET", 12, 1), ".VARNEK.SET.12-1.tmp");
    EXPECT_EQ(TemporaryNameOwner(".a.1-1.tmp"), 1);
    EXPECT_EQ(TemporaryNameOwner(".a.1-1.TMP"), 0);
    EXPECT_EQ(TemporaryNameOwner(".a.-1.tmp"), 0);
    EXPECT_EQ(TemporaryNameOwner(".a.1-01.tmp"), 0);
    EXPECT_EQ(TemporaryNameOwner(".a.1234567890-1.tmp"), 0);
    EXPECT_EQ(TemporaryNameOwner(".tmp"), 0);
    EXPECT_EQ(TemporaryNameOwner(""), 0);
}
