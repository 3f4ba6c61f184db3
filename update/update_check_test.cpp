/*
 * Runs the update check against a local HTTP server inside a sandbox and compares what it asks
 * for, what it hands over and what it leaves in the registry. The fixture serves one replaceable
 * document at /update.xml, and a recording client stands in for the window. The later tests skip
 * the check itself: they hand brand file batches straight to the code that applies them to the
 * folder or puts them into the download queue. Snooze and timestamp are read back from the Options
 * key, so inside one test the order of the steps matters.
 */
#include "update/update_check.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "config/options.h"
#include "config/registry_timer.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/file_download_queue.h"
#include "platform/fs/file_system.h"
#include "platform/net/offline.h"
#include "platform/registry/registry.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "update/brand_file_queue.h"
#include "update/brand_file_refresh.h"

namespace {

namespace reg = platform::registry;
using testing_support::HttpRequest;
using testing_support::HttpResponse;

// Lies between the two stored stamps of the address test, 2026010100 and 2027010100, so that one
// loses against it and the other wins.
constexpr const char* kStamp = "2026122201";

class RecordingClient : public UpdateCheckClient {
 public:
  std::vector<UpdateOffer> offers;
  std::vector<std::string> messages;
  std::vector<BrandFileBatch> batches;
  void OfferUpdate(const UpdateOffer& offer) override { offers.push_back(offer); }
  void ShowCheckMessage(const std::string& text) override { messages.push_back(text); }
  void QueueBrandFiles(const BrandFileBatch& batch) override { batches.push_back(batch); }
};

// Nothing when the key or the value cannot be read, so a test can tell "was not written" from "was
// written as empty text".
std::optional<std::string> OptionsValue(const std::string& name) {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key) return std::nullopt;
  auto text = key->ReadString(name);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Creates the key because a test may write before any check has done so. The ASSERT macros need a
// function returning void, and a failure in here leaves only this helper: the calling test runs
// on.
void WriteOptionsValue(const std::string& name, const std::string& text) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kSetValue);
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(key->WriteString(name, text).ok());
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The document is looked up when a request arrives, so Answer can change it between two checks
    // without a new route. The lock pairs with the one in Answer.
    server_.Route("/update.xml", [this](const HttpRequest&) {
      std::lock_guard lock(mutex_);
      return HttpResponse::Text(200, document_, "application/xml");
    });
    server_.Route("/brand/settings.xml",
                  [](const HttpRequest&) { return HttpResponse::Text(200, "<settings/>"); });
    // Two elements that are opened and not closed, sent with status 200: the fetch succeeds, and
    // only a look at the content can turn the file down.
    server_.Route("/brand/broken.xml", [](const HttpRequest&) {
      return testing_support::HttpResponse::Text(200, "<mainmenu><item>", "text/xml");
    });
    server_.Route("/brand/mainmenu.xml",
                  [](const HttpRequest&) { return HttpResponse::Text(200, "<mainmenu/>"); });
    ASSERT_TRUE(server_.Start());
    // The values follow the field order of UpdateCheckSettings. The automatic address names
    // %VERSION% twice to show that more than the first occurrence is replaced; the manual one
    // leaves out %LASTUPDATE%. The slash is added because user_data_folder has to end with one.
    settings_ = {server_.Url("/update.xml?v=%VERSION%&last=%LASTUPDATE%&v2=%VERSION%"),
                 server_.Url("/update.xml?manual=1&v=%VERSION%"), "1.2.3.4", kStamp,
                 sandbox_.DataDir() + "/"};
  }

  void Answer(std::string document) {
    std::lock_guard lock(mutex_);
    document_ = std::move(document);
  }
  // The update element sits two levels below the document element, so an offer is found only by a
  // search of the whole document. The digest has the right length, 64 digits, but belongs to no
  // installer; these tests do not start one.
  std::string Offer(const std::string& version, const std::string& hotfix) const {
    return "<r><x><update version=\"" + version + "\" installurl=\"" + server_.Url("/i") +
           "\" moreinfourl=\"" + server_.Url("/m") + "\" hotfix=\"" + hotfix +
           "\" installsha256=\"" + std::string(64, 'a') + "\"/></x></r>";
  }
  // Empty when no request has arrived, which then fails the comparison instead of reading from an
  // empty list.
  std::string LastQuery() const {
    auto requests = server_.Requests();
    return requests.empty() ? "" : requests.back().query;
  }

  testing_support::Sandbox sandbox_;
  testing_support::HttpServer server_;
  UpdateCheckSettings settings_;
  RecordingClient client_;
  std::mutex mutex_;
  std::string document_;
};

