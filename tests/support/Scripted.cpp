#include "support/Scripted.h"

#include <algorithm>
#include <cctype>

#include "kit/FileLookup.h"

void ScriptedConsole::Present(const Cell* cells, int, int, bool) {
    ++presents;
    lastPresented.assign(cells, cells + kScreenCells);
    if (keepFrames) frames.push_back(lastPresented);
}

void ScriptedInput::Type(const std::string& text) {
    for (unsigned char c : text)
        Key(c);
}

int ScriptedInput::ReadKey() {
    if (pendingKey != 0) {
        int k = pendingKey;
        pendingKey = 0;
        return k;
    }
    if (!typeAhead.empty()) {
        int k = typeAhead.front();
        typeAhead.pop_front();
        return k;
    }
    return 0;
}

MouseState ScriptedInput::ReadMouse() {
    MouseState m = mouse;
    if (heldReads > 0 && --heldReads == 0) {
        mouse.left = false;
    }
    return m;
}

void ScriptedInput::Waiting() {
    if (pendingKey != 0 || mouse.AnyHeld()) return;
    if (script.empty()) throw ScriptExhausted();
    ++waits;
    Event e = script.front();
    script.pop_front();
    if (e.key != 0) {
        pendingKey = e.key;
    } else {
        mouse.left = true;
        mouse.row = e.row;
        mouse.col = e.col;
        heldReads = std::max(1, e.holdPolls);
    }
    for (int k : e.typeAhead)
        typeAhead.push_back(k);
}

void ScriptedSound::Start(int hz) {
    startHz = hz;
    startTick = clock.Ticks();
}

void ScriptedSound::Stop() {
    tones.push_back({startHz, static_cast<int>(clock.Ticks() - startTick)});
}

int ScriptedSound::Count(int hz) const {
    return static_cast<int>(
        std::count_if(tones.begin(), tones.end(), [hz](const Played& t) { return t.hz == hz; }));
}

static std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<FileEntry> MemoryFileSystem::Find(const std::string& pattern) {
    std::vector<FileEntry> out;
    for (const auto& [key, f] : files) {
        if (!MatchesPattern(pattern, f.name)) continue;
        FileEntry e;
        e.name = f.name;
        e.modified = f.modified;
        e.size = static_cast<std::uint32_t>(f.bytes.size());
        e.attributes = f.directory ? 16 : 32;
        out.push_back(e);
    }
    return out;
}

void MemoryFileSystem::MaybeFail(const std::string& name) {
    if (failNext) {
        int n = *failNext;
        failNext.reset();
        throw Failure{n, name};
    }
}

std::string MemoryFileSystem::ReadFile(const std::string& name) {
    MaybeFail(name);
    auto it = files.find(Upper(name));
    if (it == files.end() || it->second.directory) throw Failure{53, name};
    return it->second.bytes;
}

std::string MemoryFileSystem::ReadDataFile(const std::string& name) {
    auto it = files.find(Upper(name));
    if (it != files.end() && !it->second.directory) return ReadFile(name);
    MaybeFail(name);
    auto d = data.find(name);
    if (d == data.end()) throw Failure{53, name};
    return d->second;
}

void MemoryFileSystem::WriteFile(const std::string& name, const std::string& bytes) {
    MaybeFail(name);
    auto it = files.find(Upper(name));
    if (it != files.end()) {
        it->second.bytes = bytes;
        it->second.modified = writeTime;
        return;
    }
    files[Upper(name)] = File{name, bytes, writeTime, false};
}

void MemoryFileSystem::DeleteFile(const std::string& name) {
    MaybeFail(name);
    auto it = files.find(Upper(name));
    if (it == files.end()) throw Failure{53, name};
    files.erase(it);
}

void MemoryFileSystem::Put(const std::string& name, const std::string& bytes, LocalTime modified) {
    files[Upper(name)] = File{name, bytes, modified, false};
}

void MemoryFileSystem::PutDirectory(const std::string& name) {
    files[Upper(name)] = File{name, "", writeTime, true};
}

bool MemoryFileSystem::Exists(const std::string& name) const {
    return files.count(Upper(name)) > 0;
}

std::string MemoryFileSystem::Content(const std::string& name) const {
    auto it = files.find(Upper(name));
    return it == files.end() ? std::string() : it->second.bytes;
}

std::vector<std::string> MemoryFileSystem::Names() const {
    std::vector<std::string> out;
    for (const auto& [key, f] : files)
        out.push_back(f.name);
    return out;
}

void CapturedPrinter::Write(std::string_view bytes) {
    ++writes;
    if (failNext && !failAtEnd) {
        int n = *failNext;
        failNext.reset();
        throw Failure{n, "PRN"};
    }
    output += bytes;
}

ReportOutcome CapturedPrinter::EndReport() {
    if (failNext && failAtEnd) {
        int n = *failNext;
        failNext.reset();
        throw Failure{n, "PRN"};
    }
    ++reportsEnded;
    reportEnds.push_back(output.size());
    return outcome;
}
