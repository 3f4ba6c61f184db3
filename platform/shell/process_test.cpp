/*
 * Runs the process functions against real children. The test program starts itself again with
 * --child and a name, and the matching OSTRIN_TEST_CHILD body runs in the new process, with
 * argv[1] the first argument after the name. A child reports through its exit code or through a
 * sandbox file, which the parent reads after Wait has seen the exit.
 */
#include "platform/shell/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/child_process.h"
#include "testing/sandbox.h"

namespace platform::shell {
namespace {

using namespace std::chrono_literals;
using testing_support::SelfExecutable;

// Writes its arguments, one a line, to the file named by the first.
OSTRIN_TEST_CHILD(WriteArguments) {
  std::ofstream out(argv[1]);
  for (int i = 2; i < argc; ++i) out << argv[i] << "\n";
  return out ? 0 : 1;
}

OSTRIN_TEST_CHILD(ExitWith) {
  return std::atoi(argv[1]);
}

// Sleeps far longer than the 50 ms the test waits, yet ends by itself if it is never killed.
OSTRIN_TEST_CHILD(SleepLong) {
  ::sleep(60);
  return 0;
}

OSTRIN_TEST_CHILD(ExitProcessAfterBufferedOutput) {
  std::fputs("buffered, never flushed", stdout);
  ExitProcess(std::atoi(argv[1]));
}

// Writes the numbers of its open descriptors, one a line, to the file named by argv[1].
OSTRIN_TEST_CHILD(ListDescriptors) {
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return 2;
  std::string numbers;
  while (const dirent* entry = ::readdir(fds)) {
    // The listing needs a descriptor of its own, which must not count as an inherited one.
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == ::dirfd(fds)) continue;
    numbers += std::string(entry->d_name) + "\n";
  }
  ::closedir(fds);
  // Opened after the listing is done, so the output file's descriptor is not in it.
  std::ofstream(argv[1]) << numbers;
  return 0;
}

// A descriptor the caller left inheritable (a pipe here, as a library or a parent process may
// leave one) must not reach the child: a long-lived child would keep its other end alive.
TEST(Process, ChildHoldsOnlyTheThreeStandardDescriptors) {
  testing_support::Sandbox box;
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  // Neither the pipe nor this open asks for close-on-exec, so all three descriptors would
  // otherwise pass to the child.
  const int file = ::open(box.Path("open.txt").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(file, 0);
  const std::string out = box.Path("fds.txt");
  auto child = Process::Start(SelfExecutable(), {"--child", "ListDescriptors", out});
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
  ::close(file);
  ASSERT_TRUE(child) << child.code();
  EXPECT_EQ(child->Wait(30s).value_or(-1), 0);
  EXPECT_EQ(testing_support::ReadFile(out), "0\n1\n2\n");
}

TEST(Process, PassesArgumentsVerbatimWithoutAShell) {
  testing_support::Sandbox box;
  const std::string out = box.Path("args.txt");
  // A shell would split, expand or cut these arguments. The empty one at the end must survive too
  // and shows up as an empty line.
  auto child = Process::Start(
      SelfExecutable(), {"--child", "WriteArguments", out, "two words", "$HOME", "a;b|c", ""});
  ASSERT_TRUE(child) << child.code();
  EXPECT_EQ(child->Wait(30s).value_or(-1), 0);
  EXPECT_EQ(testing_support::ReadFile(out), "two words\n$HOME\na;b|c\n\n");
}

TEST(Process, StartsACommandLineSplitByTheQuotingRules) {
  testing_support::Sandbox box;
  const std::string out = box.Path("my folder/args.txt");
  testing_support::WriteFile(out, "");
  // The output path and the last word both hold a space, so they arrive whole just because they
  // are quoted.
  auto child = Process::StartCommandLine("\"" + SelfExecutable() + "\" --child WriteArguments \"" +
                                         out + "\" /u \"x y\"");
  ASSERT_TRUE(child) << child.code();
  EXPECT_EQ(child->Wait(30s).value_or(-1), 0);
  EXPECT_EQ(testing_support::ReadFile(out), "/u\nx y\n");
  EXPECT_EQ(Process::StartCommandLine("  ").code(), kErrorInvalidParameter);
}

TEST(Process, ReportsExitCodesAndSignals) {
  for (int code : {0, 3, 255}) {
    auto child = Process::Start(SelfExecutable(), {"--child", "ExitWith", std::to_string(code)});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Wait(30s).value_or(-1), code);
    // The first Wait has already collected the child, so this answer comes from the stored code;
    // another waitpid would find no such child.
    EXPECT_EQ(child->Wait(0ms).value_or(-1), code) << "the exit code stays known";
  }
  auto sleeper = Process::Start(SelfExecutable(), {"--child", "SleepLong"});
  ASSERT_TRUE(sleeper);
  // A time-out leaves the child running and the object usable, which the kill and the second wait
  // rely on. SIGKILL is 9, so that wait answers 137.
  EXPECT_EQ(sleeper->Wait(50ms).code(), kErrorWaitTimeout);
  ASSERT_EQ(::kill(sleeper->pid(), SIGKILL), 0);
  EXPECT_EQ(sleeper->Wait(30s).value_or(-1), 128 + SIGKILL);
}

TEST(Process, ExitProcessEndsAtOnceWithTheCode) {
  auto child = Process::Start(SelfExecutable(), {"--child", "ExitProcessAfterBufferedOutput", "7"});
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Wait(30s).value_or(-1), 7);
}

TEST(Process, FailsCleanlyForMissingOrNonExecutablePrograms) {
  testing_support::Sandbox box;
  EXPECT_EQ(Process::Start(box.Path("no-such-program"), {}).code(), kErrorFileNotFound);
  // Without a slash the name is looked up in PATH, unlike the path above; both end in the same
  // error.
  EXPECT_EQ(Process::Start("no-such-program-anywhere-xyz", {}).code(), kErrorFileNotFound);
  const std::string data = box.Path("data.txt");
  testing_support::WriteFile(data, "not a program");
  ::chmod(data.c_str(), 0644);
  EXPECT_EQ(Process::Start(data, {}).code(), kErrorAccessDenied);
  EXPECT_EQ(Process::Start("", {}).code(), kErrorInvalidParameter);
}

}  // namespace
}  // namespace platform::shell
