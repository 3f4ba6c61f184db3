/*
 * Puts several writers on one registry key at once, first as processes and then as threads, and
 * checks that every value arrives and the store file stays sound. Writers use value names of their
 * own, so a missing or wrong value means a lost write and not an overwrite. A last test deletes a
 * key from a child process while the parent still holds a handle to it.
 */
#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::registry {
namespace {

constexpr std::string_view kShared = "Software\\Concurrent";
constexpr int kWriters = 4;
constexpr int kWritesEach = 200;

// Each writer opens the shared key itself (creating it races with the others) and writes its
// own values one call at a time, so every call competes for the store's write lock.
int WriteOwnValues(Hive hive, const std::string& writer) {
  for (int i = 0; i < kWritesEach; ++i) {
    Result<Key> key = Key::Create(hive, kShared, Access::kAll);
    // 10 and 11 become the child's exit code, which tells a failed open or create from a failed
    // write.
    if (!key.ok()) return 10;
    if (!key->WriteDword(writer + "_" + std::to_string(i), static_cast<std::uint32_t>(i)).ok()) {
      return 11;
    }
  }
  return 0;
}

Hive HiveNamed(const std::string& name) {
  return name == "machine" ? Hive::kLocalMachine : Hive::kCurrentUser;
}

OSTRIN_TEST_CHILD(RegistryWriter) {
  return argc > 2 ? WriteOwnValues(HiveNamed(argv[1]), argv[2]) : 2;
}

std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // SQLite answers with a single row "ok" when it finds no damage; otherwise the first row
    // describes a problem and shows up in the failed comparison.
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  // Runs after a failed open as well, because SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return answer;
}

void ExpectEveryWrite(Hive hive, const std::vector<std::string>& writers) {
  Result<Key> key = Key::Open(hive, kShared, Access::kRead);
  ASSERT_TRUE(key.ok()) << key.code();
  for (const std::string& writer : writers) {
    for (int i = 0; i < kWritesEach; ++i) {
      // Outside the written range of 0 to 199, so it cannot pass for a stored number.
      std::uint32_t number = 0xFFFFFFFF;
      ASSERT_TRUE(key->ReadDword(writer + "_" + std::to_string(i), &number).ok()) << writer << i;
      EXPECT_EQ(number, static_cast<std::uint32_t>(i));
    }
  }
  Result<KeyInfo> info = key->QueryInfo();
  ASSERT_TRUE(info.ok());
  // With 4 writers this is 4 * 200 = 800; the count also catches values that nobody was meant to
  // write.
  EXPECT_EQ(info->values, writers.size() * kWritesEach);
  EXPECT_EQ(IntegrityCheck(StoreFile(hive)), "ok");
}

// Both journal kinds: the user's WAL store and the machine store's rollback journal.
TEST(ConcurrencyTest, ProcessesWritingAtOnceLoseNothing) {
  for (const char* hive_name : {"user", "machine"}) {
    SCOPED_TRACE(hive_name);
    testing_support::Sandbox sandbox;
    std::vector<std::string> writers;
    std::vector<testing_support::ChildProcess> children;
    for (int i = 0; i < kWriters; ++i) {
      writers.push_back("p" + std::to_string(i));
      children.push_back(
          testing_support::ChildProcess::Start("RegistryWriter", {hive_name, writers.back()}));
    }
    // Waiting starts only after all children are started; waiting inside the loop above would run
    // them one after another.
    for (auto& child : children) EXPECT_EQ(child.Wait(60000), 0);
    ExpectEveryWrite(HiveNamed(hive_name), writers);
  }
}

TEST(ConcurrencyTest, ThreadsWritingAtOnceLoseNothing) {
  testing_support::Sandbox sandbox;
  std::vector<std::string> writers;
  // No writer returns -1, so a slot that was never filled fails the comparison below.
  std::vector<int> results(kWriters, -1);
  std::vector<std::thread> threads;
  // Filled completely before the first thread starts, since the threads read `writers` by
  // reference and a growing vector would move its strings.
  for (int i = 0; i < kWriters; ++i) writers.push_back("t" + std::to_string(i));
  for (int i = 0; i < kWriters; ++i) {
    threads.emplace_back([&, i] { results[i] = WriteOwnValues(Hive::kCurrentUser, writers[i]); });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(results, std::vector<int>(kWriters, 0));
  ExpectEveryWrite(Hive::kCurrentUser, writers);
}

OSTRIN_TEST_CHILD(RegistryDeleteTree) {
  return argc > 1 && DeleteTree(Hive::kCurrentUser, argv[1]).ok() ? 0 : 1;
}

TEST(ConcurrencyTest, KeyDeletedByAnotherProcessIsReportedOnNextUse) {
  testing_support::Sandbox sandbox;
  Result<Key> key = Key::Create(Hive::kCurrentUser, "Software\\Doomed\\Options", Access::kAll);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->WriteDword("v", 1).ok());  // this thread's connection is open and warm

  auto child = testing_support::ChildProcess::Start("RegistryDeleteTree", {"Software\\Doomed"});
  ASSERT_EQ(child.Wait(30000), 0);

  // The old handle reports the deletion for reads and writes alike, while a fresh open by path
  // just finds nothing.
  EXPECT_EQ(key->QueryValue("v").code(), kErrorKeyDeleted);
  EXPECT_EQ(key->WriteDword("v", 2).code(), kErrorKeyDeleted);
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "Software\\Doomed", Access::kRead).code(),
            kErrorFileNotFound);
}

}  // namespace
}  // namespace platform::registry
