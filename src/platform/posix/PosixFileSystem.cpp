#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/FilePattern.h"

namespace {

[[noreturn]] void Fail(int number, const std::string& name) {
    throw Failure{number, name};
}

[[noreturn]] void FailErrno(const std::string& name) {
    Fail(failure::FromErrno(errno), name);
}

// The program builds plain names of the current directory; anything that
// could reach another folder is refused.
void CheckName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        Fail(failure::kBadFileName, name);
    }
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder + "/" + name;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
}

// Whether a pattern names one file rather than matching several.
bool HasWildcards(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

// The names of a folder; throws Failure when it cannot be listed, so a
// folder that can be entered but not read never looks empty.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) FailErrno(name);
    std::vector<std::string> names;
    errno = 0;
    while (dirent* e = readdir(dir)) {
        names.emplace_back(e->d_name);
        errno = 0;
    }
    const int err = errno;
    closedir(dir);
    if (err != 0) Fail(failure::FromErrno(err), name);
    return names;
}

// The name under which a file exists in folder: the exact name when there is
// one, else the first entry that differs only in case, else the name itself.
// The folder is listed only when the exact name is not there; a listing
// that fails throws Failure.
std::string ResolveCase(const std::string& folder, const std::string& name) {
    if (Exists(Join(folder, name))) return name;
    std::string found;
    for (const std::string& entry : ListFolder(folder, name)) {
        if (strcasecmp(entry.c_str(), name.c_str()) != 0) continue;
        if (found.empty() || LessIgnoringCase(entry, found)) found = entry;
    }
    return found.empty() ? name : found;
}

// The same for lookups that must not fail: a folder that cannot be listed
// gives the name itself.
std::string ResolveCaseOrName(const std::string& folder, const std::string& name) {
    try {
        return ResolveCase(folder, name);
    } catch (const Failure&) {
        return name;
    }
}

// Where writing to path lands: the file at the end of its chain of symbolic
// links, so a linked file is replaced where it lives and the link stays.
std::string FollowLinks(const std::string& path, const std::string& name) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(at.c_str(), target.data(), target.size());
        if (n < 0) FailErrno(name);
        target.resize(static_cast<std::size_t>(n));
        const std::size_t slash = at.rfind('/');
        if (target.empty()) Fail(failure::kBadFileName, name);
        at = target[0] == '/' || slash == std::string::npos ? target
                                                            : at.substr(0, slash + 1) + target;
    }
    Fail(failure::FromErrno(ELOOP), name);
}

