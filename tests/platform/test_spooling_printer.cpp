#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
