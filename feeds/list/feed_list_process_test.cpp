#include <signal.h>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/named_objects.h"
#include "feeds/list/feed_list.h"
#include "feeds/list/file_mutex_name.h"
#include "platform/fs/file_system.h"
#include "platform/sync/sync_testing.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace {

constexpr int kEntriesPerWriter = 40;

// Appends its own numbered entries one change at a time, as discovery and the dialogs do.
OSTRIN_TEST_CHILD(AppendFeeds) {
  auto list = CFeedList::Create(argv[1]);
  if (!list.ok()) return 2;
  for (int i = 0; i < kEntriesPerWriter; ++i) {
    CFeedListEntry entry;
    entry.Url = "http://" + std::string(argv[2]) + ".example/" + std::to_string(i);
    entry.Name = std::string(argv[2]) + " " + std::to_string(i);
    auto status = (*list)->Modify([&](std::vector<CFeedListEntry>& entries) {
      entries.push_back(entry);
      return true;
    });
    if (!status.ok()) return 3;
  }
  return 0;
}

// One Load (exit 10 + the number of entries read) or one Save of one entry (exit 0).
OSTRIN_TEST_CHILD(LoadOrSave) {
  auto list = CFeedList::Create(argv[1]);
  if (!list.ok()) return 2;
  if (std::string(argv[2]) == "load") {
    return (*list)->Load() == FeedListLoad::kSuccess ? 10 + int((*list)->entries().size()) : 1;
  }
  CFeedListEntry entry;
  entry.Url = "http://saved.example/";
  (*list)->entries().push_back(entry);
  return (*list)->Save().ok() ? 0 : 3;
}

// argv: path, name, and optionally a file to make once inside the change and a file to wait for
// before making it. Adds one entry named `name` in one Modify; "die" never finishes its change.
OSTRIN_TEST_CHILD(AddOneFeed) {
  auto list = CFeedList::Create(argv[1]);
  if (!list.ok()) return 2;
  const std::string name = argv[2];
  auto status = (*list)->Modify([&](std::vector<CFeedListEntry>& entries) {
    if (argc > 4) {
      platform::sync::testing::Touch(argv[3]);
      if (!platform::sync::testing::WaitForFile(argv[4], std::chrono::milliseconds(60000))) {
        return false;
      }
    }
    CFeedListEntry entry;
    entry.Url = "http://" + name + ".example/";
    entry.Name = name;
    entries.push_back(entry);
    return true;
  });
  return status.ok() ? 0 : 3;
}

TEST(FeedListProcessTest, LoadAndSaveWaitWhileAnotherProcessHoldsTheFile) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  auto mutex = CreateNamedMutex(FileMutexName(path));
  ASSERT_TRUE(mutex);

  ASSERT_EQ(mutex->Wait(platform::sync::kWaitForever), platform::sync::MutexWait::kAcquired);
  auto saver = testing_support::ChildProcess::Start("LoadOrSave", {path, "save"});
  ASSERT_TRUE(platform::sync::testing::WaitUntilAsleepInFutex(saver.pid(), saver.pid()));
  EXPECT_FALSE(platform::fs::Exists(path));
  ASSERT_TRUE(mutex->Release().ok());
  EXPECT_EQ(saver.Wait(60000), 0);

  ASSERT_EQ(mutex->Wait(platform::sync::kWaitForever), platform::sync::MutexWait::kAcquired);
  auto loader = testing_support::ChildProcess::Start("LoadOrSave", {path, "load"});
  ASSERT_TRUE(platform::sync::testing::WaitUntilAsleepInFutex(loader.pid(), loader.pid()));
  // What the holder writes before it lets go is what the waiting load reads.
  testing_support::WriteFile(path, "<FeedList/>");
  ASSERT_TRUE(mutex->Release().ok());
  EXPECT_EQ(loader.Wait(60000), 10);
}

TEST(FeedListProcessTest, TwoProcessesAddingAtOnceLoseNothing) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  auto first = testing_support::ChildProcess::Start("AppendFeeds", {path, "first"});
  auto second = testing_support::ChildProcess::Start("AppendFeeds", {path, "second"});
  ASSERT_EQ(first.Wait(60000), 0);
  ASSERT_EQ(second.Wait(60000), 0);

  auto list = CFeedList::Create(path);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ((*list)->Load(), FeedListLoad::kSuccess);
  std::set<std::string> urls;
  for (const CFeedListEntry& entry : (*list)->entries()) urls.insert(entry.Url);
  EXPECT_EQ((*list)->entries().size(), 2u * kEntriesPerWriter);
  for (const char* writer : {"first", "second"}) {
    for (int i = 0; i < kEntriesPerWriter; ++i) {
      EXPECT_TRUE(urls.count("http://" + std::string(writer) + ".example/" + std::to_string(i)))
          << writer << " " << i;
    }
  }
}

// A writer killed inside its change leaves the list's mutex abandoned. The next writer must
// still hold it for its whole change, or a third writer's change overlaps and one of the two
// saves loses the other's entry.
TEST(FeedListProcessTest, AfterAWriterDiesInsideItsChangeTheNextWritersStillTakeTurns) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  testing_support::WriteFile(path, "<FeedList/>");
  // Kept open, as other browsers keep it: a mutex nobody has open any more starts fresh.
  auto opened = CreateNamedMutex(FileMutexName(path));
  ASSERT_TRUE(opened);
  auto dying = testing_support::ChildProcess::Start(
      "AddOneFeed", {path, "dead", sandbox.Path("dead-inside"), sandbox.Path("never")});
  ASSERT_TRUE(platform::sync::testing::WaitForFile(sandbox.Path("dead-inside")));
  dying.Kill(SIGKILL);
  dying.Wait();

  auto slow = testing_support::ChildProcess::Start(
      "AddOneFeed", {path, "slow", sandbox.Path("slow-inside"), sandbox.Path("slow-go")});
  ASSERT_TRUE(platform::sync::testing::WaitForFile(sandbox.Path("slow-inside")));
  auto quick = testing_support::ChildProcess::Start("AddOneFeed", {path, "quick"});
  EXPECT_TRUE(platform::sync::testing::WaitUntilAsleepInFutex(quick.pid(), quick.pid()))
      << "the second writer must wait for the first one's change";
  platform::sync::testing::Touch(sandbox.Path("slow-go"));
  ASSERT_EQ(slow.Wait(60000), 0);
  ASSERT_EQ(quick.Wait(60000), 0);

  auto list = CFeedList::Create(path);
  ASSERT_TRUE(list.ok());
  ASSERT_EQ((*list)->Load(), FeedListLoad::kSuccess);
  std::set<std::string> names;
  for (const CFeedListEntry& entry : (*list)->entries()) names.insert(entry.Name);
  EXPECT_EQ(names, (std::set<std::string>{"quick", "slow"}));
}

}  // namespace
