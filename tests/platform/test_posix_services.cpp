#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix/BellSound.h"
#include "platform/posix/PosixClock.h"
#include "platform/posix/PosixPrinter.h"

namespace fs = std::filesystem;

TEST(PosixClock, WaitingForTheNextTickChangesTheCounter) {
    PosixClock clock;
    std::uint32_t before = clock.Ticks();
    clock.WaitNextTick();
    std::uint32_t after = clock.Ticks();
    // More than one tick may pass between the two readings, so only a lower bound holds.
    EXPECT_GE(after, before + 1);
    clock.WaitNextTick();
    EXPECT_GT(clock.Ticks(), after);
}

TEST(PosixClock, NowIsTheLocalTime) {
    PosixClock clock;
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    LocalTime now = clock.Now();
    // tm_year counts from 1900 and tm_mon from 0, so January 2024 is held as 124 and 0.
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
}

namespace {

class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "varnek-prn-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and dir_ can be set
        // only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Step out first, so that the process is not left in a deleted current directory.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path old_, dir_;
};

// Reads in binary so \r\n and \f compare byte for byte; a file that cannot be opened gives an
// empty string.
std::string Slurp(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

using PosixPrinterTest = InTempFolder;

TEST_F(PosixPrinterTest, ThePrintedStreamIsAppendedToVarnekPrn) {
    std::ofstream("VARNEK.PRN", std::ios::binary) << "earlier\r\n";
    PosixPrinter printer;
    printer.Write("Line 1\r\n");
    printer.Write("\f");
    // The printer is still alive here, so each Write must reach the file without waiting for the
    // destructor.
    EXPECT_EQ(Slurp("VARNEK.PRN"), "earlier\r\nLine 1\r\n\f");
}

TEST_F(PosixPrinterTest, APrinterThatCannotBeWrittenIsADeviceFault) {
    fs::create_directory("VARNEK.PRN");
    PosixPrinter printer;
    try {
        printer.Write("x");
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number, 25);
    }
}

namespace {

// What one Write to VARNEK.PRN does, in a child that a blocking open cannot
// hold for good: 25 for the device fault, 0 when written, -1 when stopped.
int WriteInChild() {
    const pid_t child = fork();
    if (child == 0) {
        // If the open blocks, SIGALRM ends the child after ten seconds; WIFEXITED is then false
        // and the parent gets -1.
        alarm(10);
        try {
            PosixPrinter().Write("x");
            // _exit skips the exit handlers and stdio buffers inherited from the test process.
            _exit(0);
        } catch (const Failure& f) {
            _exit(f.number);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(PosixPrinterTest, AVarnekPrnThatIsNotAPlainFileIsADeviceFaultWithoutWaiting) {
    struct Case {
        const char* name;
        void (*make)();
    };
    // clang-format off
    const Case cases[] = {
        {"folder",             [] { fs::create_directory("VARNEK.PRN"); }},
        {"pipe with no reader", [] { mkfifo("VARNEK.PRN", 0666); }},
        {"device",             [] { fs::create_symlink("/dev/null", "VARNEK.PRN"); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(WriteInChild(), 25) << c.name;
        // Frees the name for the next case; for the symlink this removes the link, not the device.
        fs::remove("VARNEK.PRN");
    }

    // A pipe that someone reads takes nothing either.
    ASSERT_EQ(mkfifo("VARNEK.PRN", 0666), 0);
    // O_NONBLOCK lets this open return without a writer. With a reader present, opening the pipe
    // for writing could succeed, so the fault must come from the kind of file.
    const int reader = open("VARNEK.PRN", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteInChild(), 25);
    char byte = 0;
    // An empty pipe with no writer reads as 0; a result of 1 would mean the printer had sent its
    // byte.
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
    fs::remove("VARNEK.PRN");

    // A link to a plain file is followed.
    std::ofstream("elsewhere.prn", std::ios::binary) << "earlier\r\n";
    fs::create_symlink("elsewhere.prn", "VARNEK.PRN");
    EXPECT_EQ(WriteInChild(), 0);
    EXPECT_EQ(Slurp("elsewhere.prn"), "earlier\r\nx");
}

namespace {

// Counts the bells written to a pipe.
class Bells {
public:
    Bells() { EXPECT_EQ(pipe(fds_), 0); }
    ~Bells() {
        close(fds_[0]);
        close(fds_[1]);
    }
    int fd() const { return fds_[1]; }
    // Closes the write end first, since read reports the end only once no writer is left. Call it
    // once, after the last sound.
    int Rung() {
        close(fds_[1]);
        // Keeps the destructor from closing an unrelated descriptor that has since been given the
        // same number.
        fds_[1] = -1;
        char buf[64];
        int count = 0;
        ssize_t n;
        while ((n = read(fds_[0], buf, sizeof buf)) > 0) {
            for (ssize_t i = 0; i < n; ++i)
                count += buf[i] == '\a';
        }
        return count;
    }

private:
    int fds_[2];
};

}  // namespace

TEST(BellSound, OneBellPerEffectAndOnePerToneOnItsOwn) {
    struct Case {
        const char* what;
        void (*play)(Sound&);
        int bells;
    };
    const Case cases[] = {
        {"three-note effect",
         [](Sound& s) {
             s.BeginEffect();
             // Three tones between BeginEffect and EndEffect still make one bell.
             for (int hz : {200, 400, 600}) {
                 s.Start(hz);
                 s.Stop();
             }
             s.EndEffect();
         },
         1},
        {"two effects",
         [](Sound& s) {
             for (int i = 0; i < 2; ++i) {
                 s.BeginEffect();
                 s.Start(80);
                 s.Stop();
                 s.EndEffect();
             }
         },
         2},
        {"two tones on their own",
         [](Sound& s) {
             s.Start(80);
             s.Stop();
             s.Start(80);
             s.Stop();
         },
         2},
        {"an effect without a tone",
         [](Sound& s) {
             s.BeginEffect();
             s.EndEffect();
         },
         0},
    };
    for (const Case& c : cases) {
        // A new pipe and sound for each row keep bells and effect state from carrying over.
        Bells bells;
        BellSound sound(bells.fd());
        c.play(sound);
        EXPECT_EQ(bells.Rung(), c.bells) << c.what;
    }
}
