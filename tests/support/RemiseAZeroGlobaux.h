#pragma once

#include <gtest/gtest.h>

// Puts every global of the library and of the platform back as a process finds it when it
// starts, before each test: the host settings, the debug stream and the lines it holds back,
// the database connections and their wait for a locked file, the phrase dictionaries and their
// settings, the shared data of the screens, the terminal session and its message queue, the
// trace recorder, the failures of the run. So a test sees the same world whichever tests ran before
// it in the same process, in any order.
class RemiseAZeroGlobaux : public ::testing::EmptyTestEventListener {
public:
    static void remettre();

    void OnTestStart(const ::testing::TestInfo&) override { remettre(); }
};
