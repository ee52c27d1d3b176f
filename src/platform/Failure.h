#pragma once
#include <string>

// A failed file, disk or printer operation. The number is one of the
// program's failure numbers (61 disk full, 70 write protected, 53 not found...);
// the failure handler decides from it what to tell the user.
struct Failure {
    int number = 0;
    std::string fileName;
};

namespace failure {
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIo = 57;
inline constexpr int kBadRecordLength = 59;
inline constexpr int kDiskFull = 61;
inline constexpr int kPastEndOfFile = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathNotFound = 76;

// Maps an errno value onto the failure numbers above.
int FromErrno(int err);
}  // namespace failure