// Opened without waiting, so a pipe or a device named like a file cannot
// hold the program; only a plain file is read.
int OpenPlainFile(const std::string& path, const std::string& name) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) FailErrno(name);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        Fail(failure::kBadFileMode, name);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Up to maxBytes from offset; fewer at the end of the file.
std::string ReadPart(int fd, const std::string& name, std::uint64_t offset, std::size_t maxBytes) {
    std::string bytes;
    char chunk[65536];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof chunk, maxBytes - bytes.size());
        ssize_t n = pread(fd, chunk, want, static_cast<off_t>(offset + bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            Fail(failure::FromErrno(err), name);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
}

std::string ReadStart(const std::string& path, const std::string& name, std::size_t maxBytes) {
    return ReadPart(OpenPlainFile(path, name), name, 0, maxBytes);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

LocalTime ToLocalTime(time_t t) {
    struct tm tm {};
    localtime_r(&t, &tm);
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    if (lt.year < 1980) return lt;  // the earliest date a directory entry can hold
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec / 2 * 2;  // entries keep two-second steps
    return lt;
}

int Attributes(const std::string& name, const struct stat& st) {
    int attr = S_ISDIR(st.st_mode) ? 16 : (st.st_mode & S_IWUSR) ? 32 : 1;
    if (name[0] == '.') attr |= 2;
    return attr;
}

}  // namespace

PosixFileSystem::PosixFileSystem(const std::string& exePath, const std::string& dataFolder) {
    // Past a file-size limit the signal would end the run in the middle of a
    // write; ignored, the write fails with EFBIG and reports a full disk.
    signal(SIGXFSZ, SIG_IGN);
    if (!dataFolder.empty()) dataFolders_.push_back(dataFolder);
    if (exePath.empty()) return;
    std::string exe = exePath;
    if (char* real = realpath(exePath.c_str(), nullptr)) {
        exe = real;
        std::free(real);
    }
    std::size_t slash = exe.rfind('/');
    std::string dir = slash == std::string::npos ? "." : exe.substr(0, slash == 0 ? 1 : slash);
    dataFolders_.push_back(dir + "/data");
    dataFolders_.push_back(dir + "/../share/varnek");
}

std::vector<FileEntry> PosixFileSystem::Find(const std::string& pattern) {
    std::vector<FileEntry> found;
    if (pattern.empty() || pattern.find_first_of(std::string("/\0", 2)) != std::string::npos ||
        pattern == "." || pattern == "..")
        return found;
    auto add = [&found](const std::string& name) {
        struct stat st;
        if (stat(name.c_str(), &st) != 0 && lstat(name.c_str(), &st) != 0) return;
        FileEntry entry;
        entry.name = name;
        entry.modified = ToLocalTime(st.st_mtime);
        entry.size = st.st_size > static_cast<off_t>(UINT32_MAX)
                         ? UINT32_MAX
                         : static_cast<std::uint32_t>(st.st_size);
        entry.attributes = Attributes(name, st);
        found.push_back(std::move(entry));
    };
    // A name the program built is found under that name without a listing;
    // the folder is listed only to find it under another case.
    if (!HasWildcards(pattern) && MatchesPattern(pattern, pattern) && Exists(pattern)) {
        add(pattern);
        return found;
    }
    for (const std::string& name : ListFolder(".", pattern)) {
        if (name == "." || name == ".." || !MatchesPattern(pattern, name)) continue;
        add(name);
    }
    std::sort(found.begin(), found.end(), [](const FileEntry& a, const FileEntry& b) {
        return LessIgnoringCase(a.name, b.name);
    });
    return found;
}

std::string PosixFileSystem::ReadFile(const std::string& name, std::size_t maxBytes) {
    CheckName(name);
    return ReadStart(ResolveCase(".", name), name, maxBytes);
}

std::string PosixFileSystem::ReadDataFile(const std::string& name, std::size_t maxBytes) {
    CheckName(name);
    // A file that cannot be used (a pipe, a folder, one that may not be read)
    // is passed over as a missing one is, and so is an empty file here, which
    // holds nothing to read; the installed one is used instead.
    bool emptyHere = false;
    for (std::size_t place = 0; place <= dataFolders_.size(); ++place) {
        const std::string folder = place == 0 ? "." : dataFolders_[place - 1];
        const std::string path = Join(folder, ResolveCaseOrName(folder, name));
        if (!Exists(path)) continue;
        std::string bytes;
        try {
            bytes = ReadStart(path, name, maxBytes);
        } catch (const Failure& f) {
            if (f.number == failure::kFileNotFound || f.number == failure::kBadFileMode ||
                f.number == failure::kPermissionDenied)
                continue;
            throw;
        }
        if (place > 0 || !bytes.empty()) return bytes;
        emptyHere = true;
    }
    if (emptyHere) return {};
    Fail(failure::kFileNotFound, name);
}

std::string PosixFileSystem::DataPath(int place, const std::string& name) const {
    if (place < 0 || place > static_cast<int>(dataFolders_.size())) return {};
    const std::string folder = place == 0 ? "." : dataFolders_[static_cast<std::size_t>(place - 1)];
    std::string path = Join(folder, ResolveCaseOrName(folder, name));
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

int PosixFileSystem::LocateDataFile(const std::string& name) {
    if (name.empty() || name.find_first_of(std::string("/\0", 2)) != std::string::npos) return -1;
    for (int place = 0; place <= static_cast<int>(dataFolders_.size()); ++place)
        if (!DataPath(place, name).empty()) return place;
    return -1;
}

bool PosixFileSystem::HasDataFileAt(int place, const std::string& name) {
    if (name.empty() || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return false;
    return !DataPath(place, name).empty();
}

std::string PosixFileSystem::ReadDataFileAt(int place, const std::string& name,
                                            std::uint64_t offset, std::size_t maxBytes) {
    CheckName(name);
    const std::string path = DataPath(place, name);
    if (path.empty()) Fail(failure::kFileNotFound, name);
    return ReadPart(OpenPlainFile(path, name), name, offset, maxBytes);
}

void PosixFileSystem::WriteFile(const std::string& name, const std::string& bytes) {
    CheckName(name);
    // A folder that cannot be listed gives the name as built: a file there
    // under another case is left as it is, never replaced.
    const std::string target = FollowLinks(ResolveCaseOrName(".", name), name);
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    // Renaming over a file would bypass its write protection; refuse as a
    // plain write would.
    if (exists && access(target.c_str(), W_OK) != 0) FailErrno(name);

    // Beside the file it replaces, so the rename stays within one folder.
    const std::string temp = Join(folder, TemporaryName(base, getpid(), ++tempSerial_));
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) FailErrno(name);
    if (exists) fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        Fail(failure::FromErrno(err), name);
    }
    // The new name must survive a crash too.
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

void PosixFileSystem::DeleteFile(const std::string& name) {
    CheckName(name);
    if (unlink(ResolveCase(".", name).c_str()) != 0) FailErrno(name);
}

int PosixFileSystem::OpenForReading(const std::string& name) {
    CheckName(name);
    int fd = OpenPlainFile(ResolveCase(".", name), name);
    if (openNames_.size() <= static_cast<std::size_t>(fd)) openNames_.resize(fd + 1);
    openNames_[fd] = name;
    return fd;
}

std::size_t PosixFileSystem::ReadBlock(int handle, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = read(handle, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        const bool known = handle >= 0 && static_cast<std::size_t>(handle) < openNames_.size();
        FailErrno(known ? openNames_[handle] : std::string());
    }
}

void PosixFileSystem::CloseFile(int handle) {
    if (handle < 0) return;
    if (static_cast<std::size_t>(handle) < openNames_.size()) openNames_[handle].clear();
    close(handle);
}

std::string TemporaryName(const std::string& name, long pid, unsigned serial) {
    return "." + name + "." + std::to_string(pid) + "-" + std::to_string(serial) + ".tmp";
}

long TemporaryNameOwner(const std::string& fileName) {
    // "." name "." pid "-" serial ".tmp", the name one character at least.
    const std::string tail = ".tmp";
    if (fileName.size() < 1 + 1 + 1 + 1 + 1 + 1 + tail.size() || fileName[0] != '.' ||
        fileName.compare(fileName.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string rest = fileName.substr(0, fileName.size() - tail.size());
    auto digitsBefore = [&rest](std::size_t end) {
        std::size_t start = end;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(rest[start - 1])))
            --start;
        return start;
    };
    const std::size_t serialStart = digitsBefore(rest.size());
    if (serialStart == rest.size() || serialStart == 0 || rest[serialStart - 1] != '-' ||
        rest[serialStart] == '0' || rest.size() - serialStart > 10)
        return 0;
    const std::size_t pidEnd = serialStart - 1;
    const std::size_t pidStart = digitsBefore(pidEnd);
    if (pidStart == pidEnd || pidEnd - pidStart > 9 || pidStart < 3 || rest[pidStart - 1] != '.')
        return 0;
    if (rest[pidStart] == '0') return 0;
    return std::stol(rest.substr(pidStart, pidEnd - pidStart));
}

int PosixFileSystem::RemoveStaleTemporaries() {
    DIR* dir = opendir(".");
    if (dir == nullptr) return 0;
    std::vector<std::string> stale;
    while (dirent* e = readdir(dir)) {
        const long pid = TemporaryNameOwner(e->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        // A run that is still going owns its file, even one of another user.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
        struct stat st;
        if (lstat(e->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        stale.emplace_back(e->d_name);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& name : stale)
        if (unlink(name.c_str()) == 0) ++removed;
    return removed;
}
