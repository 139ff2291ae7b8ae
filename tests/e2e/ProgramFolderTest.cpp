// The program beside a DLL of a name that something in it loads once it runs: a build of the
// program that loads the tests' probe DLL by its bare name at its first window (LoadsProbe.cpp)
// finds none, since the start-up step has taken the program's folder out of the search.

#include <gtest/gtest.h>

#include <windows.h>

#include "settings/SettingsLayout.h"
#include "tests/e2e/Driver.h"
#include "tests/support/DllSearchProbe.h"
#include "tests/support/RawRegistry.h"

namespace {

class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { DeleteKeyTree(kSettingsKey); }
    void TearDown() override { DeleteKeyTree(kSettingsKey); }
};

TEST_F(ProgramFolderTest, ADllLoadedByNameOnceTheProgramRunsIsNotTakenFromItsFolder) {
    Program program(false, L"TessevoSettingsLoadsProbe.exe");
    // The probe is looked for as the application window is made.
    WaitUntil([&] { return !program.Running() || program.ApplicationWindow(); },
              Program::kStartTime);
    ASSERT_TRUE(program.Running()) << program.State() << "; it ends with code 0x" << std::hex
                                   << kProbeLoadedExitCode << " when it loaded the probe";
    program.WaitForDialog();
    PostMessageW(program.Dialog(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