// With the built stamp 2026122201, a stored 2026010100 is lower and the built one is sent, while
// 2027010100 is higher and is sent itself. Text that is no number falls back to the built stamp.
// Sixty nines are cut to fifty, and that shortened number still wins.
TEST_F(UpdateCheckTest, AddressCarriesTheVersionAndTheNewerOfStoredAndBuiltStamps) {
  Answer("<r/>");
  struct Case {
    std::optional<std::string> stored;
    const char* sent;
  } cases[] = {
      {std::nullopt, kStamp},  {"2026010100", kStamp},          {"2027010100", "2027010100"},
      {"not a stamp", kStamp}, {std::string(60, '9'), nullptr},  // longer than 50 characters: cut
                                                                 // to 50
  };
  for (const Case& c : cases) {
    // The case without a stored value has to stay first: nothing here deletes the value, so after
    // the first write each later case only overwrites it.
    if (c.stored) WriteOptionsValue("LastUpdateCheckTimestamp", *c.stored);
    // An answer with neither an update nor brand files still counts as read, hence true.
    ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kAutomatic, client_));
    const std::string sent = c.sent ? c.sent : std::string(50, '9');
    EXPECT_EQ(LastQuery(), "v=1.2.3.4&last=" + sent + "&v2=1.2.3.4");
  }
  // The manual address is the brand's other one.
  ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kManual, client_));
  EXPECT_EQ(LastQuery(), "manual=1&v=1.2.3.4");
}

TEST_F(UpdateCheckTest, OfferReachesTheWindowWithItsFieldsAndOnlyExactTrueIsAHotfix) {
  struct Case {
    const char* hotfix;
    bool is_hotfix;
  } cases[] = {{"true", true}, {"TRUE", false}, {"false", false}, {"", false}};
  for (const Case& c : cases) {
    // The recorded offers would otherwise add up over the cases and the count of one would fail in
    // the second round.
    client_ = {};
    Answer(Offer("2.0.0.0", c.hotfix));
    ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kManual, client_));
    ASSERT_EQ(client_.offers.size(), 1u) << c.hotfix;
    const UpdateOffer& offer = client_.offers[0];
    EXPECT_EQ(offer.version, "2.0.0.0");
    EXPECT_EQ(offer.installurl, server_.Url("/i"));
    EXPECT_EQ(offer.moreinfourl, server_.Url("/m"));
    EXPECT_EQ(offer.installsha256, std::string(64, 'a'));
    EXPECT_EQ(offer.hotfix, c.is_hotfix) << c.hotfix;
    // The address is recorded with its placeholders filled in, and it is the manual one because
    // the check was manual. The installer's own address is later held against it.
    EXPECT_EQ(offer.document_url, server_.Url("/update.xml?manual=1&v=1.2.3.4"));
    EXPECT_TRUE(client_.messages.empty()) << "an offer is the answer; no up-to-date message";
  }
}

// Nine files are announced and two survive. "../../.profile" and "sub/x.xml" contain a slash,
// "nourl.xml" has no address and one entry has no name. The last three are plain names with an
// address, refused because they name the toolbar's own files. The empty version means that there
// is no offer, so the manual check closes with the up-to-date message.
TEST_F(UpdateCheckTest, NoVersionAndTwoFilesQueuesOneBatchAndSaysUpToDate) {
  Answer(
      "<toolbarupdate><update version=\"\"/>"
      "<toolbar-config-update lastupdated=\"2026020100\">"
      "<config-file><filename>settings.xml</filename><downloadurl>http://a/s</downloadurl>"
      "</config-file>"
      "<config-file><filename>mainmenu.xml</filename><downloadurl>http://a/m</downloadurl>"
      "</config-file>"
      "<config-file><filename>../../.profile</filename><downloadurl>http://a/p</downloadurl>"
      "</config-file>"
      "<config-file><filename>sub/x.xml</filename><downloadurl>http://a/x</downloadurl>"
      "</config-file>"
      "<config-file><filename>nourl.xml</filename></config-file>"
      "<config-file><downloadurl>http://a/noname</downloadurl></config-file>"
      // The toolbar's own files are no brand files.
      "<config-file><filename>feedlist.xml</filename><downloadurl>http://a/f</downloadurl>"
      "</config-file>"
      "<config-file><filename>downloadQueue.xml</filename><downloadurl>http://a/q</downloadurl>"
      "</config-file>"
      "<config-file><filename>0123456789abcdef0123456789ABCDEF01234567</filename>"
      "<downloadurl>http://a/c</downloadurl></config-file>"
      "</toolbar-config-update></toolbarupdate>");
  ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kManual, client_));
  EXPECT_TRUE(client_.offers.empty());
  ASSERT_EQ(client_.batches.size(), 1u);
  const BrandFileBatch& batch = client_.batches[0];
  // The running toolbar's version from the settings, not the one in the update element, which is
  // empty here.
  EXPECT_EQ(batch.toolbar_version, "1.2.3.4");
  EXPECT_EQ(batch.last_update_check, "2026020100");
  ASSERT_EQ(batch.entries.size(), 2u);
  EXPECT_EQ(batch.entries[0].url, "http://a/s");
  EXPECT_EQ(batch.entries[0].copy_to, sandbox_.DataDir() + "/settings.xml");
  EXPECT_EQ(batch.entries[1].copy_to, sandbox_.DataDir() + "/mainmenu.xml");
  EXPECT_EQ(client_.messages, std::vector<std::string>{"Your toolbar is up to date."});
}

