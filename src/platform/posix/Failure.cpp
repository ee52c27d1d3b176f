#include "platform/Failure.h"

#include <cerrno>

int failure::FromErrno(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:  // over quota and past the file size limit: no room, to the user
        case EFBIG:
            return kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return kPermissionDenied;
        case EMFILE:
        case ENFILE:
            return kTooManyFiles;
        case ENOENT:
            return kFileNotFound;
        case EIO:
            return kDeviceIo;
        case ENAMETOOLONG:
            return kBadFileName;
        case ENOTDIR:
            return kPathNotFound;
        default:
            return kDeviceIo;
    }
}
