/*
 * Runs DownloadFile against the fixture server in a sandboxed data folder and checks what it
 * returns and what it leaves on disk. A table of cases drives one parameterized test, which seeds
 * the target with "old", downloads, then compares outcome, content, publish calls and folder
 * listing. Three further tests on the plain fixture cover placeholder filling, a read-only target
 * and a missing folder.
 */
#include "feeds/download/download_file.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feeds/download/download_test_printers.h"
#include "feeds/download/download_test_support.h"
#include "platform/fs/file_system.h"

namespace {

using download_testing::DataFolderTest;

// One row of the table. The label becomes part of the test name, so it must be unique and hold
// only letters, digits or underscores.
struct DownloadCase {
  const char* label;
  // The address, from the fixture server's base ("http://127.0.0.1:<port>").
  std::function<std::string(const std::string& base)> address;
  FeedCheck check;
  DownloadOutcome outcome;
  std::string content_after;  // the target's content afterwards ("old" when kept)
};

void PrintTo(const DownloadCase& c, std::ostream* out) {
  *out << c.label;
}

// The rows are built before a fixture has started its server, so the base address is not known
// yet; the row keeps a function that receives it later. The path is captured by value because that
// function outlives this call.
std::function<std::string(const std::string&)> OnServer(std::string path) {
  return [path](const std::string& base) { return base + path; };
}
std::function<std::string(const std::string&)> Fixed(std::string address) {
  return [address](const std::string&) { return address; };
}

// Flags in the order ok, drop. kRetry has both false: a failure worth another try.
constexpr DownloadOutcome kOk{true, false};
constexpr DownloadOutcome kDrop{false, true};
constexpr DownloadOutcome kRetry{false, false};

class DownloadFileTest : public DataFolderTest, public testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadFileTest, PlacesOnlyWhatItShould) {
  const std::string target = Data("0123456789ABCDEF0123456789ABCDEF01234567");
  testing_support::WriteFile(target, "old");
  std::vector<std::string> published;
  DownloadContext context;
  context.publish = [&](const std::string& url, const std::string& path) {
    published.push_back(url + " " + path);
  };
  context.total_timeout_ms = 1500;
  // Sits between two cases: /huge?mb=1 goes over these 262,144 bytes, while the /entity-bomb body,
  // about 10,000 + 20,000 * 3 = 70,000 bytes, stays under, so its drop comes from the feed check
  // and not from its size.
  context.max_bytes = 256 * 1024;
  const std::string url = GetParam().address(server_.Url(""));
  EXPECT_EQ(DownloadFile(url, target, GetParam().check, context), GetParam().outcome);
  EXPECT_EQ(testing_support::ReadFile(target), GetParam().content_after);
  if (GetParam().outcome.ok) {
    // One element means publish ran exactly once. It gets the address as requested, so the
    // redirect case expects /moved here and not /atom.
    EXPECT_EQ(published, std::vector<std::string>{url + " " + target});
  } else {
    EXPECT_TRUE(published.empty());
  }
  // Nothing is left beside the target: the temporary file went into place or away.
  auto entries = platform::fs::FindEntries(folder_, "*");
  ASSERT_TRUE(entries.ok());
  // The target alone makes one entry; a leftover temporary file would make it two.
  EXPECT_EQ(entries->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadFileTest,
    testing::Values(
        DownloadCase{"Rss", OnServer("/feed.rss"), FeedCheck::kRequireFeed, kOk,
                     download_testing::kRss},
        DownloadCase{"AtomAfterARedirect", OnServer("/moved"), FeedCheck::kRequireFeed, kOk,
                     download_testing::kAtom},
        DownloadCase{"NotFoundDrops", OnServer("/status/404"), FeedCheck::kNone, kDrop, "old"},
        DownloadCase{"ServerErrorDrops", OnServer("/status/500"), FeedCheck::kNone, kDrop, "old"},
        DownloadCase{"NotAFeedDrops", OnServer("/plain.xml"), FeedCheck::kRequireFeed, kDrop,
                     "old"},
        DownloadCase{"NotAFeedWithoutCheckIsPlaced", OnServer("/plain.xml"), FeedCheck::kNone, kOk,
                     download_testing::kPlainXml},
        DownloadCase{"GarbageDrops", OnServer("/garbage"), FeedCheck::kRequireFeed, kDrop, "old"},
        // Refused by the document bounds rather than expanded: never retried.
        DownloadCase{"EntityBombDrops", OnServer("/entity-bomb"), FeedCheck::kRequireFeed, kDrop,
                     "old"},
        DownloadCase{"DroppedConnectionRetries", OnServer("/drop"), FeedCheck::kNone, kRetry,
                     "old"},
        DownloadCase{"TimeOutRetries", OnServer("/slow?bytes=200&delay_ms=20"), FeedCheck::kNone,
                     kRetry, "old"},
        DownloadCase{"TooLargeDrops", OnServer("/huge?mb=1"), FeedCheck::kNone, kDrop, "old"},
        DownloadCase{"UnresolvedHostDrops", Fixed("http://feeds.invalid/rss"), FeedCheck::kNone,
                     kDrop, "old"},
        DownloadCase{"OtherSchemeDrops", Fixed("file:///etc/passwd"), FeedCheck::kNone, kDrop,
                     "old"},
        DownloadCase{"RefusedConnectionRetries", Fixed("http://127.0.0.1:1/rss"), FeedCheck::kNone,
                     kRetry, "old"}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(DataFolderTest, AddressPlaceholdersAreFilledBeforeTheFetch) {
  DownloadContext context;
  context.fill_placeholders = [](std::string_view url) {
    std::string filled(url);
    // 12 is the length of "%TOOLBAR_ID%", so the path "/%TOOLBAR_ID%" becomes "/feed.rss". The
    // placeholder must be present: replace throws when find returns npos.
    filled.replace(filled.find("%TOOLBAR_ID%"), 12, "feed.rss");
    return filled;
  };
  const std::string target = Data("cache");
  EXPECT_EQ(DownloadFile(Url("/%TOOLBAR_ID%"), target, FeedCheck::kRequireFeed, context), kOk);
  EXPECT_EQ(testing_support::ReadFile(target), download_testing::kRss);
  EXPECT_EQ(RequestsFor("/feed.rss"), 1);
}

TEST_F(DataFolderTest, ReadOnlyTargetIsReplaced) {
  const std::string target = Data("cache");
  testing_support::WriteFile(target, "old");
  // Asserted, because with a writable target the checks below would pass without exercising the
  // read-only path.
  ASSERT_TRUE(platform::fs::SetReadOnly(target, true).ok());
  EXPECT_EQ(DownloadFile(Url("/feed.rss"), target, FeedCheck::kRequireFeed), kOk);
  EXPECT_EQ(testing_support::ReadFile(target), download_testing::kRss);
}

// The address serves a good document and no feed is required, which leaves the folder as the cause
// of the drop.
TEST_F(DataFolderTest, MissingTargetFolderDrops) {
  EXPECT_EQ(DownloadFile(Url("/feed.rss"), Data("no/such/folder/cache"), FeedCheck::kNone), kDrop);
}

}  // namespace
