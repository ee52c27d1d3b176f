/*
 * Checks that errno values fold into the program's own failure numbers, where several causes can
 * share one: a full disk, a used-up quota and an oversized file all give 61.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/Failure.h"

TEST(FailureNumbers, ErrnoMapsOntoTheProgramsTable) {
    struct Case {
        int err;
        int number;
    };
    const Case cases[] = {
        {ENOSPC, 61},       {EDQUOT, 61},  {EFBIG, 61},  {EACCES, 70}, {EPERM, 70},
        {EROFS, 70},        {EMFILE, 67},  {ENFILE, 67}, {ENOENT, 53}, {EIO, 57},
        {ENAMETOOLONG, 64}, {ENOTDIR, 76}, {EISDIR, 57}, {EBUSY, 57},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure::FromErrno(c.err), c.number) << "errno " << c.err;
    }
}
