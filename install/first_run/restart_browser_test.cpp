#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "install/first_run/first_time_setup.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFile;

// Answers only when the restart did not happen; a restart ends the child with 0.
OSTRIN_TEST_CHILD(RestartBrowser) {
  return argc == 2 && !RestartPlatformBrowser(argv[1]) ? 3 : 2;
}

// The platform browser named by the machine settings is started with the address, and this
// process ends at once with 0; without a browser to start, the process goes on.
TEST(RestartPlatformBrowser, StartsTheBrowserOnTheAddressAndEndsTheProcess) {
  const std::string url = "http://127.0.0.1:1/complete?tid={AB}";
  {
    testing_support::Sandbox sandbox;
    const std::string record = sandbox.Path("started-with.txt");
    const std::string program = sandbox.Path("browser-stand-in.sh");
    testing_support::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record +
                                            ".part\"\nmv \"" + record + ".part\" \"" + record +
                                            "\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    testing_support::WriteFile(sandbox.MachineDir() + "/platform.conf",
                               "browser_program=" + program + "\n");
    EXPECT_EQ(testing_support::ChildProcess::Start("RestartBrowser", {url}).Wait(30000), 0);
    ASSERT_TRUE(WaitForFile(record));
    EXPECT_EQ(testing_support::ReadFile(record), url + "\n");
  }
  testing_support::Sandbox without_browser;
  EXPECT_EQ(testing_support::ChildProcess::Start("RestartBrowser", {url}).Wait(30000), 3);
}

}  // namespace
