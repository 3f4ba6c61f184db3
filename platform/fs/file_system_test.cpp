/*
 * Checks the file system calls against real files in a sandbox: error numbers, kinds of entries,
 * attributes, times, pattern matching, listing and deletion. Most tests lay out a small tree with
 * WriteFile, call one function and compare the result with what a second call or a direct stat
 * reports. Results are tested with ASSERT before they are opened where a failure would make the
 * rest meaningless. Each test has its own sandbox, so none depends on another's files.
 */
#include "platform/fs/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/fs/known_folders.h"
#include "testing/sandbox.h"

namespace platform::fs {
namespace {

using testing_support::Sandbox;
using testing_support::WriteFile;

// Listings come in directory order, so names are sorted before they are compared with a fixed
// list.
std::vector<std::string> Names(const std::vector<FoundEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSystem, ErrorsCarryTheSystemNumbers) {
  Sandbox box;
  const std::string dir = box.Path("d");
  WriteFile(dir + "/file", "x");
  WriteFile(dir + "/sub/inner", "y");

  // Three ways to be missing: the entry in an existing folder gives 2, a missing folder on the way
  // gives 3, and a file used as a folder (ENOTDIR) gives 3 as well.
  EXPECT_EQ(GetAttributes(dir + "/missing").code(), kErrorFileNotFound);
  EXPECT_EQ(GetAttributes(dir + "/nofolder/missing").code(), kErrorPathNotFound);
  EXPECT_EQ(GetAttributes(dir + "/file/below").code(), kErrorPathNotFound);
  EXPECT_EQ(ReadWholeFile(dir + "/missing").code(), kErrorFileNotFound);
  // A folder can be opened but has no content to read, so it answers 5.
  EXPECT_EQ(ReadWholeFile(dir + "/sub").code(), kErrorAccessDenied);
  EXPECT_EQ(CreateFolder(dir + "/sub").code(), kErrorAlreadyExists);
  EXPECT_EQ(CreateFolder(dir + "/a/b").code(), kErrorPathNotFound);
  EXPECT_EQ(RemoveFolder(dir + "/sub").code(), kErrorDirNotEmpty);
  EXPECT_EQ(DeleteFile(dir + "/missing").code(), kErrorFileNotFound);
  EXPECT_EQ(DeleteFile(dir + "/sub").code(), kErrorAccessDenied);
  EXPECT_EQ(DeleteTree(dir + "/missing").code(), kErrorFileNotFound);
  // For a listing the folder is the path on the way, so its absence is 3 and not 2.
  EXPECT_EQ(FindEntries(dir + "/missing", "*.*").code(), kErrorPathNotFound);
  EXPECT_EQ(CopyFile(dir + "/missing", dir + "/to").code(), kErrorFileNotFound);
  EXPECT_EQ(CopyFile(dir + "/file", dir + "/sub/inner", Overwrite::kFailIfExists).code(),
            kErrorFileExists);
  // The refused copy must not have touched the target.
  EXPECT_EQ(testing_support::ReadFile(dir + "/sub/inner"), "y");
  // Creating a file cannot fail for want of the file, so both creating calls here answer 3 for the
  // absent folder.
  EXPECT_EQ(CreateTempFile("ubu", dir + "/missing").code(), kErrorPathNotFound);
  EXPECT_EQ(ReplaceFileAtomically(dir + "/missing/f", "z").code(), kErrorPathNotFound);
}

TEST(FileSystem, KindsAndFolderCreation) {
  Sandbox box;
  const std::string deep = box.Path("one/two/three");
  EXPECT_FALSE(Exists(deep));
  ASSERT_TRUE(CreateFolders(deep));
  EXPECT_TRUE(CreateFolders(deep)) << "an existing folder is success";
  EXPECT_TRUE(IsFolder(deep));
  EXPECT_FALSE(IsFile(deep));
  WriteFile(deep + "/f", "");
  EXPECT_TRUE(IsFile(deep + "/f"));
  EXPECT_FALSE(IsFolder(deep + "/f"));
  // "f" is a file, so it cannot serve as a parent; the answer is 183 and not the 3 that a single
  // CreateFolder gives for a missing parent.
  EXPECT_EQ(CreateFolders(deep + "/f/g").code(), kErrorAlreadyExists);
  EXPECT_TRUE(DeleteFile(deep + "/f"));
  EXPECT_TRUE(RemoveFolder(deep));
  // Only the innermost folder was removed; RemoveFolder was able to take it because "f" had been
  // deleted first.
  EXPECT_FALSE(Exists(deep));
}

TEST(FileSystem, KnownFoldersFollowTheEnvironmentAndAreCreated) {
  Sandbox box;
  auto machine = KnownFolderPath(KnownFolder::kMachineAppData);
  ASSERT_TRUE(machine);
  // The expected paths come from the sandbox, so a result outside it fails the test.
  EXPECT_EQ(*machine, box.MachineDir() + "/appdata");
  // Nothing in the test creates this folder, so the lookup has to leave it existing.
  EXPECT_TRUE(IsFolder(*machine));
  EXPECT_EQ(KnownFolderPath(KnownFolder::kUserAppData).value_or(""), box.DataDir());
  EXPECT_TRUE(KnownFolderPath(KnownFolder::kTemp));
}

TEST(FileSystem, ReadOnlyIsTheOwnerWriteBit) {
  Sandbox box;
  const std::string file = box.Path("f");
  WriteFile(file, "x");
  ASSERT_TRUE(SetReadOnly(file, true));
  auto attributes = GetAttributes(file);
  ASSERT_TRUE(attributes);
  EXPECT_TRUE(attributes->read_only);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Setting read-only clears the write bits of owner, group and others, though the attribute
  // itself is read from the owner's bit.
  EXPECT_EQ(info.st_mode & 0222, 0u);

  ASSERT_TRUE(SetReadOnly(file, false));
  EXPECT_FALSE(GetAttributes(file)->read_only);
  // The size is still 1: changing the mode leaves the content alone.
  EXPECT_EQ(GetAttributes(file)->size, 1u);
  EXPECT_EQ(SetReadOnly(box.Path("missing"), true).code(), kErrorFileNotFound);
}

// The identity follows the file, not its name: an atomic replace makes a new file, a write in
// place keeps it.
TEST(FileSystem, IdentityIsTheFileNotItsPath) {
  Sandbox box;
  const std::string file = box.Path("f");
  WriteFile(file, "one");
  const auto first = GetAttributes(file);
  ASSERT_TRUE(first);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(first->device, static_cast<std::uint64_t>(info.st_dev));
  EXPECT_EQ(first->inode, static_cast<std::uint64_t>(info.st_ino));
  WriteFile(box.Path("other"), "two");
  // Both files exist at this moment, so their inode numbers must differ on the one file system.
  EXPECT_NE(GetAttributes(box.Path("other"))->inode, first->inode);
  {
    // "r+" opens the existing file without emptying or recreating it, and "ONE" covers the three
    // bytes of "one", so the inode stays.
    std::FILE* in_place = std::fopen(file.c_str(), "r+");
    ASSERT_NE(in_place, nullptr);
    std::fputs("ONE", in_place);
    std::fclose(in_place);
  }
  EXPECT_EQ(GetAttributes(file)->inode, first->inode);
  ASSERT_TRUE(ReplaceFileAtomically(file, "three"));
  const auto replaced = GetAttributes(file);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->device, first->device);
  // The old file still holds its inode while the replacement is written beside it, so the new
  // number cannot be the same.
  EXPECT_NE(replaced->inode, first->inode);
}

TEST(FileSystem, TouchMovesTheLastWriteTimeToNow) {
  Sandbox box;
  const std::string file = box.Path("f");
  WriteFile(file, "x");
  // The first entry is the access time, the second the last-write time; both lie far in the past
  // so that a touch is plain to see.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
  EXPECT_EQ(LastWriteTime(file)->seconds, 1000000000);

  const std::int64_t before = std::time(nullptr);
  ASSERT_TRUE(TouchToNow(file));
  const FileTime touched = LastWriteTime(file).value();
  // A second of slack on either side, as the file system's clock may lag a little behind the one
  // time() reads.
  EXPECT_GE(touched.seconds, before - 1);
  EXPECT_LE(touched.seconds, std::time(nullptr) + 1);
  EXPECT_EQ(TouchToNow(box.Path("missing")).code(), kErrorFileNotFound);
}

TEST(FileTime, ComparesToTheSecond) {
  // `a` and `b` are almost a second apart but share second 100; `a` and `c` are only a tenth apart
  // but fall in different seconds.
  const FileTime a{100, 900'000'000}, b{100, 1}, c{101, 0};
  EXPECT_TRUE(CompareToTheSecond(a, b) == 0);
  EXPECT_TRUE(CompareToTheSecond(a, c) < 0);
  EXPECT_TRUE(a > b) << "full comparison still sees the nanoseconds";
}

TEST(Pattern, MatchesInTheSystemsSense) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // The less obvious rows: "*.*" and a trailing ".*" also accept names without a dot, so "report"
  // fits "report.*" while "reports" does not. "*.wav" needs the dot, so "wav" fails. "?" takes
  // exactly one character, so "ac" fails "a?c". In "aaab" against "*a*b" the stars have to stretch
  // until the final "b" fits.
  const Case cases[] = {
      {"settings.xml", "*.*", true},
      {"README", "*.*", true},
      {".hidden", "*.*", true},
      {"Blocked.WAV", "*.wav", true},
      {"blocked.wav.bak", "*.wav", false},
      {"wav", "*.wav", false},
      {"a.b.c", "*.c", true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"feedlist.xml", "FEED*", true},
      {"x", "*", true},
      {"", "*", true},
      {"report", "report.*", true},
      {"reports", "report.*", false},
      {"aaab", "*a*b", true},
      {"aaa", "*a*b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

TEST(FileSystem, FindListsMatchesButNeverDotEntries) {
  Sandbox box;
  const std::string dir = box.Path("d");
  // The upper-case extension checks that listing ignores case just as the matcher does.
  WriteFile(dir + "/one.WAV", "");
  WriteFile(dir + "/two.wav", "");
  WriteFile(dir + "/notes", "");
  // A folder whose own name matches: it must be listed as an entry, and its "inner" must not
  // appear.
  WriteFile(dir + "/sub.wav/inner", "");

  auto all = FindEntries(dir, "*.*");
  ASSERT_TRUE(all);
  EXPECT_EQ(Names(*all), (std::vector<std::string>{"notes", "one.WAV", "sub.wav", "two.wav"}));
  auto sounds = FindEntries(dir, "*.wav");
  ASSERT_TRUE(sounds);
  EXPECT_EQ(Names(*sounds), (std::vector<std::string>{"one.WAV", "sub.wav", "two.wav"}));
  // Exactly one of the three matches is a folder, so a flag stuck at either value fails.
  for (const auto& e : *sounds) EXPECT_EQ(e.is_folder, e.name == "sub.wav") << e.name;

  ASSERT_TRUE(CreateFolder(box.Path("empty")));
  auto none = FindEntries(box.Path("empty"), "*.*");
  ASSERT_TRUE(none);
  // An empty folder is a success with no entries, unlike a missing one.
  EXPECT_TRUE(none->empty());
}

TEST(FileSystem, DeleteTreeRemovesReadOnlyContentWithoutAsking) {
  Sandbox box;
  const std::string dir = box.Path("tree");
  WriteFile(dir + "/a/b/c.txt", "c");
  WriteFile(dir + "/top.txt", "t");
  ASSERT_TRUE(SetReadOnly(dir + "/a/b/c.txt", true));
  // Without write permission on the folder an ordinary user cannot remove its entries, so
  // DeleteTree has to overcome the folder's mode as well as the file's.
  ASSERT_EQ(::chmod((dir + "/a/b").c_str(), 0500), 0);
  ASSERT_TRUE(DeleteTree(dir));
  EXPECT_FALSE(Exists(dir));
}

TEST(FileSystem, DeleteMatchingEmptiesAFolderButKeepsIt) {
  Sandbox box;
  const std::string dir = box.Path("data");
  WriteFile(dir + "/settings.xml", "");
  // "cache" has no dot and is not empty: the later "*.*" has to match it and delete it with its
  // content.
  WriteFile(dir + "/cache/ABC", "");
  WriteFile(dir + "/keep.log", "");
  ASSERT_TRUE(DeleteMatching(dir, "*.xml"));
  EXPECT_FALSE(Exists(dir + "/settings.xml"));
  // The first pattern must take only the xml file.
  EXPECT_TRUE(Exists(dir + "/keep.log"));
  ASSERT_TRUE(DeleteMatching(dir, "*.*"));
  EXPECT_TRUE(IsFolder(dir));
  // The folder is listed again to show that it survived and is empty.
  EXPECT_TRUE(FindEntries(dir, "*.*")->empty());
  EXPECT_EQ(DeleteMatching(box.Path("missing"), "*.*").code(), kErrorPathNotFound);
}

TEST(FileSystem, TempFilesAreUniqueAndCarryThePrefix) {
  Sandbox box;
  auto a = CreateTempFile("ubu", box.root());
  auto b = CreateTempFile("ubu", box.root());
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(*a, *b);
  // rfind with position 0 can match only at the start, so this tests that the path begins with
  // folder and prefix.
  EXPECT_EQ(a->rfind(box.root() + "/ubu", 0), 0u) << *a;
  EXPECT_TRUE(IsFile(*a));
  // The file is really created, with no content, rather than a free name merely being answered.
  EXPECT_EQ(GetAttributes(*a)->size, 0u);
}

}  // namespace
}  // namespace platform::fs