TEST_F(UpdateCheckTest, AnsweredCheckSnoozesFourHoursUnlessALongerSnoozeRuns) {
  Answer("<r><update version=\"\"/></r>");
  ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kAutomatic, client_));
  // Eight digits of days, then two each for hours, minutes and seconds: 00000000 04 00 00 is four
  // hours, and the seven days below read 00000007 00 00 00.
  EXPECT_EQ(OptionsValue("UpdateSnoozeUntil_duration"), "00000000040000");
  EXPECT_FALSE(IsRegistryTimerDue(kUpdateSnoozeTimer));

  // Replaces the four hours with seven days; the next check must not shorten them.
  SetRegistryTimer(kUpdateSnoozeTimer, 7, 0, 0, 0);
  ASSERT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kManual, client_));
  EXPECT_EQ(OptionsValue("UpdateSnoozeUntil_duration"), "00000007000000");
}

// The first three cases fail to fetch, the last two get an answer that is no XML document. Both
// kinds must look the same from outside: false, no snooze, and a message only for the manual
// check.
TEST_F(UpdateCheckTest, FailuresAreSilentWhenAutomaticAndReportedWhenManual) {
  const std::string unavailable = "Update information unavailable.  Please try again later.";
  struct Case {
    const char* name;
    std::string url;  // empty: the fixture's document, answered with `document`
    const char* document;
  } cases[] = {
      {"not found", server_.Url("/status/404"), ""},
      {"no server", "http://127.0.0.1:1/update.xml", ""},
      {"unknown host", "http://updates.invalid/update.xml", ""},
      {"not xml", "", "this is no document <"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    Answer(c.document);
    // A copy for each case, so that a replaced address does not carry over to the cases that need
    // the fixture's document.
    UpdateCheckSettings settings = settings_;
    if (!c.url.empty()) settings.automatic_url = settings.manual_url = c.url;
    RecordingClient automatic, manual;
    EXPECT_FALSE(CheckForUpdates(settings, UpdateCheckMode::kAutomatic, automatic)) << c.name;
    EXPECT_TRUE(automatic.messages.empty() && automatic.offers.empty()) << c.name;
    // All cases share one registry, so from the second round on this also shows that the manual
    // check of the round before left no snooze.
    EXPECT_FALSE(OptionsValue("UpdateSnoozeUntil_set").has_value()) << c.name;
    EXPECT_FALSE(CheckForUpdates(settings, UpdateCheckMode::kManual, manual)) << c.name;
    EXPECT_EQ(manual.messages, std::vector<std::string>{unavailable}) << c.name;
  }
}

TEST_F(UpdateCheckTest, OfflineStopsOnlyTheAutomaticCheck) {
  Answer(Offer("2.0.0.0", "false"));
  ASSERT_TRUE(platform::net::SetWorkOffline(true).ok());
  EXPECT_FALSE(CheckForUpdates(settings_, UpdateCheckMode::kAutomatic, client_));
  // An offer was ready to be served, so the empty list shows that the check gave up before it
  // reached the network.
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_FALSE(OptionsValue("UpdateSnoozeUntil_set").has_value());
  EXPECT_TRUE(CheckForUpdates(settings_, UpdateCheckMode::kManual, client_));
  EXPECT_EQ(client_.offers.size(), 1u);
  ASSERT_TRUE(platform::net::SetWorkOffline(false).ok());
}

// The file that can be fetched comes first and the failing one second. Code that replaced each
// file as it arrived would already have overwritten settings.xml by the time the status 500 came
// in.
TEST_F(UpdateCheckTest, BrandBatchReplacesTheFilesAndStoresItsStampOnlyWhenAllArrived) {
  const std::string folder = sandbox_.DataDir() + "/";
  testing_support::WriteFile(folder + "settings.xml", "old settings");
  testing_support::WriteFile(folder + "mainmenu.xml", "old menu");
  BrandFileBatch batch{"1.2.3.4",
                       "2026020100",
                       {{server_.Url("/brand/settings.xml"), folder + "settings.xml"},
                        {server_.Url("/status/500"), folder + "mainmenu.xml"}}};
  EXPECT_FALSE(ApplyBrandFileBatch(batch, folder));
  EXPECT_EQ(testing_support::ReadFile(folder + "settings.xml"), "old settings");
  EXPECT_EQ(testing_support::ReadFile(folder + "mainmenu.xml"), "old menu");
  EXPECT_FALSE(OptionsValue("LastUpdateCheckTimestamp").has_value());

  // The same batch with only the failing address exchanged: the earlier failure must not stand in
  // the way of a later attempt.
  batch.entries[1].url = server_.Url("/brand/mainmenu.xml");
  EXPECT_TRUE(ApplyBrandFileBatch(batch, folder));
  EXPECT_EQ(testing_support::ReadFile(folder + "settings.xml"), "<settings/>");
  EXPECT_EQ(testing_support::ReadFile(folder + "mainmenu.xml"), "<mainmenu/>");
  EXPECT_EQ(OptionsValue("LastUpdateCheckTimestamp"), "2026020100");
}

// Applied without the queue, a batch meets the worker's checks: XML that is not well-formed, or
// a target that is one of the toolbar's own files, leaves every file as it was.
TEST_F(UpdateCheckTest, BrandBatchWritesOnlyWellFormedBrandFiles) {
  const std::string folder = sandbox_.DataDir() + "/";
  // The first case pairs broken content with a permitted target; the other three pair well-formed
  // content with a target that is not a brand file. Each therefore fails for a single reason.
  struct Case {
    const char* url;
    const char* target;
  } cases[] = {{"/brand/broken.xml", "mainmenu.xml"},
               {"/brand/mainmenu.xml", "feedlist.xml"},
               {"/brand/mainmenu.xml", "downloadQueue.xml"},
               {"/brand/mainmenu.xml", "0123456789ABCDEF0123456789ABCDEF01234567"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + " -> " + c.target);
    // Both files are written anew in each round, so a file changed by one case cannot hide or
    // cause a failure in the next. The valid settings.xml again goes first and must stay
    // untouched.
    testing_support::WriteFile(folder + "settings.xml", "old settings");
    testing_support::WriteFile(folder + c.target, "old");
    BrandFileBatch batch{"1.2.3.4",
                         "2026020100",
                         {{server_.Url("/brand/settings.xml"), folder + "settings.xml"},
                          {server_.Url(c.url), folder + c.target}}};
    EXPECT_FALSE(ApplyBrandFileBatch(batch, folder));
    EXPECT_EQ(testing_support::ReadFile(folder + "settings.xml"), "old settings");
    EXPECT_EQ(testing_support::ReadFile(folder + c.target), "old");
    EXPECT_FALSE(OptionsValue("LastUpdateCheckTimestamp").has_value());
  }
}

TEST_F(UpdateCheckTest, BrandBatchGoesIntoTheDownloadQueueOnce) {
  // Queueing and opening the queue take no folder, so this test uses the process's own one instead
  // of the fixture's settings. File names are appended directly, so the text has to end with a
  // separator.
  const std::string folder = UserDataFolder().value_or("");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(platform::fs::CreateFolders(folder).ok());
  const BrandFileBatch batch{"1.2.3.4",
                             "2026020100",
                             {{"http://a/settings.xml", folder + "settings.xml"},
                              {"http://a/mainmenu.xml", folder + "mainmenu.xml"}}};
  // Queueing a batch that is already waiting also answers true; the size of one below shows that
  // it was not added again.
  ASSERT_TRUE(QueueBrandFileBatch(batch));
  // A second check announcing the same files finds them queued.
  ASSERT_TRUE(QueueBrandFileBatch(batch));

  auto queue = OpenUserDownloadQueue();
  ASSERT_NE(queue, nullptr);
  CFileDownloadBatchList queued;
  ASSERT_EQ(queue->ReadAll(queued), QueueStatus::kOk);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].ToolbarVersion, "1.2.3.4");
  EXPECT_EQ(queued[0].LastUpdateCheck, "2026020100");
  ASSERT_EQ(queued[0].Entries.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const CFileDownloadEntry& entry = queued[0].Entries[i];
    EXPECT_EQ(entry.Url, batch.entries[i].url);
    // The download goes to a name derived from the address, beside the brand files, and
    // CopyToFilename holds the final target. That keeps the old brand file in place while the
    // batch is still being fetched.
    EXPECT_EQ(entry.Filename, folder + CacheFileName(batch.entries[i].url));
    EXPECT_FALSE(entry.RequireValidXmlFeed);
    EXPECT_EQ(entry.CopyToFilename, batch.entries[i].copy_to);
  }
}

}  // namespace
