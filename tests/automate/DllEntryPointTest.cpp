/*
 * Checks how the DLL entry point reacts to process and thread notifications, through OWL's
 * process-wide module pointer and the captured trace. Attaching creates a module only if OWL holds
 * none, and detaching deletes that module but spares one set by somebody else. The tests that
 * attach therefore detach as well.
 */
#include "DllEntryPoint.h"

#include <debugout/DebugStream.h>
#include <owl/TModule.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lignes = std::vector<std::string>;

// The module object is a process-wide setting of OWL: each test starts and ends without one.
class PointEntree : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so a module left behind cannot distort a test.
    void SetUp() override { ASSERT_EQ(GetUserDLLModule(), nullptr); }
    void TearDown() override { SetUserDLLModule(nullptr); }
};

} // namespace

TEST_F(PointEntree, LoadCreatesTheModuleAndUnloadDeletesIt) {
    DebugCapture cap;
    EXPECT_EQ(DllEntryPoint(0x4000, DLL_PROCESS_ATTACH, nullptr), 1);
    ASSERT_NE(GetUserDLLModule(), nullptr);
    EXPECT_EQ(GetUserDLLModule()->GetHandle(), 0x4000);
    EXPECT_EQ(GetUserDLLModule()->GetName(), "");
    EXPECT_EQ(DllEntryPoint(0x4000, DLL_PROCESS_DETACH, nullptr), 1);
    EXPECT_EQ(GetUserDLLModule(), nullptr);
    EXPECT_EQ(cap->texts(),
              (Lignes{"HELVO.DLL DLL_PROCESS_ATTACH", "HELVO.DLL : Allocation TModule",
                      "HELVO.DLL DLL_PROCESS_DETACH"}));
}

// Handle 0 makes the OWL initialisation fail; the call still returns 1 and allocates a module.
TEST_F(PointEntree, AFailedOwlInitialisationIsReportedAndTheModuleStillMade) {
    DebugCapture cap;
    EXPECT_EQ(DllEntryPoint(0, DLL_PROCESS_ATTACH, nullptr), 1);
    EXPECT_NE(GetUserDLLModule(), nullptr);
    DllEntryPoint(0, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(cap->texts(),
              (Lignes{"HELVO.DLL DLL_PROCESS_ATTACH", "OWLInitUserDLL ERREUR ou non pret",
                      "HELVO.DLL : Allocation TModule", "HELVO.DLL DLL_PROCESS_DETACH"}));
}

TEST_F(PointEntree, AModuleThatOwlAlreadyHoldsIsNeitherReplacedNorDeleted) {
    // A local object: deleting it on detach would be an error, and the missing allocation line
    // shows that no second module was made.
    TModule module("hote", 0x5000);
    SetUserDLLModule(&module);
    DebugCapture cap;
    DllEntryPoint(0x4000, DLL_PROCESS_ATTACH, nullptr);
    EXPECT_EQ(GetUserDLLModule(), &module);
    DllEntryPoint(0x4000, DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(GetUserDLLModule(), &module);
    EXPECT_EQ(cap->texts(),
              (Lignes{"HELVO.DLL DLL_PROCESS_ATTACH", "HELVO.DLL DLL_PROCESS_DETACH"}));
}

TEST_F(PointEntree, ThreadCallsDoNothing) {
    DebugCapture cap;
    // Thread notifications return 0, where the process ones return 1.
    EXPECT_EQ(DllEntryPoint(0x4000, DLL_THREAD_ATTACH, nullptr), 0);
    EXPECT_EQ(DllEntryPoint(0x4000, DLL_THREAD_DETACH, nullptr), 0);
    EXPECT_EQ(GetUserDLLModule(), nullptr);
    EXPECT_TRUE(cap->texts().empty());
}
