/*
 * Plays the user, screen, sound, disk and printer in memory. Waiting drives the input: with
 * nothing pending, it turns one scripted event into a pending key or a held button, which ReadKey
 * and ReadMouse then hand over; with no event left it throws ScriptExhausted. Files live in a map
 * keyed by upper-case name, and most file operations check for a planned failure before they look
 * the name up. A failure armed with FailOn or FailNext is cleared before it is thrown, so a retry
 * can succeed.
 */
#include "support/Scripted.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "kit/FileLookup.h"

void ScriptedConsole::Present(const Cell* cells, int, int, bool) {
    ++presents;
    lastPresented.assign(cells, cells + kScreenCells);
    if (keepFrames) frames.push_back(lastPresented);
}

std::string ScriptedConsole::FrameText(std::size_t frame) const {
    std::string text;
    const std::vector<Cell>& cells = frames.at(frame);
    for (int i = 0; i < kScreenCells; ++i) {
        text += static_cast<char>(cells[static_cast<std::size_t>(i)] & 0xFF);
        if ((i + 1) % kScreenCols == 0) text += '\n';
    }
    return text;
}

void ScriptedInput::Type(const std::string& text) {
    // Unsigned, so that a byte such as 0xC4 becomes key 196 and not a negative number.
    for (unsigned char c : text)
        Key(c);
}

void ScriptedInput::Burst(const std::string& text) {
    if (text.empty()) return;
    // This event must exist first, because ThenPending attaches the rest to the last event in the
    // script: "abc" gives the key a with b and c pending behind it.
    Key(static_cast<unsigned char>(text[0]));
    std::vector<int> rest;
    for (std::size_t i = 1; i < text.size(); ++i)
        rest.push_back(static_cast<unsigned char>(text[i]));
    ThenPending(std::move(rest));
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
    // Copied before the release below, so the read that uses up the hold still sees the button
    // down: with holdPolls 2, two reads see it held and the third sees it up.
    MouseState m = mouse;
    if (heldReads > 0 && --heldReads == 0) {
        mouse.left = false;
    }
    return m;
}

