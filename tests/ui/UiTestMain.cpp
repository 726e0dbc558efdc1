// The window tests' main: run by hand as well as by CTest, they use the offscreen platform
// unless the caller chose another.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
#ifndef _WIN32 // Windows has no choice of platform
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
