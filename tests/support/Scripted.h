#pragma once
// The scripted platform: a cell screen, keys and clicks typed one at a time
// while the program waits, an instant clock, recorded tones, an in-memory
// file system that can be told to fail, and a captured printer.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

// Thrown when the program waits but the script has nothing more to type.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the script has no more keys") {}
};

class ScriptedConsole : public Console {
public:
    void Present(const Cell* cells, int, int, bool) override;
    int DisplayKind() override { return displayKind; }
    bool CanShowCustomGlyphs() override { return canShowGlyphs; }
    void SetCustomGlyphs(bool on) override {
        customGlyphs = on;
        ++glyphSwitches;
    }
    void SetPointerVisible(bool visible) override { pointerVisible = visible; }

    int displayKind = 7;
    bool canShowGlyphs = true;
    bool customGlyphs = false;
    int glyphSwitches = 0;  // calls of SetCustomGlyphs
    bool pointerVisible = false;
    int presents = 0;
    std::vector<Cell> lastPresented;
    // Every frame presented, when asked for: notices that are up only while
    // the program works are seen in them.
    bool keepFrames = false;
    std::vector<std::vector<Cell>> frames;
    // A kept frame's characters, its 25 rows each ended by a line feed, so a
    // test can tell what a box showed before it closed again.
    std::string FrameText(std::size_t frame) const;
};

class ScriptedInput : public Input {
public:
    struct Event {
        int key = 0;  // 0 for a click
        int row = 0, col = 0;
        int holdPolls = 1;           // how many mouse reads see the button held
        std::vector<int> typeAhead;  // keys that become pending right after this event
    };

    int ReadKey() override;
    MouseState ReadMouse() override;
    int ResetMouse() override { return mouseButtons; }
    void Waiting() override;

    void Key(int k) { script.push_back(Event{k, 0, 0, 1, {}}); }
    void Type(const std::string& text);
    void Click(int row, int col, int holdPolls = 1) {
        script.push_back(Event{0, row, col, holdPolls, {}});
    }
    // Keys that the program finds pending while it is busy after the last event.
    void ThenPending(std::vector<int> keys) { script.back().typeAhead = std::move(keys); }
    // Keys that reach the program in one read, as a paste or fast typing over
    // a slow link: the first is handed over at the next wait, the rest are
    // pending behind it.
    void Burst(const std::string& text);
    // A key already typed before the next wait (the drain must discard it).
    void TypeAheadNow(int k) { typeAhead.push_back(k); }
    bool Done() const { return script.empty(); }
    // Asked for the next event whenever the script is used up while the
    // program waits, so a long run is typed as it goes; no event ends it.
    std::function<std::optional<Event>()> feed;

    int mouseButtons = 3;
    int waits = 0;

private:
    std::deque<Event> script;
    std::deque<int> typeAhead;
    int pendingKey = 0;
    MouseState mouse;
    int heldReads = 0;
};

class InstantClock : public Clock {
public:
    std::uint32_t Ticks() override { return ticks; }
    void WaitNextTick() override { ++ticks; }
    LocalTime Now() override { return now; }

    std::uint32_t ticks = 1000;
    LocalTime now{2026, 12, 20, 10, 5, 0};
};

class ScriptedSound : public Sound {
public:
    explicit ScriptedSound(Clock& clock) : clock(clock) {}
    void Start(int hz) override;
    void Stop() override;

    struct Played {
        int hz;
        int ticks;
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> tones;
    // How many times a tone of this frequency was played.
    int Count(int hz) const;

private:
    Clock& clock;
    int startHz = 0;
    std::uint32_t startTick = 0;
};

class MemoryFileSystem : public FileSystem {
public:
    std::vector<FileEntry> Find(const std::string& pattern) override;
    std::string ReadFile(const std::string& name, std::size_t maxBytes) override;
    std::string ReadDataFile(const std::string& name, std::size_t maxBytes) override;
    // Place 0 holds the files of Put, place 1 (the data folder) those of PutData.
    int LocateDataFile(const std::string& name) override;
    bool HasDataFileAt(int place, const std::string& name) override;
    std::string ReadDataFileAt(int place, const std::string& name, std::uint64_t offset,
                               std::size_t maxBytes) override;
    void WriteFile(const std::string& name, const std::string& bytes) override;
    void DeleteFile(const std::string& name) override;
    int OpenForReading(const std::string& name) override;
    std::size_t ReadBlock(int handle, char* buffer, std::size_t size) override;
    void CloseFile(int handle) override;

