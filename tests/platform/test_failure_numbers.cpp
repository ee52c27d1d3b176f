#include <gtest/gtest.h>

#include <cerrno>

#include "platform/Failure.h"

TEST(FailureNumbers, ErrnoMapsOntoTheProgramsTable) {
    EXPECT_EQ(failure::FromErrno(ENOSPC), 61);
    EXPECT_EQ(failure::FromErrno(EROFS), 70);
    EXPECT_EQ(failure::FromErrno(EMFILE), 67);
    EXPECT_EQ(failure::FromErrno(ENOENT), 53);
    EXPECT_EQ(failure::FromErrno(EIO), 57);
}
