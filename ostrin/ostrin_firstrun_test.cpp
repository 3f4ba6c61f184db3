// First-run setup as a person meets it in the real browser: a fresh install asks for the personal
// data and the browser settings, the browser is restarted on the completion page, and the home
// page chosen in the dialog is where the next browser starts.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "config/options.h"
#include "ostrin/installed_toolbar.h"
#include "platform/registry/registry.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"
#include "testing/sandbox.h"
#include "testing/wait.h"

namespace {

using testing_support::WaitForFile;

namespace reg = platform::registry;
namespace fs = std::filesystem;

std::string Page(const std::string& title) {
  return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

// The platform browser that the setup starts anew is a stand-in that notes its arguments, so
// that the test knows the address without a second browser to tidy up.
std::string InstallRestartRecorder(const testing_support::Sandbox& sandbox) {
  const std::string record = sandbox.Path("restarted-with.txt");
  const std::string program = sandbox.Path("restart-recorder.sh");
  testing_support::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record +
                                          ".part\"\nmv \"" + record + ".part\" \"" + record +
                                          "\"\n");
  EXPECT_EQ(chmod(program.c_str(), 0755), 0);
  testing_support::WriteFile(sandbox.MachineDir() + "/platform.conf",
                             "browser_program=" + program + "\n");
  return record;
}

std::string StoredOption(const char* name) {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  return key ? key->ReadString(name).value_or("") : "";
}

TEST(OstrinFirstRun, FreshInstallAsksRestartsOnTheCompletionPageAndSetsTheHomePage) {
  testing_support::Sandbox sandbox;
  testing_support::HttpServer server;
  for (const char* path : {"/welcome", "/home", "/install-complete"}) {
    server.Route(path, [path](const testing_support::HttpRequest&) {
      return testing_support::HttpResponse::Text(200, Page(path + 1), "text/html");
    });
  }
  ASSERT_TRUE(server.Start());
  const std::string module = LayOutInstallFolder(sandbox);
  PointBrandAt(sandbox.Path("install"), server.port());
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  const std::string record = InstallRestartRecorder(sandbox);

  {
    testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, server.Url("/welcome")});
    ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
    EXPECT_EQ(browser.Send("modal").value_or(""), "Trevant Toolbar Customization");
    EXPECT_TRUE(browser.Screenshot("ostrin_firstrun_prefs"));
    ASSERT_TRUE(browser.Send("type 02139")) << browser.last_error();
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();

    ASSERT_TRUE(browser.Send("wait-modal 20000", 25000)) << browser.last_error();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string title;
    while ((title = browser.Send("modal").value_or("")) != "Trevant Toolbar Browser Settings" &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(title, "Trevant Toolbar Browser Settings");
    // The home page box comes first and has the focus; it starts unticked.
    ASSERT_TRUE(browser.Send("key space")) << browser.last_error();
    EXPECT_TRUE(browser.Screenshot("ostrin_firstrun_browser_settings"));
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
    EXPECT_EQ(browser.WaitForExit(30000), 0) << "the old browser ends itself";
  }

  ASSERT_TRUE(WaitForFile(record, std::chrono::seconds(20)));
  const std::string tid = StoredOption("tid");
  EXPECT_EQ(tid.size(), 38u);
  EXPECT_EQ(testing_support::ReadFile(record), server.Url("/install-complete?tid=" + tid) + "\n");
  EXPECT_EQ(StoredOption("MyZip"), "02139");
  EXPECT_FALSE(reg::ReadBoolSetting(OptionsKeyPath("Options"), "RunInitialSetup",
                                    reg::BoolLookup::kUserThenMachine, true));
  bool install_reported = false;
  for (const auto& request : server.Requests()) {
    if (request.path == "/log/install" && request.QueryValue("tid") == tid) install_reported = true;
  }
  EXPECT_TRUE(install_reported);

  // The next browser, started without an address, opens the home page that setup set.
  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, ""});
  ASSERT_TRUE(browser.WaitForTitle("home", 25000)) << browser.last_error();
  EXPECT_EQ(browser.Send("url").value_or(""), server.Url("/home"));
  EXPECT_EQ(browser.Send("modal").value_or(""), "none");
  const auto shot = browser.Screenshot("ostrin_firstrun_home_page");
  EXPECT_TRUE(shot) << browser.last_error();
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
