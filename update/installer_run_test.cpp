#include "update/installer_run.h"

#include <cctype>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/paths.h"
#include "platform/fs/file_system.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"

namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

// SHA-256 of "abc", the standard's own example.
constexpr const char* kAbcDigest =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

bool WaitForFile(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!platform::fs::IsFile(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class InstallerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.UseOwnTempFolder();
    marker_ = sandbox_.Path("installed");
    // The program leaves its own path behind, so the test sees the name it ran under.
    script_ = "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker_ + ".part'\nmv '" + marker_ +
              ".part' '" + marker_ + "'\n";
    server_.Route("/hotfix/setup.sh", [this](const HttpRequest&) {
      return HttpResponse::Text(200, script_, "application/octet-stream");
    });
    ASSERT_TRUE(server_.Start());
    const std::string script_path = sandbox_.Path("script");
    testing_support::WriteFile(script_path, script_);
    digest_ = FileSha256(script_path);
    ASSERT_TRUE(IsSha256Text(digest_));
  }

  UpdateOffer Offer(std::string digest, std::string path = "/hotfix/setup.sh") const {
    UpdateOffer offer;
    offer.version = "2.0.0.0";
    offer.hotfix = true;
    offer.installurl = server_.Url(path);
    offer.installsha256 = std::move(digest);
    offer.document_url = server_.Url("/update.xml?version=1.0.0.0");
    return offer;
  }
  int InstallerFilesLeft() const {
    auto found = platform::fs::FindEntries(platform::TempDir(), "ubi*");
    return found ? static_cast<int>(found->size()) : 0;
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  std::string marker_, script_, digest_;
};

TEST_F(InstallerRunTest, DigestOfAFileIsTheStandardOne) {
  const std::string path = sandbox_.Path("abc");
  testing_support::WriteFile(path, "abc");
  EXPECT_EQ(FileSha256(path), kAbcDigest);
  EXPECT_EQ(FileSha256(sandbox_.Path("missing")), "");
}

TEST_F(InstallerRunTest, VerifiedInstallerRunsUnderANameOfOurOwn) {
  const int before = InstallerFilesLeft();
  // Either case of hexadecimal digits is the same digest.
  std::string upper = digest_;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(FetchAndStartInstaller(Offer(upper)), InstallerOutcome::kStarted);
  ASSERT_TRUE(WaitForFile(marker_));
  const std::string ran_as = testing_support::ReadFile(marker_);
  const std::size_t slash = ran_as.rfind('/');
  ASSERT_NE(slash, std::string::npos) << ran_as;
  std::string folder = platform::TempDir();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  EXPECT_EQ(ran_as.substr(0, slash), folder);
  EXPECT_EQ(ran_as.substr(slash + 1, 3), "ubi") << ran_as;
  EXPECT_EQ(ran_as.find("setup"), std::string::npos) << "the document's name is never used";
  (void)platform::fs::DeleteFile(ran_as);
  EXPECT_EQ(InstallerFilesLeft(), before);
}

TEST_F(InstallerRunTest, UnverifiedInstallersAreRefusedAndLeaveNothing) {
  const int before = InstallerFilesLeft();
  UpdateOffer foreign = Offer(digest_);
  foreign.installurl = "http://127.0.0.2:" + std::to_string(server_.port()) + "/hotfix/setup.sh";
  UpdateOffer other_scheme = Offer(digest_);
  other_scheme.installurl = "file:///bin/sh";
  struct Case {
    const char* name;
    UpdateOffer offer;
    InstallerOutcome outcome;
    bool fetched;
  } cases[] = {
      {"no digest", Offer(""), InstallerOutcome::kNoDigest, false},
      {"not a digest", Offer("sha256:" + digest_), InstallerOutcome::kNoDigest, false},
      {"another program's digest", Offer(kAbcDigest), InstallerOutcome::kDigestMismatch, true},
      {"another host", foreign, InstallerOutcome::kForeignAddress, false},
      {"another scheme", other_scheme, InstallerOutcome::kForeignAddress, false},
      {"missing", Offer(digest_, "/status/404"), InstallerOutcome::kDownloadFailed, true},
  };
  for (const Case& c : cases) {
    server_.ClearRequests();
    EXPECT_EQ(FetchAndStartInstaller(c.offer), c.outcome) << c.name;
    EXPECT_EQ(server_.Requests().empty(), !c.fetched) << c.name;
    EXPECT_EQ(InstallerFilesLeft(), before) << c.name;
  }
  // Nothing ran: the marker never appears (a started program writes it within milliseconds).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(platform::fs::IsFile(marker_));
}

}  // namespace
