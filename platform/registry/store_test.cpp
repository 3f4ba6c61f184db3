#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/registry/store_connection.h"
#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::registry {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kOptions = "Software\\Nexaro\\TrevantToolbar\\Options";

TEST(StoreTest, ReadsNeverCreateTheStoreAndTheFirstWriteDoes) {
  testing_support::Sandbox sandbox;
  const std::string file = StoreFile(Hive::kCurrentUser);
  EXPECT_EQ(file, sandbox.ConfigDir() + "/ostrin-platform/user.db");
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, kOptions, Access::kRead).code(), kErrorFileNotFound);
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, "", Access::kAll).code(), kErrorFileNotFound);
  EXPECT_EQ(DeleteTree(Hive::kCurrentUser, "Software").code(), kErrorFileNotFound);
  EXPECT_TRUE(ReadBoolSetting(kOptions, "ShowButtonText", BoolLookup::kUserThenMachine, true));
  EXPECT_FALSE(fs::exists(sandbox.ConfigDir() + "/ostrin-platform"));

  Result<Key> created = Key::Create(Hive::kCurrentUser, kOptions, Access::kAll);
  ASSERT_TRUE(created.ok()) << created.code();
  ASSERT_TRUE(created->WriteDword("MyBirthMonth", 12).ok());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(StoreFile(Hive::kLocalMachine)));
}

// Writes `content` as the user store and checks that opening answers 1009 and leaves it alone.
void ExpectRefusedAndUntouched(const std::string& content) {
  const std::string file = StoreFile(Hive::kCurrentUser);
  testing_support::WriteFile(file, content);
  EXPECT_EQ(Key::Open(Hive::kCurrentUser, kOptions, Access::kRead).code(), kErrorBadDatabase);
  EXPECT_EQ(Key::Create(Hive::kCurrentUser, kOptions, Access::kAll).code(), kErrorBadDatabase);
  EXPECT_EQ(DeleteTree(Hive::kCurrentUser, "Software").code(), kErrorBadDatabase);
  EXPECT_TRUE(testing_support::ReadFile(file) == content) << "store file changed";
  EXPECT_FALSE(fs::exists(file + "-wal"));
}

TEST(StoreTest, DamagedStoreIsReportedAndNeverRepaired) {
  testing_support::Sandbox sandbox;
  std::string garbage(8192, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 7 + 3);
  ExpectRefusedAndUntouched(garbage);

  // A real database header followed by ruined pages.
  std::string header = std::string("SQLite format 3") + '\0' + garbage.substr(16);
  header[16] = 0x10;  // page size 4096
  header[17] = 0x00;
  ExpectRefusedAndUntouched(header);

  // The boolean read treats the damaged user store as missing and goes on to the machine.
  Result<Key> machine = Key::Create(Hive::kLocalMachine, kOptions, Access::kAll);
  ASSERT_TRUE(machine.ok());
  ASSERT_TRUE(machine->WriteString("ShowButtonText", "yes").ok());
  EXPECT_TRUE(ReadBoolSetting(kOptions, "ShowButtonText", BoolLookup::kUserThenMachine, false));
}

