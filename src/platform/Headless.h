#pragma once
// A platform for a run without the screen (the check for scripts): nothing
// is shown or heard, every wait is answered with Esc, and files can be read
// but never written, deleted or printed to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

class HeadlessConsole final : public Console {
public:
    void Present(const Cell*, int, int, bool) override {}
    int DisplayKind() override { return 0; }
    bool CanShowCustomGlyphs() override { return false; }
    void SetCustomGlyphs(bool) override {}
    void SetPointerVisible(bool) override {}
};

// No key is pending until the program waits; then Esc is, so a message box
// or a question ends at once.
class HeadlessInput final : public Input {
public:
    int ReadKey() override;
    MouseState ReadMouse() override { return {}; }
    int ResetMouse() override { return 0; }
    void Waiting() override { pending_ = 27; }

private:
    int pending_ = 0;
};

class SilentSound final : public Sound {
public:
    void Start(int) override {}
    void Stop() override {}
};

// Time passes a tick per wait, so a tone or a delay costs nothing.
class InstantTicks final : public Clock {
public:
    std::uint32_t Ticks() override { return ticks_; }
    void WaitNextTick() override { ++ticks_; }
    LocalTime Now() override { return {}; }

private:
    std::uint32_t ticks_ = 0;
};

// Reads through to another file system; a write or a delete fails as on a
// write-protected disk (70).
class ReadOnlyFiles final : public FileSystem {
public:
    explicit ReadOnlyFiles(FileSystem& files) : files_(files) {}

    std::vector<FileEntry> Find(const std::string& pattern) override {
        return files_.Find(pattern);
    }
    std::string ReadFile(const std::string& name, std::size_t maxBytes) override {
        return files_.ReadFile(name, maxBytes);
    }
    std::string ReadDataFile(const std::string& name, std::size_t maxBytes) override {
        return files_.ReadDataFile(name, maxBytes);
    }
    int LocateDataFile(const std::string& name) override { return files_.LocateDataFile(name); }
    bool HasDataFileAt(int place, const std::string& name) override {
        return files_.HasDataFileAt(place, name);
    }
    std::string ReadDataFileAt(int place, const std::string& name, std::uint64_t offset,
                               std::size_t maxBytes) override {
        return files_.ReadDataFileAt(place, name, offset, maxBytes);
    }
    void WriteFile(const std::string& name, const std::string&) override;
    void DeleteFile(const std::string& name) override;
    int OpenForReading(const std::string& name) override { return files_.OpenForReading(name); }
    std::size_t ReadBlock(int handle, char* buffer, std::size_t size) override {
        return files_.ReadBlock(handle, buffer, size);
    }
    void CloseFile(int handle) override { files_.CloseFile(handle); }

private:
    FileSystem& files_;
};

// The printed stream goes nowhere: printing fails as a printer fault (25).
class RefusingPrinter final : public Printer {
public:
    void Write(std::string_view) override;
};
