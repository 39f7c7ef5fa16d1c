// The main of every test program: each test starts from the globals of a fresh process.
#include "RemiseAZeroGlobaux.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RemiseAZeroGlobaux);
    return RUN_ALL_TESTS();
}