TEST(StoreTest, StoreOfANewerOrForeignSchemaIsRefused) {
  const struct {
    const char* label;
    const char* sql;
  } cases[] = {
      {"newer schema", "CREATE TABLE keys(id INTEGER); PRAGMA user_version = 99;"},
      {"foreign database", "CREATE TABLE bookmarks(url TEXT); INSERT INTO bookmarks VALUES('x');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::Sandbox sandbox;
    const std::string file = StoreFile(Hive::kCurrentUser);
    fs::create_directories(fs::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = testing_support::ReadFile(file);
    EXPECT_EQ(Key::Create(Hive::kCurrentUser, kOptions, Access::kAll).code(), kErrorBadDatabase);
    EXPECT_TRUE(testing_support::ReadFile(file) == before) << "store file changed";
  }
}

// Files that are SQLite databases but not readable stores of ours: a foreign database, and a
// store of ours whose header lost its schema version. Reads and writes both answer 1009 (not
// "missing", not "key deleted") and the file stays as it was.
TEST(StoreTest, ForeignOrDamagedSqliteFilesAnswerBadDatabaseToEveryCall) {
  for (const char* fixture : {"foreign.db", "damaged_header_store.db"}) {
    SCOPED_TRACE(fixture);
    testing_support::Sandbox sandbox;
    Result<Key> opened_before = Key::Create(Hive::kCurrentUser, kOptions, Access::kAll);
    ASSERT_TRUE(opened_before.ok());
    ASSERT_TRUE(opened_before->WriteString("ShowButtonText", "yes").ok());
    CloseThreadConnections();
    const std::string file = StoreFile(Hive::kCurrentUser);
    ::unlink((file + "-wal").c_str());
    ::unlink((file + "-shm").c_str());
    const std::string content = testing_support::ReadFile(
        testing_support::SourceDir() + "/platform/registry/fuzz_seeds/" + fixture);
    ASSERT_FALSE(content.empty());
    testing_support::WriteFile(file, content);

    EXPECT_EQ(Key::Open(Hive::kCurrentUser, kOptions, Access::kRead).code(), kErrorBadDatabase);
    EXPECT_EQ(Key::Open(Hive::kCurrentUser, "", Access::kRead).code(), kErrorBadDatabase);
    EXPECT_EQ(opened_before->ReadString("ShowButtonText").code(), kErrorBadDatabase);
    EXPECT_EQ(opened_before->WriteDword("x", 1).code(), kErrorBadDatabase);
    EXPECT_EQ(opened_before->CreateSubKey("Sub", Access::kAll).code(), kErrorBadDatabase);
    EXPECT_EQ(Key::Create(Hive::kCurrentUser, kOptions, Access::kAll).code(), kErrorBadDatabase);
    EXPECT_TRUE(testing_support::ReadFile(file) == content) << "store file changed";
    CloseThreadConnections();
  }
}

enum class MakeReadOnly { kFolder, kFile };

TEST(StoreTest, ReadOnlyMachineStoreAnswersAccessDeniedToWrites) {
  for (const MakeReadOnly how : {MakeReadOnly::kFolder, MakeReadOnly::kFile}) {
    SCOPED_TRACE(how == MakeReadOnly::kFolder ? "folder" : "file");
    testing_support::Sandbox sandbox;
    Result<Key> setup = Key::Create(Hive::kLocalMachine, kOptions, Access::kAll);
    ASSERT_TRUE(setup.ok());
    ASSERT_TRUE(setup->WriteString("ShowButtonText", "yes").ok());
    Key opened_before = *setup;

    const std::string file = StoreFile(Hive::kLocalMachine);
    const std::string target =
        how == MakeReadOnly::kFolder ? fs::path(file).parent_path().string() : file;
    ASSERT_EQ(::chmod(target.c_str(), how == MakeReadOnly::kFolder ? 0555 : 0444), 0);
    const std::string before = testing_support::ReadFile(file);

    Result<Key> reader = Key::Open(Hive::kLocalMachine, kOptions, Access::kRead);
    ASSERT_TRUE(reader.ok()) << reader.code();
    EXPECT_EQ(reader->ReadString("ShowButtonText").value_or(""), "yes");
    EXPECT_TRUE(ReadBoolSetting(kOptions, "ShowButtonText", BoolLookup::kUserThenMachine, false));
    EXPECT_TRUE(Key::Create(Hive::kLocalMachine, kOptions, Access::kRead).ok());

    EXPECT_EQ(Key::Open(Hive::kLocalMachine, kOptions, Access::kSetValue).code(),
              kErrorAccessDenied);
    EXPECT_EQ(Key::Create(Hive::kLocalMachine, "Software\\New", Access::kRead).code(),
              kErrorAccessDenied);
    EXPECT_EQ(Key::Create(Hive::kClassesRoot, "CLSID", Access::kAll).code(), kErrorAccessDenied);
    EXPECT_EQ(opened_before.WriteDword("x", 1).code(), kErrorAccessDenied);
    EXPECT_EQ(opened_before.DeleteValue("ShowButtonText").code(), kErrorAccessDenied);
    EXPECT_EQ(opened_before.DeleteTree("Sub").code(), kErrorAccessDenied);
    EXPECT_EQ(DeleteTree(Hive::kLocalMachine, "Software").code(), kErrorAccessDenied);
    EXPECT_TRUE(testing_support::ReadFile(file) == before) << "store file changed";
    // The user's own store is unaffected.
    EXPECT_TRUE(Key::Create(Hive::kCurrentUser, kOptions, Access::kAll).ok());
  }
}

// Reads the machine store as a user who may not write it: as root the child first becomes
// nobody, otherwise the store's folder has been made read-only. A fresh process holds no
// connection, so nothing of a writer's journal files is there to help.
OSTRIN_TEST_CHILD(ReadMachineStoreUnprivileged) {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
       ::setresuid(kNobody, kNobody, kNobody) != 0)) {
    return 2;
  }
  Result<Key> key = Key::Open(Hive::kLocalMachine, kOptions, Access::kRead);
  if (!key.ok()) return 10 + static_cast<int>(key.code() % 100);
  if (key->ReadString("ShowButtonText").value_or("") != "yes") return 4;
  if (Key::Open(Hive::kLocalMachine, kOptions, Access::kSetValue).code() != kErrorAccessDenied) {
    return 5;
  }
  return ReadBoolSetting(kOptions, "ShowButtonText", BoolLookup::kUserThenMachine, false) ? 0 : 6;
}

