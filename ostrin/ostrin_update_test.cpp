// The update check of the installed toolbar in the real browser: the first toolbar window asks
// the brand's update service, shows the required upgrade it offers, and "Update now" runs the
// installer the document vouched for; the announced brand file arrives through the download
// worker; the check's snooze keeps the next browser from asking again.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/fs/file_system.h"
#include "platform/registry/registry.h"
#include "resources/ostrin/strings.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "testing/wait.h"
#include "update/installer_run.h"

namespace {

using testing_support::WaitFor;

namespace reg = platform::registry;
using testing_support::HttpRequest;
using testing_support::HttpResponse;

const char* const kBrandFile = "<extra><name>announced by the update service</name></extra>";

std::string OptionsText(const std::string& name) {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  return key.ok() ? key->ReadString(name).value_or("") : "";
}

int UpdateRequests(const testing_support::HttpServer& server, std::string* last_query = nullptr) {
  int count = 0;
  for (const HttpRequest& request : server.Requests()) {
    if (request.path != "/update.xml") continue;
    ++count;
    if (last_query != nullptr) *last_query = request.query;
  }
  return count;
}

TEST(OstrinUpdate, RequiredUpgradeRunsTheVerifiedInstallerAndTheAnnouncedFileArrives) {
  testing_support::Sandbox sandbox;
  sandbox.UseOwnTempFolder();  // the installer stays where it ran from; the sandbox takes it away
  const std::string marker = sandbox.Path("installer-ran");
  const std::string installer = "#!/bin/sh\nprintf '%s' \"$0\" > '" + marker + ".part'\nmv '" +
                                marker + ".part' '" + marker + "'\n";
  testing_support::WriteFile(sandbox.Path("installer"), installer);
  const std::string digest = FileSha256(sandbox.Path("installer"));
  ASSERT_TRUE(IsSha256Text(digest));

  testing_support::HttpServer server;
  std::string document;
  server.Route("/update.xml", [&document](const HttpRequest&) {
    return HttpResponse::Text(200, document, "application/xml");
  });
  server.Route("/hotfix", [&installer](const HttpRequest&) {
    return HttpResponse::Text(200, installer, "application/octet-stream");
  });
  server.Route("/brand/extra.xml",
               [](const HttpRequest&) { return HttpResponse::Text(200, kBrandFile, "text/xml"); });
  // A feed list announced as a brand file, which would replace the user's own.
  server.Route("/brand/feedlist.xml", [](const HttpRequest&) {
    return HttpResponse::Text(
        200,
        "<FeedList><Entry><Url>http://replaced.example/</Url><Name>Replaced</Name>"
        "<TimeToLive>30</TimeToLive><Disabled>false</Disabled></Entry></FeedList>",
        "text/xml");
  });
  ASSERT_TRUE(server.Start());
  document = "<toolbarupdate><update version=\"9.0.0.0\" hotfix=\"true\" installurl=\"" +
             server.Url("/hotfix") + "\" moreinfourl=\"" + server.Url("/more") +
             "\" installsha256=\"" + digest +
             "\"/><toolbar-config-update lastupdated=\"2026122300\"><config-file>"
             "<filename>extra.xml</filename><downloadurl>" +
             server.Url("/brand/extra.xml") +
             "</downloadurl></config-file><config-file><filename>feedlist.xml</filename>"
             "<downloadurl>" +
             server.Url("/brand/feedlist.xml") +
             "</downloadurl></config-file></toolbar-config-update></toolbarupdate>";
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));
  auto folder = UserDataFolder();
  ASSERT_TRUE(folder.ok());

  {
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
    ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
    EXPECT_EQ(browser.Send("modal").value_or(""), "Trevant Toolbar");
    std::string query;
    EXPECT_EQ(UpdateRequests(server, &query), 1);
    EXPECT_EQ(query,
              std::string("version=") +
                  resources::ostrin::ResourceString(resources::ostrin::kIdsVersion) +
                  "&last=" + resources::ostrin::ResourceString(resources::ostrin::kIdsBuildStamp));
    // Enter presses the default button, "Update now".
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
    ASSERT_TRUE(WaitFor([&] { return platform::fs::IsFile(marker); }, std::chrono::seconds(20)));
    const std::string ran_as = testing_support::ReadFile(marker);
    EXPECT_EQ(ran_as.find("hotfix"), std::string::npos) << ran_as;
    EXPECT_NE(ran_as.find("/ubi"), std::string::npos) << ran_as;
    (void)platform::fs::DeleteFile(ran_as);

    ASSERT_TRUE(WaitFor([] { return OptionsText("LastUpdateCheckTimestamp") == "2026122300"; },
                        std::chrono::seconds(30)));
    EXPECT_EQ(testing_support::ReadFile(*folder + "extra.xml"), kBrandFile);
    // The user's feed list is no brand file: never fetched, never replaced.
    EXPECT_EQ(testing_support::ReadFile(*folder + "feedlist.xml").find("Replaced"),
              std::string::npos);
    for (const auto& request : server.Requests()) EXPECT_NE(request.path, "/brand/feedlist.xml");
    EXPECT_EQ(OptionsText("UpdateSnoozeUntil_duration"), "00000000040000");
    EXPECT_EQ(browser.Send("modal").value_or(""), "none");
    EXPECT_EQ(browser.Quit(), 0);
  }

  // The check that just ran snoozes the next ones: a new browser's toolbar does not ask.
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  EXPECT_EQ(UpdateRequests(server), 1);
  EXPECT_EQ(browser.Quit(), 0);
}

