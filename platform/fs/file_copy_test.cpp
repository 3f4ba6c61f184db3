/*
 * Exercises copying, moving and atomic replacing against real files in a sandbox folder. Each test
 * builds its files, runs the operation, then checks content, mode bits and error numbers through
 * separate helpers. Several tests also list the folder afterwards, which catches leftover
 * temporary files that a content check would miss. One test needs a second file system and skips
 * itself without it, and one runs a writer thread against a reader.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/fs/file_system.h"
#include "testing/sandbox.h"

namespace platform::fs {
namespace {

using testing_support::ReadFile;
using testing_support::Sandbox;
using testing_support::WriteFile;

// Only the named entries are in the folder: no temporary file was left behind.
void ExpectOnlyEntries(const std::string& dir, std::vector<std::string> expected) {
  auto found = FindEntries(dir, "*");
  ASSERT_TRUE(found);
  std::vector<std::string> names;
  for (const auto& e : *found) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // Drops the file type bits, leaving permissions plus the set-id and sticky bits.
  return info.st_mode & 07777;
}

TEST(CopyFile, KeepsBytesModeAndLastWriteTime) {
  Sandbox box;
  const std::string from = box.Path("from"), to = box.Path("to");
  // Larger than three copy chunks of 65536 bytes (196608), so the copy needs several reads and
  // ends on a partial one. Because 31 is odd, the pattern runs through all 256 byte values, zero
  // included.
  std::string bytes(200000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  WriteFile(from, bytes);
  ASSERT_EQ(::chmod(from.c_str(), 0640), 0);
  // The quarter second makes the time a fractional one; the check below compares whole seconds
  // only.
  const timespec when[2] = {{1500000000, 250000000}, {1500000000, 250000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, from.c_str(), when, 0), 0);

  ASSERT_TRUE(CopyFile(from, to, Overwrite::kFailIfExists));
  EXPECT_EQ(ReadFile(to), bytes);
  EXPECT_EQ(ModeOf(to), 0640u);
  EXPECT_TRUE(CompareToTheSecond(LastWriteTime(to).value(), FileTime{1500000000, 0}) == 0);
  // The last four names are the sandbox's own folders, so only "from" and "to" come from the test.
  ExpectOnlyEntries(box.root(), {"from", "to", "config", "data", "machine", "runtime"});
}

TEST(CopyFile, ReplacesAWritableTargetAndRefusesAReadOnlyOne) {
  Sandbox box;
  const std::string from = box.Path("d/new"), to = box.Path("d/old");
  WriteFile(from, "new content");
  WriteFile(to, "old");
  ASSERT_TRUE(SetReadOnly(to, true));
  // The default is to replace, so the refusal comes from the read-only target and not from its
  // mere existence.
  EXPECT_EQ(CopyFile(from, to).code(), kErrorAccessDenied);
  EXPECT_EQ(ReadFile(to), "old");

  ASSERT_TRUE(SetReadOnly(to, false));
  ASSERT_TRUE(CopyFile(from, to));
  EXPECT_EQ(ReadFile(to), "new content");
  ExpectOnlyEntries(box.Path("d"), {"new", "old"});
  // A folder as the source is refused, even though the target does not exist.
  EXPECT_EQ(CopyFile(box.Path("d"), box.Path("x")).code(), kErrorAccessDenied);
}

TEST(Move, RenamesReplacingFilesAndMergingFolders) {
  Sandbox box;
  WriteFile(box.Path("a.txt"), "a");
  WriteFile(box.Path("b.txt"), "b");
  ASSERT_TRUE(Move(box.Path("a.txt"), box.Path("b.txt")));
  EXPECT_FALSE(Exists(box.Path("a.txt")));
  EXPECT_EQ(ReadFile(box.Path("b.txt")), "a");

  // One merge covers three cases: "keep" exists only in the source, "same" in both, "other" only
  // in the target.
  WriteFile(box.Path("src/keep/one"), "1");
  WriteFile(box.Path("src/same"), "new");
  WriteFile(box.Path("dst/same"), "old");
  WriteFile(box.Path("dst/other"), "o");
  ASSERT_TRUE(Move(box.Path("src"), box.Path("dst")));
  // The source folder itself must be gone too, not just its entries.
  EXPECT_FALSE(Exists(box.Path("src")));
  EXPECT_EQ(ReadFile(box.Path("dst/keep/one")), "1");
  EXPECT_EQ(ReadFile(box.Path("dst/same")), "new");
  EXPECT_EQ(ReadFile(box.Path("dst/other")), "o");

  // A file never replaces a folder; "b.txt" still exists here because the first move put it there.
  EXPECT_EQ(Move(box.Path("b.txt"), box.Path("dst")).code(), kErrorAlreadyExists);
  EXPECT_EQ(Move(box.Path("missing"), box.Path("x")).code(), kErrorFileNotFound);
}

TEST(Move, IntoFolderTakesFilesAndSubfoldersUnderTheirNames) {
  Sandbox box;
  WriteFile(box.Path("module/settings.xml"), "s");
  WriteFile(box.Path("module/icons/a.ico"), "i");
  // Stale content under the same name shows that the move replaces it.
  WriteFile(box.Path("common/settings.xml"), "stale");
  ASSERT_TRUE(MoveIntoFolder({box.Path("module/settings.xml"), box.Path("module/icons")},
                             box.Path("common")));
  EXPECT_EQ(ReadFile(box.Path("common/settings.xml")), "s");
  EXPECT_EQ(ReadFile(box.Path("common/icons/a.ico")), "i");
  // The source folder stays behind, empty, since only its entries were named.
  ExpectOnlyEntries(box.Path("module"), {});
  // Both paths are missing; 3 shows that the target folder is checked first, as a missing source
  // would answer 2.
  EXPECT_EQ(MoveIntoFolder({box.Path("x")}, box.Path("nowhere")).code(), kErrorPathNotFound);
}

// /dev/shm is a memory file system: a rename from the sandbox's disk to it cannot be done in
// place, so the move has to copy and delete.
TEST(Move, AcrossFileSystemsCopiesThenDeletes) {
  struct stat shm {
  }, tmp{};
  Sandbox box;
  // Equal device numbers mean one file system, where a plain rename would do and the copy path
  // would go untested.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(box.root().c_str(), &tmp) != 0 ||
      shm.st_dev == tmp.st_dev) {
    GTEST_SKIP() << "no second file system to move to";
  }
  char other[] = "/dev/shm/fs-test-XXXXXX";
  ASSERT_NE(::mkdtemp(other), nullptr);
  // A nested tree and a single file take the two branches of the copy, one recursive and one
  // direct.
  WriteFile(box.Path("tree/a/b.txt"), "deep");
  WriteFile(box.Path("file"), "flat");
  EXPECT_TRUE(Move(box.Path("tree"), std::string(other) + "/tree"));
  EXPECT_TRUE(Move(box.Path("file"), std::string(other) + "/file"));
  EXPECT_EQ(ReadFile(std::string(other) + "/tree/a/b.txt"), "deep");
  EXPECT_EQ(ReadFile(std::string(other) + "/file"), "flat");
  EXPECT_FALSE(Exists(box.Path("tree")));
  EXPECT_FALSE(Exists(box.Path("file")));
  // This folder lies outside the sandbox, so the test deletes it itself.
  EXPECT_TRUE(DeleteTree(other));
}

TEST(ReplaceFileAtomically, WritesWholeContentKeepingModeAndNoTemporaries) {
  Sandbox box;
  const std::string file = box.Path("d/feedlist.xml");
  ASSERT_TRUE(CreateFolder(box.Path("d")));
  ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "first");
  // Only the owner's bits are compared, because the umask of the test run may clear others.
  EXPECT_EQ(ModeOf(file) & 0600, 0600u);

  // 0604 differs from both 0600 and 0644, so finding it again means the old file's mode was
  // carried over.
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  // Empty content is a valid replacement; the fallback "?" keeps a failed read from passing as
  // empty.
  ASSERT_TRUE(ReplaceFileAtomically(file, ""));
  EXPECT_EQ(ReadWholeFile(file).value_or("?"), "");
  EXPECT_EQ(ModeOf(file), 0604u);

  ASSERT_TRUE(SetReadOnly(file, true));
  EXPECT_EQ(ReplaceFileAtomically(file, "refused").code(), kErrorAccessDenied);
  // The refused call must leave the empty content of the previous step.
  EXPECT_EQ(ReadFile(file), "");
  ExpectOnlyEntries(box.Path("d"), {"feedlist.xml"});
}

// A reader never sees a mix of two versions or an empty file while another thread rewrites.
TEST(ReplaceFileAtomically, ReadersSeeTheOldOrTheNewFileNeverAMix) {
  Sandbox box;
  const std::string file = box.Path("list.xml");
  // The versions differ in letter and in length, so a shortened or mixed read equals neither.
  const std::string a(300000, 'a'), b(100000, 'b');
  ASSERT_TRUE(ReplaceFileAtomically(file, a));
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 60; ++i) {
      // Even rounds write `b` and odd rounds `a`, so each round changes the content, the first
      // included.
      EXPECT_TRUE(ReplaceFileAtomically(file, i % 2 ? a : b));
    }
    done = true;
  });
  int reads = 0;
  // The second condition forces one read even if the writer finishes before the loop starts.
  while (!done || reads == 0) {
    auto content = ReadWholeFile(file);
    ASSERT_TRUE(content);
    ASSERT_TRUE(*content == a || *content == b) << "read " << content->size() << " bytes";
    ++reads;
  }
  writer.join();
  EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace platform::fs