// The writer runs in a process of its own so that, once it is gone, no connection of the test
// keeps journal files open beside the store.
OSTRIN_TEST_CHILD(WriteMachineStore) {
  Result<Key> key = Key::Create(Hive::kLocalMachine, kOptions, Access::kAll);
  return key.ok() && key->WriteString("ShowButtonText", "yes").ok() ? 0 : 1;
}

TEST(StoreTest, MachineStoreIsReadableWithoutWriteAccess) {
  testing_support::Sandbox sandbox;
  ASSERT_EQ(testing_support::ChildProcess::Start("WriteMachineStore").Wait(30000), 0);
  const std::string folder = fs::path(StoreFile(Hive::kLocalMachine)).parent_path().string();
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // Let the unprivileged child reach the store, as it could reach a machine directory.
  ASSERT_EQ(::chmod(sandbox.root().c_str(), 0711), 0);
  auto child = testing_support::ChildProcess::Start("ReadMachineStoreUnprivileged");
  EXPECT_EQ(child.Wait(30000), 0);
}

// argv: ready file. Commits ShowButtonText = "yes" to the machine store, then dies in the middle of
// a transaction big enough that SQLite has already written some of it into the store file: what
// is left is a hot journal that only a process that may write the store can roll back.
OSTRIN_TEST_CHILD(DieInsideMachineTransaction) {
  Result<Key> key = Key::Create(Hive::kLocalMachine, kOptions, Access::kAll);
  if (!key.ok() || !key->WriteString("ShowButtonText", "yes").ok()) return 1;
  CloseThreadConnections();
  sqlite3* db = nullptr;
  if (sqlite3_open(StoreFile(Hive::kLocalMachine).c_str(), &db) != SQLITE_OK) return 2;
  const char* sql =
      "PRAGMA cache_size = 10; BEGIN IMMEDIATE;"
      "UPDATE reg_values SET data = CAST('no' AS BLOB);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
      "INSERT INTO reg_values SELECT 1, 'v' || i, 'v' || i, 3, zeroblob(2000) FROM n;";
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
  testing_support::WriteFile(argv[1], "");
  ::pause();
  return 4;
}

// After a machine writer died inside a transaction, a user who may not write the store still
// reads its last committed state, and leaves the store, its journal and the temporary folder as
// they were; the next writer then recovers the store as usual.
TEST(StoreTest, AKilledMachineWriterLeavesTheLastCommittedStateReadableForEveryone) {
  testing_support::Sandbox sandbox;
  auto writer =
      testing_support::ChildProcess::Start("DieInsideMachineTransaction", {sandbox.Path("ready")});
  for (int i = 0; i < 3000 && !fs::exists(sandbox.Path("ready")); ++i) ::usleep(10000);
  ASSERT_TRUE(fs::exists(sandbox.Path("ready")));
  writer.Kill(SIGKILL);
  writer.Wait();
  const std::string file = StoreFile(Hive::kLocalMachine);
  ASSERT_TRUE(fs::exists(file + "-journal")) << "the writer left its journal";
  const std::string store_before = testing_support::ReadFile(file);
  const std::string journal_before = testing_support::ReadFile(file + "-journal");

  const std::string folder = fs::path(file).parent_path().string();
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(::chmod(sandbox.root().c_str(), 0711), 0);
  // The reader's own temporary folder, as every user has one.
  sandbox.UseOwnTempFolder();
  const std::string temp = sandbox.Path("tmp");
  ASSERT_EQ(::chmod(temp.c_str(), 01777), 0);
  auto reader = testing_support::ChildProcess::Start("ReadMachineStoreUnprivileged");
  EXPECT_EQ(reader.Wait(30000), 0);
  EXPECT_TRUE(testing_support::ReadFile(file) == store_before) << "the reader changed the store";
  EXPECT_TRUE(testing_support::ReadFile(file + "-journal") == journal_before);
  EXPECT_TRUE(fs::is_empty(temp)) << "the reader's copy is gone";

  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  Result<Key> key = Key::Open(Hive::kLocalMachine, kOptions, Access::kAll);
  ASSERT_TRUE(key.ok()) << key.code();
  EXPECT_EQ(key->ReadString("ShowButtonText").value_or(""), "yes");
  EXPECT_FALSE(fs::exists(file + "-journal")) << "a writer rolls the journal back";
}

}  // namespace
}  // namespace platform::registry
