/*
 * Checks which program the launcher picks and what it hands over, with shell scripts in place of
 * real browsers. A script leaves its arguments in a record file, and the test polls for that file
 * because the launcher does not wait for the child. The platform setting comes from the sandbox's
 * platform.conf, and environment changes go through ScopedEnv, which undoes them when the test
 * ends.
 */
#include "platform/shell/browser_launch.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "testing/sandbox.h"

namespace platform::shell {
namespace {

using testing_support::Sandbox;
using testing_support::WriteFile;

// A stand-in browser: records the arguments it was given, one a line, into `record`.
std::string FakeBrowser(const std::string& path, const std::string& record) {
  // The rename makes the record appear whole, so a reader that sees the file never gets half of
  // it. /bin/mv is named in full because a test may point PATH at a folder without it.
  WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".tmp'\n/bin/mv '" + record +
                      ".tmp' '" + record + "'\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// The recorded arguments once the fake browser has written them (empty after ten seconds).
std::string WaitForRecord(const std::string& record) {
  for (int i = 0; i < 1000; ++i) {
    struct stat info {};
    if (::stat(record.c_str(), &info) == 0) return testing_support::ReadFile(record);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "";
}

// Sets a variable for its own lifetime, or removes it when the value is null. The name is kept as
// a pointer and must outlive the object, as a string literal does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may replace the storage getenv pointed at. had_ tells
    // a variable set to an empty value from one that was not set.
    if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      ::setenv(name_, saved_.c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(BrowserLaunch, PlatformBrowserComesFromTheSettingWithTheAddressAsOneArgument) {
  Sandbox box;
  const std::string record = box.Path("record");
  const std::string browser = FakeBrowser(box.Path("bin/my browser"), record);
  WriteFile(box.MachineDir() + "/platform.conf", "browser_program=" + browser + "\n");
  EXPECT_EQ(PlatformBrowserPath().value_or(""), browser);
  ASSERT_TRUE(OpenInPlatformBrowser("http://example.test/done?a=1&b=two words"));
  // One line means one argument: had the space split the address, the record would hold two lines.
  EXPECT_EQ(WaitForRecord(record), "http://example.test/done?a=1&b=two words\n");
}

TEST(BrowserLaunch, NoPlatformBrowserAnywhereFailsCleanly) {
  Sandbox box;
  WriteFile(box.MachineDir() + "/platform.conf", "browser_program=" + box.Path("missing") + "\n");
  // The test binary's folder and ../bin hold no browser in a build tree.
  EXPECT_EQ(PlatformBrowserPath().code(), kErrorFileNotFound);
  EXPECT_EQ(OpenInPlatformBrowser("http://example.test/").code(), kErrorFileNotFound);
}

TEST(BrowserLaunch, DefaultBrowserIsTheFirstUsableProgramOfBrowserVariable) {
  Sandbox box;
  const std::string record = box.Path("record");
  const std::string browser = FakeBrowser(box.Path("fake-open"), record);
  // The first entry does not exist, so the search has to step over it.
  ScopedEnv env("BROWSER", (box.Path("not-there") + ":" + browser).c_str());
  ASSERT_TRUE(OpenInDefaultBrowser("https://example.test/page"));
  EXPECT_EQ(WaitForRecord(record), "https://example.test/page\n");
}

TEST(BrowserLaunch, DefaultBrowserFallsBackToXdgOpenOnThePath) {
  Sandbox box;
  const std::string record = box.Path("record");
  FakeBrowser(box.Path("bin/xdg-open"), record);
  ScopedEnv browser("BROWSER", nullptr);
  ScopedEnv path("PATH", box.Path("bin").c_str());
  ASSERT_TRUE(OpenInDefaultBrowser("https://example.test/x"));
  EXPECT_EQ(WaitForRecord(record), "https://example.test/x\n");
}

TEST(BrowserLaunch, NoDefaultBrowserFailsCleanly) {
  Sandbox box;
  ASSERT_TRUE(::mkdir(box.Path("empty").c_str(), 0755) == 0);
  ScopedEnv browser("BROWSER", box.Path("nothing").c_str());
  // An empty folder as PATH hides an xdg-open installed on the host.
  ScopedEnv path("PATH", box.Path("empty").c_str());
  EXPECT_EQ(OpenInDefaultBrowser("https://example.test/").code(), kErrorFileNotFound);
}

}  // namespace
}  // namespace platform::shell
