#pragma once
// Files of the current directory, looked up without regard to case, and the
// data files shipped beside the executable.
#include <string>
#include <vector>

#include "platform/Platform.h"

class PosixFileSystem final : public FileSystem {
public:
    // exePath locates the installed data folder: <exe dir>/data, then
    // <exe dir>/../share/varnek. A dataFolder given (VARNEK_DATA) is
    // searched before them, after the current folder. Ignores SIGXFSZ for the
    // whole process, so a file-size limit ends a write as a full disk does.
    explicit PosixFileSystem(const std::string& exePath, const std::string& dataFolder = {});

    std::vector<FileEntry> Find(const std::string& pattern) override;
    std::string ReadFile(const std::string& name, std::size_t maxBytes) override;
    std::string ReadDataFile(const std::string& name, std::size_t maxBytes) override;
    int LocateDataFile(const std::string& name) override;
    bool HasDataFileAt(int place, const std::string& name) override;
    std::string ReadDataFileAt(int place, const std::string& name, std::uint64_t offset,
                               std::size_t maxBytes) override;
    void WriteFile(const std::string& name, const std::string& bytes) override;
    void DeleteFile(const std::string& name) override;
    int OpenForReading(const std::string& name) override;
    std::size_t ReadBlock(int handle, char* buffer, std::size_t size) override;
    void CloseFile(int handle) override;

    // Removes the temporary files that runs killed during a save left in the
    // current directory: only names of the form TemporaryName gives, and only
    // those of processes that no longer run. Returns how many it removed.
    int RemoveStaleTemporaries();

private:
    // The path of a data file in a place, or empty when it is not there.
    std::string DataPath(int place, const std::string& name) const;

    std::vector<std::string> dataFolders_;
    std::vector<std::string> openNames_;  // by handle (descriptor), for failures
    unsigned tempSerial_ = 0;
};

// The name of the temporary file a save of name writes first, in the folder
// of the file it replaces: "." name "." pid "-" serial ".tmp".
std::string TemporaryName(const std::string& name, long pid, unsigned serial);
// The pid in a name of that form; 0 for any other name.
long TemporaryNameOwner(const std::string& fileName);
