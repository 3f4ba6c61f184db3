#include "platform/base/paths.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/sandbox.h"

namespace platform {
namespace {

TEST(PathsTest, RootsFollowTheSandboxVariables) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(MachineDir(), sandbox.MachineDir());
  EXPECT_EQ(UserConfigDir(), sandbox.ConfigDir());
  EXPECT_EQ(UserDataDir(), sandbox.DataDir());
  EXPECT_EQ(UserRuntimeDir(), sandbox.RuntimeDir() + "/ostrin-platform");

  struct stat info {};
  ASSERT_EQ(::stat(UserRuntimeDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "named objects of a user are private to the user";
  ASSERT_EQ(::stat(GlobalRuntimeDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 01777u) << "machine-wide names are open to every user";
}

TEST(PathsTest, PlatformSettingsComeFromTheMachineFile) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(PlatformSetting("terminal_server", "0"), "0");
  testing_support::WriteFile(sandbox.MachineDir() + "/platform.conf",
                             "# machine settings\nterminal_server = 1\r\nbroken line\nx=\n");
  EXPECT_EQ(PlatformSetting("terminal_server", "0"), "1");
  EXPECT_EQ(PlatformSetting("x", "fallback"), "");
  EXPECT_EQ(PlatformSetting("missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace platform
