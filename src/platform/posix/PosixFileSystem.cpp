#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The name under which a file exists in folder: the exact name when there is
// one, else the first entry that differs only in case, else the name itself.
std::string ResolveCase(const std::string& folder, const std::string& name) {
    if (Exists(Join(folder, name))) return name;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return name;
    std::string found;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
        if (found.empty() || LessIgnoringCase(e->d_name, found)) found = e->d_name;
    }
    closedir(dir);
    return found.empty() ? name : found;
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
    if (pattern.find_first_of(std::string("/\0", 2)) != std::string::npos) return found;
    DIR* dir = opendir(".");
    if (dir == nullptr) return found;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || !MatchesPattern(pattern, name)) continue;
        struct stat st;
        if (stat(name.c_str(), &st) != 0 && lstat(name.c_str(), &st) != 0) continue;
        FileEntry entry;
        entry.name = name;
        entry.modified = ToLocalTime(st.st_mtime);
        entry.size = st.st_size > static_cast<off_t>(UINT32_MAX)
                         ? UINT32_MAX
                         : static_cast<std::uint32_t>(st.st_size);
        entry.attributes = Attributes(name, st);
        found.push_back(std::move(entry));
    }
    closedir(dir);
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
    // An empty file here holds nothing to read, so the installed one is used.
    std::string here = ResolveCase(".", name);
    const bool isHere = Exists(here);
    if (isHere) {
        std::string bytes = ReadStart(here, name, maxBytes);
        if (!bytes.empty()) return bytes;
    }
    for (const std::string& folder : dataFolders_) {
        std::string path = Join(folder, ResolveCase(folder, name));
        if (Exists(path)) return ReadStart(path, name, maxBytes);
    }
    if (isHere) return {};
    Fail(failure::kFileNotFound, name);
}

std::string PosixFileSystem::DataPath(int place, const std::string& name) const {
    if (place < 0 || place > static_cast<int>(dataFolders_.size())) return {};
    const std::string folder = place == 0 ? "." : dataFolders_[static_cast<std::size_t>(place - 1)];
    std::string path = Join(folder, ResolveCase(folder, name));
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
    const std::string target = ResolveCase(".", name);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    // Renaming over a file would bypass its write protection; refuse as a
    // plain write would.
    if (exists && access(target.c_str(), W_OK) != 0) FailErrno(name);

    const std::string temp = "." + target + "." + std::to_string(getpid()) + "-" +
                             std::to_string(++tempSerial_) + ".tmp";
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
    int dirFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
