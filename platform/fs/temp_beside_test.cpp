#include "platform/fs/temp_beside.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fs/file_system.h"
#include "platform/sync/sync_testing.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::fs {
namespace {

using testing_support::Sandbox;

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// argv: target, ready file. Starts building the target's new content, says so, and waits to be
// killed, as a writer does that dies in the middle of a save.
OSTRIN_TEST_CHILD(WriteBesideUntilKilled) {
  auto temp = TempBeside::Create(argv[1]);
  if (!temp || !temp->Write("half of the new content").ok()) return 2;
  platform::sync::testing::Touch(argv[2]);
  ::pause();
  return 3;
}

// A writer killed before its rename leaves its temporary file; the next write of the same target
// removes it, but never the file of a writer still at work, nor anything not of that naming.
TEST(TempBeside, TheNextWriteRemovesWhatKilledWritersLeftAndSparesLiveOnes) {
  Sandbox box;
  const std::string folder = box.Path("data");
  const std::string target = folder + "/feedlist.xml";
  testing_support::WriteFile(target, "old");
  auto dead = testing_support::ChildProcess::Start("WriteBesideUntilKilled",
                                                   {target, box.Path("dead-ready")});
  auto live = testing_support::ChildProcess::Start("WriteBesideUntilKilled",
                                                   {target, box.Path("live-ready")});
  ASSERT_TRUE(platform::sync::testing::WaitForFile(box.Path("dead-ready")));
  ASSERT_TRUE(platform::sync::testing::WaitForFile(box.Path("live-ready")));
  dead.Kill(SIGKILL);
  dead.Wait();
  const std::vector<std::string> before = NamesIn(folder);
  ASSERT_EQ(before.size(), 3u) << "the target and two temporary files";

  // Look-alikes that are not temporary files of this target, or not plain files of ours.
  const std::vector<std::string> kept = {".feedlist.xml.abc", ".feedlist.xml.abc-ef",
                                         ".other.xml.Ab12Cd", "feedlist.xml.Ab12Cd"};
  for (const std::string& name : kept) testing_support::WriteFile(folder + "/" + name, "x");
  ASSERT_EQ(::symlink(target.c_str(), (folder + "/.feedlist.xml.Link00").c_str()), 0);
  ASSERT_EQ(::mkdir((folder + "/.feedlist.xml.Fold00").c_str(), 0700), 0);

  ASSERT_TRUE(ReplaceFileAtomically(target, "new").ok());
  const std::vector<std::string> after = NamesIn(folder);
  for (const std::string& name : kept) {
    EXPECT_TRUE(std::count(after.begin(), after.end(), name)) << name;
  }
  EXPECT_TRUE(std::count(after.begin(), after.end(), ".feedlist.xml.Link00"));
  EXPECT_TRUE(std::count(after.begin(), after.end(), ".feedlist.xml.Fold00"));
  const auto left = std::count_if(before.begin(), before.end(), [&](const std::string& name) {
    return name != "feedlist.xml" && std::count(after.begin(), after.end(), name);
  });
  EXPECT_EQ(left, 1) << "the live writer's file stays, the dead one's goes";
  EXPECT_EQ(after.size(), kept.size() + 4);
  EXPECT_EQ(testing_support::ReadFile(target), "new");

  live.Kill(SIGKILL);
  live.Wait();
  EXPECT_EQ(RemoveStaleTempFiles(target), 1);
  EXPECT_EQ(NamesIn(folder).size(), kept.size() + 3);
}

// A temporary file stays locked from its creation until it has the target's name, so a cleaner
// running between any two steps of a save finds nothing to remove.
TEST(TempBeside, ACleanerNeverTakesTheFileOfASaveInProgress) {
  Sandbox box;
  const std::string folder = box.Path("data");
  std::filesystem::create_directories(folder);
  const std::string target = folder + "/cache.xml";
  auto temp = TempBeside::Create(target);
  ASSERT_TRUE(temp);
  EXPECT_EQ(RemoveStaleTempFiles(target), 0);
  ASSERT_TRUE(temp->Write("content").ok());
  EXPECT_EQ(RemoveStaleTempFiles(target), 0);
  ASSERT_TRUE(temp->CommitTo(target, true).ok());
  EXPECT_EQ(RemoveStaleTempFiles(target), 0);
  EXPECT_EQ(testing_support::ReadFile(target), "content");
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"cache.xml"});
}

}  // namespace
}  // namespace platform::fs
