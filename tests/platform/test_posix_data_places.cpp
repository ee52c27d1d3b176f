// Data files by place: the current folder (0), then the data folders beside
// the program (1, 2), read in parts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/posix/PosixFileSystem.h"

namespace fs = std::filesystem;

namespace {

// Builds a small installation in a fresh temporary folder and makes that folder the current one,
// since place 0 is wherever the process stands. The current folder belongs to the whole process,
// so TearDown has to put the old one back.
class PosixDataPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "varnek-data-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so tmpl must be a writable
        // string and is read just after the call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::current_path(dir_);
        fs::create_directories("inst/bin/data");
        fs::create_directories("inst/share/varnek");
        Put("inst/bin/varnek", "");
    }
    void TearDown() override {
        // Leaves the folder before deleting it. The error code overload keeps a failed clean-up
        // from throwing.
        fs::current_path(old_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    static void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    PosixFileSystem Files() const { return PosixFileSystem((dir_ / "inst/bin/varnek").string()); }

    fs::path old_, dir_;
};

// Returns the number of the Failure that f throws, or 0 when it throws nothing; other exceptions
// pass through.
int FailureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.number;
    }
    return 0;
}

TEST_F(PosixDataPlaces, AFileIsLocatedWhereItIsFoundFirst) {
    PosixFileSystem files = Files();
    // The files are added from the last place to the first, so each new one has to win over those
    // already there: 2, then 1, then 0.
    Put("inst/share/varnek/wheels-6.dat", "shared");
    EXPECT_EQ(files.LocateDataFile("WHEELS-6.DAT"), 2);
    Put("inst/bin/data/WHEELS-6.DAT", "beside");
    EXPECT_EQ(files.LocateDataFile("WHEELS-6.DAT"), 1);
    Put("Wheels-6.Dat", "here");
    EXPECT_EQ(files.LocateDataFile("WHEELS-6.DAT"), 0);
    EXPECT_EQ(files.LocateDataFile("WHEELS-5.DAT"), -1);
    EXPECT_TRUE(files.HasDataFileAt(2, "WHEELS-6.DAT"));
    EXPECT_FALSE(files.HasDataFileAt(2, "W8.6WL"));
    EXPECT_FALSE(files.HasDataFileAt(3, "WHEELS-6.DAT"));
    // A folder of that name is no file.
    fs::create_directories("W9.6WL");
    EXPECT_FALSE(files.HasDataFileAt(0, "W9.6WL"));
}

// The folder of VARNEK_DATA comes after the current folder and before the
// folders beside the program.
TEST_F(PosixDataPlaces, AGivenDataFolderComesBeforeTheInstalledOnes) {
    fs::create_directories("portable");
    PosixFileSystem files((dir_ / "inst/bin/varnek").string(), (dir_ / "portable").string());
    Put("inst/share/varnek/VARNEK.HLP", "shared");
    // The given folder takes place 1 and moves the installed ones to 2 and 3, so the shared folder
    // is 3 here and not 2.
    EXPECT_EQ(files.LocateDataFile("VARNEK.HLP"), 3);
    Put("inst/bin/data/VARNEK.HLP", "beside");
    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", 1 << 20), "beside");
    Put("portable/varnek.hlp", "portable");
    EXPECT_EQ(files.LocateDataFile("VARNEK.HLP"), 1);
    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", 1 << 20), "portable");
    Put("VARNEK.HLP", "here");
    EXPECT_EQ(files.ReadDataFile("VARNEK.HLP", 1 << 20), "here");
    // Without the program's path only the given folder is searched.
    PosixFileSystem alone(std::string(), (dir_ / "portable").string());
    // The copy in the current folder would be found first and hide the given folder.
    fs::remove("VARNEK.HLP");
    EXPECT_EQ(alone.ReadDataFile("VARNEK.HLP", 1 << 20), "portable");
    EXPECT_EQ(alone.LocateDataFile("W8.6WL"), -1);
}

TEST_F(PosixDataPlaces, PartsOfAFileAreReadFromItsPlace) {
    PosixFileSystem files = Files();
    Put("inst/bin/data/W8.6WL", "0123456789");
    Put("W8.6WL", "local");
    EXPECT_EQ(files.ReadDataFileAt(1, "W8.6WL", 0, 4), "0123");
    // Ten bytes from offset 8 leave two to read; an offset past the end gives an empty string, not
    // a failure.
    EXPECT_EQ(files.ReadDataFileAt(1, "W8.6WL", 8, 4), "89");
    EXPECT_EQ(files.ReadDataFileAt(1, "W8.6WL", 20, 4), "");
    EXPECT_EQ(files.ReadDataFileAt(0, "W8.6WL", 0, 100), "local");
    // Reading from a place does not fall back: the file exists at 0 and 1, yet place 2 fails with
    // 53.
    EXPECT_EQ(FailureOf([&] { files.ReadDataFileAt(2, "W8.6WL", 0, 4); }), 53);
}

TEST_F(PosixDataPlaces, NamesThatLeaveTheFolderAreRefused) {
    PosixFileSystem files = Files();
    // This file really exists one level above the data folder, so "../secret" has to be refused
    // for its form and not because nothing is there.
    Put("inst/bin/secret", "x");
    for (const char* name : {"../secret", "/etc/passwd", "", "..", "."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.LocateDataFile(name), -1);
        EXPECT_FALSE(files.HasDataFileAt(1, name));
        EXPECT_EQ(FailureOf([&] { files.ReadDataFileAt(1, name, 0, 4); }), 64);
    }
}

}  // namespace
