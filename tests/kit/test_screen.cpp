#include <gtest/gtest.h>

#include "support/Rig.h"

TEST(Screen, Placeholder) {
    Rig r;
    PrintAt(r.p, 5, 36, "0123456789");
    EXPECT_TRUE(r.TextAt(5, 36, "0123456789"));
}