void ScriptedInput::Waiting() {
    // Keys still pending come first: a wait that keeps them reads them next.
    if (pendingKey != 0 || !typeAhead.empty() || mouse.AnyHeld()) return;
    if (script.empty() && feed) {
        if (std::optional<Event> next = feed()) script.push_back(std::move(*next));
    }
    if (script.empty()) throw ScriptExhausted();
    // Counts only waits that delivered an event, not those that returned early or threw.
    ++waits;
    Event e = script.front();
    script.pop_front();
    if (e.key != 0) {
        pendingKey = e.key;
    } else {
        mouse.left = true;
        mouse.row = e.row;
        mouse.col = e.col;
        // At least one read, since a count of 0 would never release the button and each later wait
        // would return early.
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

void MemoryFileSystem::NeedsListing(const std::string& name) const {
    if (listingFails == 0) return;
    auto it = files.find(Upper(name));
    // Only the exact stored spelling gets by without a listing. A missing file therefore fails
    // with the listing's number, not 53.
    const bool asWritten = name.find_first_of("*?") == std::string::npos && it != files.end() &&
                           it->second.name == name;
    if (!asWritten) throw Failure{listingFails, name};
}

std::vector<FileEntry> MemoryFileSystem::Find(const std::string& pattern) {
    NeedsListing(pattern);
    std::vector<FileEntry> out;
    // Results come in order of upper-case name, directories included. An armed failure is not used
    // up here.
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

void MemoryFileSystem::MaybeFail(const std::string& name, Op op) {
    // The failure for a named file is checked first; when it fires, one set by FailNext stays
    // armed for a later call.
    if (failOn && Upper(failOn->name) == Upper(name) &&
        (failOn->op == Op::Any || failOn->op == op)) {
        int n = failOn->number;
        failOn.reset();
        throw Failure{n, name};
    }
    if (failNext) {
        int n = *failNext;
        failNext.reset();
        throw Failure{n, name};
    }
}

std::string MemoryFileSystem::ReadFile(const std::string& name, std::size_t maxBytes) {
    NeedsListing(name);
    MaybeFail(name);
    auto it = files.find(Upper(name));
    if (it == files.end() || it->second.directory) throw Failure{53, name};
    lastReadLimit = maxBytes;
    return it->second.bytes.substr(0, maxBytes);
}

std::string MemoryFileSystem::ReadDataFile(const std::string& name, std::size_t maxBytes) {
    auto it = files.find(Upper(name));
    const bool here = it != files.end() && !it->second.directory;
    // A file with content wins over the data folder. An empty one gives way to it, and is returned
    // as empty only if the folder has no such name. ReadFile makes its own failure check, hence
    // the return before the one below.
    if (here && !it->second.bytes.empty()) return ReadFile(name, maxBytes);
    MaybeFail(name);
    auto d = data.find(name);
    lastReadLimit = maxBytes;
    if (d != data.end()) return d->second.substr(0, maxBytes);
    if (here) return {};
    throw Failure{53, name};
}

const std::string* MemoryFileSystem::DataAt(int place, const std::string& name) const {
    if (place == 0) {
        auto it = files.find(Upper(name));
        return it == files.end() || it->second.directory ? nullptr : &it->second.bytes;
    }
    if (place != 1) return nullptr;
    // These keys keep the spelling given to PutData, so both sides are raised to upper case.
    for (const auto& [key, bytes] : data)
        if (Upper(key) == Upper(name)) return &bytes;
    return nullptr;
}

int MemoryFileSystem::LocateDataFile(const std::string& name) {
    // Place 0 is tried first, so a file there hides one of the same name in the data folder.
    for (int place : {0, 1})
        if (DataAt(place, name)) return place;
    return -1;
}

bool MemoryFileSystem::HasDataFileAt(int place, const std::string& name) {
    return DataAt(place, name) != nullptr;
}

std::string MemoryFileSystem::ReadDataFileAt(int place, const std::string& name,
                                             std::uint64_t offset, std::size_t maxBytes) {
    MaybeFail(name);
    const std::string* bytes = DataAt(place, name);
    if (!bytes) throw Failure{53, name};
    // substr throws when the offset lies beyond the end, so reading there gives an empty string
    // instead.
    if (offset >= bytes->size()) return {};
    std::string part = bytes->substr(static_cast<std::size_t>(offset), maxBytes);
    dataBytesRead += part.size();
    return part;
}

void MemoryFileSystem::WriteFile(const std::string& name, const std::string& bytes) {
    MaybeFail(name, Op::Write);
    auto it = files.find(Upper(name));
    if (it != files.end()) {
        // An existing file keeps its stored spelling; only a new one takes the name given here.
        it->second.bytes = bytes;
        it->second.modified = writeTime;
        return;
    }
    files[Upper(name)] = File{name, bytes, writeTime, false};
}

void MemoryFileSystem::DeleteFile(const std::string& name) {
    NeedsListing(name);
    MaybeFail(name, Op::Delete);
    auto it = files.find(Upper(name));
    if (it == files.end()) throw Failure{53, name};
    files.erase(it);
}

int MemoryFileSystem::OpenForReading(const std::string& name) {
    NeedsListing(name);
    MaybeFail(name);
    auto it = files.find(Upper(name));
    if (it == files.end()) throw Failure{53, name};
    if (it->second.directory) throw Failure{54, name};
    // The reader owns a copy of the bytes, so writing or deleting the file later does not disturb
    // it.
    readers[nextHandle] = Reader{name, it->second.bytes, 0};
    return nextHandle++;
}

std::size_t MemoryFileSystem::ReadBlock(int handle, char* buffer, std::size_t size) {
    auto it = readers.find(handle);
    if (it == readers.end()) throw Failure{54, ""};
    Reader& r = it->second;
    MaybeFail(r.name);
    // With a blockLimit of 4096, a 10000-byte file read in blocks of 8192 yields 4096, 4096, 1808
    // and then 0 at the end.
    const std::size_t n = std::min({size, blockLimit, r.bytes.size() - r.offset});
    // A block ending exactly at the offset passes. One going past it hands over nothing and leaves
    // the position unmoved, so a retry reads the same block.
    if (failRead && n > 0 && r.offset + n > failRead->offset) {
        const int number = failRead->number;
        failRead.reset();
        throw Failure{number, r.name};
    }
    std::copy_n(r.bytes.data() + r.offset, n, buffer);
    r.offset += n;
    bytesRead += n;
    return n;
}

void MemoryFileSystem::CloseFile(int handle) {
    readers.erase(handle);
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
    writeFrames.push_back(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
    if (failNext && !failAtEnd) {
        int n = *failNext;
        // After FailTimes with a count of 3, three writes throw and the fourth reaches output.
        // Failed writes are counted in writes but add no bytes.
        if (--failsLeft <= 0) failNext.reset();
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
    // Ends of 100 and 250 mean the second report is 150 bytes long. A failed end records nothing.
    reportEnds.push_back(output.size());
    return outcome;
}
