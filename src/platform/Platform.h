#pragma once
// The services the program needs from the machine, one small interface each.
// The real ones live in platform/terminal and platform/posix, the scripted
// ones for tests in tests/support.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Failure.h"

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenCols;

// One cell: code page 437 character in the low byte, attribute in the high byte.
using Cell = std::uint16_t;

class Console {
public:
    virtual ~Console() = default;
    // Shows the 25x80 cell array (row-major) and the text cursor (1-based).
    virtual void Present(const Cell* cells, int cursorRow, int cursorCol, bool cursorVisible) = 0;
    // The display kind of the detection (7 for a colour terminal).
    virtual int DisplayKind() = 0;
    // Whether the sixteen redefined codes can be shown with shapes of their own.
    virtual bool CanShowCustomGlyphs() = 0;
    // Switches the sixteen redefined codes between the plain and the custom shapes.
    virtual void SetCustomGlyphs(bool on) = 0;
    virtual void SetPointerVisible(bool visible) = 0;
};

struct MouseState {
    bool left = false;
    bool right = false;
    bool middle = false;
    int row = 0;  // 1-based text cell, 0 without a mouse
    int col = 0;
    bool AnyHeld() const { return left || right || middle; }
};

class Input {
public:
    virtual ~Input() = default;
    // One pending key without waiting: 0 when none, a character code 1-255,
    // or minus the scan code of an extended key (F1 -59, Down -80).
    virtual int ReadKey() = 0;
    virtual MouseState ReadMouse() = 0;
    // Number of mouse buttons, 0 without a mouse.
    virtual int ResetMouse() = 0;
    // Called on every poll while the program waits for a key or click,
    // after the typed-ahead keys have been drained.
    virtual void Waiting() {}
    // Called while the drain waits for a held button to be let go; it must
    // not hand over new keys or clicks.
    virtual void ButtonHeld() {}
};

class Sound {
public:
    virtual ~Sound() = default;
    // A tone starts; the caller times it with the clock and then calls Stop.
    virtual void Start(int hz) = 0;
    virtual void Stop() = 0;
    // Brackets one numbered sound effect (a terminal bell rings once for it).
    virtual void BeginEffect() {}
    virtual void EndEffect() {}
};

struct LocalTime {
    int year = 1980, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The tick counter: 1 tick = 65536 / 1193180 s.
    virtual std::uint32_t Ticks() = 0;
    // Returns when the tick counter has changed.
    virtual void WaitNextTick() = 0;
    virtual LocalTime Now() = 0;
    // Milliseconds of the same counter, for spans shorter than a tick.
    virtual std::uint64_t Milliseconds() { return std::uint64_t{Ticks()} * 65536000 / 1193180; }
};

struct FileEntry {
    std::string name;  // as the file system lists it
    LocalTime modified;
    std::uint32_t size = 0;
    int attributes = 0;  // read-only 1, hidden 2, system 4, directory 16, archive 32
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Entries of the current directory whose names match the 8.3 pattern
    // ("*.LOG", "6*.LOG", "?-TIX.LOG"), ignoring case; directories included
    // (attribute 16). A name without wildcards is looked up by that name
    // first, so it is found without a listing; the folder is listed only for
    // wildcards or another case. A listing that fails throws Failure: it never
    // finds nothing.
    virtual std::vector<FileEntry> Find(const std::string& pattern) = 0;
    // The first maxBytes bytes at most of a plain file of the current
    // directory: a reader asks for what its format can hold, so a huge file
    // costs no more. A pipe or a device is refused (Failure 54) without
    // waiting on it; other failures throw too.
    virtual std::string ReadFile(const std::string& name, std::size_t maxBytes) = 0;
    // The same for a file of the current directory, or else of the installed
    // data folder; an empty file of the current directory, and one that cannot
    // be used (not a plain file, not readable), are passed over for the
    // installed one. Throws Failure (53) when no folder has a usable file.
    virtual std::string ReadDataFile(const std::string& name, std::size_t maxBytes) = 0;
    // Where a data file is found first: 0 the current directory, 1 and up the
    // installed data folders, -1 nowhere. Never throws.
    virtual int LocateDataFile(const std::string& name) = 0;
    // Whether the data file exists in that place as a plain file. Never throws.
    virtual bool HasDataFileAt(int place, const std::string& name) = 0;
    // Up to maxBytes of a data file of that place from offset, fewer at its
    // end, so a long file is read only as far as it is needed; only a plain
    // file is read (Failure 54 otherwise); throws Failure.
    virtual std::string ReadDataFileAt(int place, const std::string& name, std::uint64_t offset,
                                       std::size_t maxBytes) = 0;
    // Writes the whole file through a temporary file renamed over the old one,
    // so a failed write leaves the previous file; an existing file under another
    // case keeps its own name. Throws Failure.
    virtual void WriteFile(const std::string& name, const std::string& bytes) = 0;
    virtual void DeleteFile(const std::string& name) = 0;

    // A file of the current directory read block by block, so a file of any
    // size needs no more memory than one block. Open returns a handle for
    // ReadBlock and CloseFile; what is not a plain file is refused. Open and
    // ReadBlock throw Failure; ReadBlock returns 0 at the end of the file.
    virtual int OpenForReading(const std::string& name) = 0;
    virtual std::size_t ReadBlock(int handle, char* buffer, std::size_t size) = 0;
    virtual void CloseFile(int handle) = 0;
};

// A file open for reading in blocks; closed however the reading ends.
class FileBlocks {
public:
    FileBlocks(FileSystem& files, const std::string& name)
        : files_(files), handle_(files.OpenForReading(name)) {}
    ~FileBlocks() { files_.CloseFile(handle_); }
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // The next block, up to size bytes; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size) {
        return files_.ReadBlock(handle_, buffer, size);
    }

private:
    FileSystem& files_;
    int handle_;
};

// What became of a report once it was written whole (or as far as it got).
enum class ReportOutcome {
    Printed,
    // A spooler was asked to print it but it had too many pages: the printed
    // stream alone holds it.
    TooLargeToSpool,
};

class Printer {
public:
    virtual ~Printer() = default;
    // Appends bytes to the printed stream; throws Failure (25) when it cannot.
    // Callers hand over large blocks, not single lines.
    virtual void Write(std::string_view bytes) = 0;
    // Brackets one report. A printer that spools sends what was written in
    // between as one job at EndReport and throws Failure (25) when the
    // spooler is missing or refuses it.
    virtual void BeginReport() {}
    virtual ReportOutcome EndReport() { return ReportOutcome::Printed; }
};

// The services one run of the program uses.
struct Platform {
    Console& console;
    Input& input;
    Sound& sound;
    Clock& clock;
    FileSystem& files;
    Printer& printer;
};
