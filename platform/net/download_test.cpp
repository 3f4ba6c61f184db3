#include <dirent.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/net_error.h"
#include "platform/net/net_test_support.h"
#include "platform/net/session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace platform::net {
namespace {

using testing_support::HttpServer;
using testing_support::ReadFile;
using testing_support::Sandbox;
using testing_support::WriteFile;

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    auto session = Session::Create({.user_agent = "t", .total_timeout_ms = 2000});
    ASSERT_TRUE(session.ok());
    session_ = std::move(session).value();
    target_ = sandbox_.Path("downloads/target.xml");
    WriteFile(target_, "old content");
  }

  Sandbox sandbox_;
  HttpServer server_;
  ScopedEnv no_http_proxy_{"http_proxy", std::nullopt};
  std::unique_ptr<Session> session_;
  std::string target_;
};

TEST_F(DownloadTest, ReplacesTheTargetWithTheWholeBody) {
  ASSERT_TRUE(session_->DownloadToFile(server_.Url("/huge?mb=3"), target_).ok());
  std::string content = ReadFile(target_);
  ASSERT_EQ(content.size(), 3u << 20);
  EXPECT_EQ(content.substr(0, 4), "abcd");
  EXPECT_EQ(FilesIn(sandbox_.Path("downloads")), std::vector<std::string>{"target.xml"});

  std::string fresh = sandbox_.Path("downloads/new.txt");
  ASSERT_TRUE(session_->DownloadToFile(server_.Url("/redirect/2"), fresh).ok());
  EXPECT_EQ(ReadFile(fresh), "redirected\n");
}

TEST_F(DownloadTest, AFailureLeavesTheTargetUntouchedAndNoTemporaryBehind) {
  struct Case {
    const char* path;
    ErrorCode error;
  } cases[] = {
      {"/drop", kErrorInternetConnectionAborted},
      {"/slow?bytes=100&delay_ms=50", kErrorInternetTimeout},
      {"/status/404", kErrorInternetItemNotFound},
      {"/status/410", kErrorInternetItemNotFound},
      {"/status/500", kErrorGenericFailure},
      {"/redirect-loop", kErrorHttpRedirectFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session_->DownloadToFile(server_.Url(c.path), target_).code(), c.error) << c.path;
    EXPECT_EQ(ReadFile(target_), "old content") << c.path;
    EXPECT_EQ(FilesIn(sandbox_.Path("downloads")), std::vector<std::string>{"target.xml"})
        << c.path;
  }
}

TEST_F(DownloadTest, AMissingFolderIsAPathError) {
  EXPECT_EQ(
      session_->DownloadToFile(server_.Url("/status/200"), sandbox_.Path("no/such/file")).code(),
      kErrorPathNotFound);
}

}  // namespace
}  // namespace platform::net
