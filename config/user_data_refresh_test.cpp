/*
 * Tests the refresh of the user data folder on real files inside a sandbox. The fixture resolves
 * both folders, and its helper writes a pair of files whose texts name the folder they came from.
 * After a refresh, the text found in the user folder therefore tells which copy won. Write times
 * are set explicitly, so results do not depend on how fast the test runs.
 */
#include "config/user_data_refresh.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "testing/sandbox.h"

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// Takes nanoseconds too, since the tests need times that differ within one second. Access and
// write time get the same value.
void SetMtime(const std::string& path, std::int64_t seconds, long nanoseconds) {
  timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct RefreshTest : ::testing::Test {
  void SetUp() override {
    // An unresolved folder becomes an empty string, which the assertions below catch before a test
    // builds paths from it.
    common = CommonDataFolder().value_or("");
    user = UserDataFolder().value_or("");
    ASSERT_FALSE(common.empty());
    ASSERT_FALSE(user.empty());
    std::filesystem::create_directories(user);  // the band makes it before refreshing
  }
  // A file in each folder with the given last-write times (user_seconds < 0: no user copy).
  void Pair(const std::string& name, std::int64_t common_seconds, long common_ns,
            std::int64_t user_seconds, long user_ns) {
    WriteFile(common + name, "common " + name);
    // The time is set after the write, because writing the file would move it to the present.
    SetMtime(common + name, common_seconds, common_ns);
    if (user_seconds < 0) return;
    WriteFile(user + name, "user " + name);
    SetMtime(user + name, user_seconds, user_ns);
  }
  testing_support::Sandbox sandbox;
  std::string common;
  std::string user;
};

TEST_F(RefreshTest, DataFoldersEndWithTheBrandWords) {
  EXPECT_EQ(common, sandbox.MachineDir() + "/appdata/Nexaro/TrevantToolbar/");
  EXPECT_EQ(user, sandbox.DataDir() + "/Nexaro/TrevantToolbar/");
}

TEST_F(RefreshTest, CopiesWhatIsMissingOrNewerToTheSecond) {
  struct Case {
    const char* name;
    std::int64_t common_s;
    long common_ns;
    std::int64_t user_s;
    long user_ns;
    bool copied;
  };
  // Only whole seconds count. 1000.9 against 1000.1 is the same second, so the user copy stays;
  // 1001.0 against 1000.999 is a millisecond later but in the next second, so it is copied.
  const Case cases[] = {
      {"missing.xml", 1000, 0, -1, 0, true},
      {"newer.xml", 2000, 0, 1000, 0, true},
      {"older.xml", 1000, 0, 2000, 0, false},
      {"same.xml", 1000, 0, 1000, 0, false},
      {"same-second.xml", 1000, 900000000, 1000, 100000000, false},
      {"next-second.xml", 1001, 0, 1000, 999000000, true},
  };
  for (const auto& c : cases) Pair(c.name, c.common_s, c.common_ns, c.user_s, c.user_ns);
  RefreshUserDataFolder(common, user);
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFile(user + c.name), std::string(c.copied ? "common " : "user ") + c.name)
        << c.name;
  }
}

TEST_F(RefreshTest, ReadOnlyUserCopyIsMadeWritableThenReplaced) {
  Pair("settings.xml", 2000, 0, 1000, 0);
  // Made read-only only after Pair has written the file and set its time.
  ASSERT_EQ(::chmod((user + "settings.xml").c_str(), 0444), 0);
  RefreshUserDataFolder(common, user);
  EXPECT_EQ(ReadFile(user + "settings.xml"), "common settings.xml");
}

TEST_F(RefreshTest, SubfoldersAreNotDescended) {
  WriteFile(common + "images/logo.bmp", "x");
  WriteFile(common + "top.xml", "top");
  // The form without arguments must resolve the same two folders as the fixture.
  RefreshUserDataFolder();
  EXPECT_EQ(ReadFile(user + "top.xml"), "top");
  EXPECT_FALSE(std::filesystem::exists(user + "images/logo.bmp"));
}

TEST_F(RefreshTest, MissingCommonFolderIsSilent) {
  // With the source folder gone there is nothing to copy, and the refresh must not delete user
  // files that have no common counterpart.
  std::filesystem::remove_all(common);
  WriteFile(user + "kept.xml", "kept");
  RefreshUserDataFolder(common, user);
  EXPECT_EQ(ReadFile(user + "kept.xml"), "kept");
}

}  // namespace
