#include "platform/shell/process.h"

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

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

OSTRIN_TEST_CHILD(SleepLong) {
  ::sleep(60);
  return 0;
}

OSTRIN_TEST_CHILD(ExitProcessAfterBufferedOutput) {
  std::fputs("buffered, never flushed", stdout);
  ExitProcess(std::atoi(argv[1]));
}

TEST(Process, PassesArgumentsVerbatimWithoutAShell) {
  testing_support::Sandbox box;
  const std::string out = box.Path("args.txt");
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
    EXPECT_EQ(child->Wait(0ms).value_or(-1), code) << "the exit code stays known";
  }
  auto sleeper = Process::Start(SelfExecutable(), {"--child", "SleepLong"});
  ASSERT_TRUE(sleeper);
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
  EXPECT_EQ(Process::Start("no-such-program-anywhere-xyz", {}).code(), kErrorFileNotFound);
  const std::string data = box.Path("data.txt");
  testing_support::WriteFile(data, "not a program");
  ::chmod(data.c_str(), 0644);
  EXPECT_EQ(Process::Start(data, {}).code(), kErrorAccessDenied);
  EXPECT_EQ(Process::Start("", {}).code(), kErrorInvalidParameter);
}

}  // namespace
}  // namespace platform::shell
