#include "platform/Failure.h"

#include <cerrno>

int failure::FromErrno(int err) {
    switch (err) {
        case ENOSPC: return kDiskFull;
        case EACCES: case EPERM: case EROFS: return kPermissionDenied;
        case EMFILE: case ENFILE: return kTooManyFiles;
        case ENOENT: return kFileNotFound;
        case ENAMETOOLONG: return kBadFileName;
        case ENOTDIR: return kPathNotFound;
        default: return kDeviceIo;
    }
}