// An ordinary offer shows its more-information page inside the dialog; closing the dialog with
// Escape answers nothing, so only the check's own four-hour snooze is kept.
TEST(OstrinUpdate, OrdinaryOfferShowsItsPageInTheDialog) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  std::string document;
  server.Route("/update.xml", [&document](const HttpRequest&) {
    return HttpResponse::Text(200, document, "application/xml");
  });
  server.Route("/more", [](const HttpRequest&) {
    return HttpResponse::Text(200, "<html><body><h1>What is new</h1></body></html>", "text/html");
  });
  ASSERT_TRUE(server.Start());
  document = "<toolbarupdate><update version=\"9.0.0.0\" installurl=\"" + server.Url("/install") +
             "\" moreinfourl=\"" + server.Url("/more") + "\"/></toolbarupdate>";
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
  ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
  EXPECT_EQ(browser.Send("modal").value_or(""), "Trevant Toolbar");
  const auto page_asked = [&server] {
    for (const HttpRequest& request : server.Requests()) {
      if (request.path == "/more") return true;
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(page_asked, std::chrono::seconds(20)));
  ASSERT_TRUE(browser.Send("key Escape")) << browser.last_error();
  ASSERT_TRUE(WaitFor([&] { return browser.Send("modal").value_or("") == "none"; },
                      std::chrono::seconds(10)));
  ASSERT_TRUE(WaitFor([] { return !OptionsText("UpdateSnoozeUntil_duration").empty(); },
                      std::chrono::seconds(10)));
  EXPECT_EQ(OptionsText("UpdateSnoozeUntil_duration"), "00000000040000");
  for (const HttpRequest& request : server.Requests()) EXPECT_NE(request.path, "/install");
  EXPECT_EQ(browser.Quit(), 0);
}

// An automatic check still waiting for an update service that never answers does not hold up
// the browser's quitting: the module stops it on its way out instead of waiting for the network's
// time-out.
TEST(OstrinUpdate, QuittingDoesNotWaitForACheckThatGetsNoAnswer) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable signal;
    bool open = false;
    void Open() {
      {
        std::lock_guard lock(mutex);
        open = true;
      }
      signal.notify_all();
    }
  } gate;
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  server.Route("/update.xml", [&gate](const HttpRequest&) {
    std::unique_lock lock(gate.mutex);
    gate.signal.wait_for(lock, std::chrono::seconds(90), [&gate] { return gate.open; });
    return HttpResponse::Text(503, "too late\n");
  });
  // Opened before the server stops, which waits for its handlers.
  struct OpenAtEnd {
    Gate& gate;
    ~OpenAtEnd() { gate.Open(); }
  } open_at_end{gate};
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(InstallForOrdinaryStart(sandbox, server.port()));

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  ASSERT_TRUE(WaitFor([&] { return UpdateRequests(server) == 1; }, std::chrono::seconds(20)));
  // Well inside the minute the check would otherwise wait for its answer.
  EXPECT_EQ(browser.Quit(10000), 0);
}

}  // namespace