    // The next read, write, delete or open throws Failure with this number.
    void FailNext(int number) { failNext = number; }
    // The next operation of the kind on that file (any case) throws Failure
    // with this number; the other files go on working.
    enum class Op { Any, Read, Write, Delete };
    void FailOn(const std::string& name, int number, Op op = Op::Any) {
        failOn = FailName{name, number, op};
    }
    // A folder that can be entered but not listed: a file is found under the
    // name exactly as it is written; wildcards and another case need the
    // listing, which fails with this number (0: the folder can be listed).
    int listingFails = 0;
    void Put(const std::string& name, const std::string& bytes,
             LocalTime modified = {1993, 12, 5, 9, 30, 0});
    void PutDirectory(const std::string& name);
    void PutData(const std::string& name, const std::string& bytes) { data[name] = bytes; }
    bool Exists(const std::string& name) const;
    // The content of a file (empty when missing).
    std::string Content(const std::string& name) const;
    std::vector<std::string> Names() const;

    // Block reads hand over at most this many bytes each, so a test can
    // split a file anywhere.
    std::size_t blockLimit = 4096;
    // A block read that would reach beyond this offset throws Failure with the number.
    void FailReadBeyond(std::size_t offset, int number) { failRead = FailAt{offset, number}; }
    // Bytes handed over by block reads so far, and the files still open.
    std::size_t bytesRead = 0;
    int OpenReaders() const { return static_cast<int>(readers.size()); }

    LocalTime writeTime{2026, 12, 20, 10, 5, 0};
    // The limit the last ReadFile or ReadDataFile was asked to keep.
    std::size_t lastReadLimit = 0;
    // Bytes handed out by ReadDataFileAt so far.
    std::uint64_t dataBytesRead = 0;

private:
    struct File {
        std::string name;
        std::string bytes;
        LocalTime modified;
        bool directory = false;
    };
    std::map<std::string, File> files;  // keyed by the upper-case name
    std::map<std::string, std::string> data;
    std::optional<int> failNext;
    struct FailName {
        std::string name;
        int number;
        Op op;
    };
    std::optional<FailName> failOn;
    void MaybeFail(const std::string& name, Op op = Op::Read);
    // Throws when finding name needs the listing and the listing fails.
    void NeedsListing(const std::string& name) const;

    struct Reader {
        std::string name;
        std::string bytes;
        std::size_t offset = 0;
    };
    std::map<int, Reader> readers;
    int nextHandle = 1;
    struct FailAt {
        std::size_t offset;
        int number;
    };
    std::optional<FailAt> failRead;
    const std::string* DataAt(int place, const std::string& name) const;
};

class CapturedPrinter : public Printer {
public:
    void Write(std::string_view bytes) override;
    void BeginReport() override { ++reportsBegun; }
    ReportOutcome EndReport() override;
    // The next Write (or, with failAtEnd, the next EndReport) throws Failure
    // with this number; bytes written before stay in output.
    void FailNext(int number, bool atEnd = false) {
        failNext = number;
        failAtEnd = atEnd;
        failsLeft = 1;
    }
    // The next count Writes throw Failure with this number, one after another.
    void FailTimes(int number, int count) {
        failNext = number;
        failAtEnd = false;
        failsLeft = count;
    }
    std::string output;
    int writes = 0;
    int reportsBegun = 0;
    int reportsEnded = 0;
    // The frame address of every Write: a caller that retries by calling
    // itself again shows as ever lower addresses.
    std::vector<std::uintptr_t> writeFrames;
    // output's length at every EndReport: where each report ends.
    std::vector<std::size_t> reportEnds;
    // What EndReport answers, as a spooler would.
    ReportOutcome outcome = ReportOutcome::Printed;

private:
    std::optional<int> failNext;
    bool failAtEnd = false;
    int failsLeft = 0;
};
