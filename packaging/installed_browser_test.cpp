// The product as a person installs and removes it: installed below a prefix by the install rules,
// the toolbar registered with the installed registration program, the installed browser showing
// it, a search, and the toolbar's own Uninstall command taking it away again.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/demo_service/demo_service.h"
#include "config/data_folders.h"
#include "ostrin/installed_toolbar.h"
#include "platform/com/guid.h"
#include "platform/com/registration.h"
#include "platform/registry/registry.h"
#include "platform/shell/process.h"
#include "resources/ostrin/strings.h"
#include "testing/child_process.h"
#include "testing/e2e/browser_session.h"
#include "testing/sandbox.h"

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;

const char* kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TrevantToolbar";

std::string BandClassKey() {
  return std::string("CLSID\\{") +
         resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid) + "}";
}

bool BandRegistered() {
  return reg::Key::Open(reg::Hive::kClassesRoot, BandClassKey(), reg::Access::kQueryValue).ok();
}

std::string StoredUninstallString() {
  auto key = reg::Key::Open(reg::Hive::kLocalMachine, kUninstallKey, reg::Access::kQueryValue);
  return key ? key->ReadString("UninstallString").value_or("") : "";
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  return testing_support::ChildProcess::StartProgram(program, args).Wait(120000);
}

// Installing writes install_manifest.txt into the build folder; this puts it back as it was.
class KeepInstallManifest {
 public:
  KeepInstallManifest() : had_(fs::exists(path_)) {
    if (had_) saved_ = testing_support::ReadFile(path_);
  }
  ~KeepInstallManifest() {
    if (had_) {
      testing_support::WriteFile(path_, saved_);
    } else {
      fs::remove(path_);
    }
  }
  KeepInstallManifest(const KeepInstallManifest&) = delete;
  KeepInstallManifest& operator=(const KeepInstallManifest&) = delete;

 private:
  const std::string path_ = std::string(OSTRIN_BUILD_DIR) + "/install_manifest.txt";
  bool had_;
  std::string saved_;
};

// Waits up to ten seconds for a file that another process writes to hold a line.
std::string WaitForText(const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    if (fs::exists(path)) {
      const std::string text = testing_support::ReadFile(path);
      if (text.find('\n') != std::string::npos) return text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

// The uninstall entry runs as written, with the build's registration program that registered a
// module laid out beside its data files.
TEST(InstalledProduct, TheStoredUninstallCommandRunsAsWritten) {
  testing_support::Sandbox sandbox;
  const std::string module = LayOutInstallFolder(sandbox);
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  const std::string command = StoredUninstallString();
  EXPECT_EQ(command,
            "\"" + fs::canonical(OSTRIN_REGSVR_PROGRAM).string() + "\" /u /s \"" + module + "\"");
  ASSERT_TRUE(BandRegistered());
  const std::string common = CommonDataFolder().value_or("?");
  ASSERT_TRUE(fs::exists(common + "settings.xml"));

  auto process = platform::shell::Process::StartCommandLine(command);
  ASSERT_TRUE(process.ok()) << process.code();
  EXPECT_EQ(process->Wait().value_or(-1), 0);
  EXPECT_FALSE(BandRegistered());
  EXPECT_EQ(StoredUninstallString(), "");
  EXPECT_FALSE(fs::exists(common));
}

TEST(InstalledProduct, InstalledBelowAPrefixItSearchesAndUninstallsItselfFromTheToolbar) {
  testing_support::Sandbox sandbox;
  const std::string prefix = sandbox.Path("prefix");
  {
    KeepInstallManifest manifest;
    ASSERT_EQ(RunProgram(OSTRIN_CMAKE_COMMAND, {"--install", OSTRIN_BUILD_DIR, "--prefix", prefix}),
              0);
  }
  const std::string bin = prefix + "/" OSTRIN_INSTALL_BINDIR;
  const std::string module = prefix + "/" OSTRIN_INSTALL_MODULEDIR "/Ostrin.so";
  const std::string brand = prefix + "/" OSTRIN_INSTALL_BRANDDIR;

  demo_service::DemoServiceOptions service_options;
  service_options.port = 0;
  auto service = demo_service::DemoService::Create(service_options);
  ASSERT_TRUE(service.ok());
  PointBrandAt(brand, (*service)->port());
  const std::string home = "http://127.0.0.1:" + std::to_string((*service)->port()) + "/";

  ASSERT_EQ(RunProgram(bin + "/ostrin-regsvr", {"/s", module}), 0);
  EXPECT_EQ(StoredUninstallString(), "\"" + bin + "/ostrin-regsvr\" /u /s \"" + module + "\"");
  EXPECT_TRUE(fs::exists(brand + "/settings.xml")) << "registration copies, never moves";
  ASSERT_TRUE(MarkSetUpDone());
  // The browser the toolbar restarts after the uninstall only writes down its address.
  const std::string restarted = sandbox.Path("restarted.txt");
  const std::string recorder = sandbox.Path("recorder");
  testing_support::WriteFile(recorder, "#!/bin/sh\necho \"$1\" > '" + restarted + "'\n");
  fs::permissions(recorder, fs::perms::owner_all);
  testing_support::WriteFile(sandbox.MachineDir() + "/platform.conf",
                             "browser_program=" + recorder + "\n");
  const std::string common = CommonDataFolder().value_or("?");
  const std::string user = UserDataFolder().value_or("?");
  {
    testing_support::BrowserSession browser({bin + "/ostrin-browser", home});
    ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
    const auto bands = browser.Send("bands");
    ASSERT_TRUE(bands) << browser.last_error();
    EXPECT_NE(bands->find(" shown "), std::string::npos) << *bands;
    EXPECT_TRUE(fs::exists(user + "settings.xml"));

    const auto field = browser.Send("widget SearchField13000");
    ASSERT_TRUE(field) << browser.last_error();
    ASSERT_TRUE(browser.Send("click " + *field)) << browser.last_error();
    ASSERT_TRUE(browser.Send("type glass frogs")) << browser.last_error();
    ASSERT_TRUE(browser.Send("key Return")) << browser.last_error();
    ASSERT_TRUE(browser.Send("wait-url q=glass+frogs 15000", 20000)) << browser.last_error();
    ASSERT_TRUE(browser.WaitForTitle("glass frogs - Trevant search")) << browser.last_error();
    bool word_button = false;  // made once the result page's address is read back
    for (int attempt = 0; attempt < 50 && !word_button; ++attempt) {
      word_button = browser.Send("toolbar-button frogs").has_value();
      if (!word_button) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(word_button) << "a word button for the search";

    const auto logo = browser.Send("toolbar-button Trevant");
    ASSERT_TRUE(logo) << browser.last_error();
    ASSERT_TRUE(browser.Send("press " + *logo)) << browser.last_error();
    ASSERT_TRUE(browser.Send("menu Toolbar")) << browser.last_error();
    // The submenu opens a moment after its item is clicked.
    bool picked = false;
    for (int attempt = 0; attempt < 50 && !picked; ++attempt) {
      picked = browser.Send("menu Uninstall").has_value();
      if (!picked) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(picked) << browser.last_error();
    ASSERT_TRUE(browser.Send("wait-modal 15000", 20000)) << browser.last_error();
    ASSERT_TRUE(browser.Send("modal-click Yes")) << browser.last_error();
    // The uninstaller has run; the toolbar offers to restart the browser.
    ASSERT_TRUE(browser.Send("wait-modal 60000", 65000)) << browser.last_error();
    ASSERT_TRUE(browser.Send("modal-click Yes")) << browser.last_error();
    EXPECT_EQ(browser.WaitForExit(30000), 0) << "the browser quits for the restart";
  }
  const std::string address = WaitForText(restarted);
  EXPECT_NE(address.find("/uninstall-complete?tid="), std::string::npos) << address;
  EXPECT_EQ(address.find('%'), std::string::npos) << "placeholders filled: " << address;
  EXPECT_FALSE(BandRegistered());
  EXPECT_EQ(StoredUninstallString(), "");
  EXPECT_FALSE(fs::exists(common)) << common;
  EXPECT_FALSE(fs::exists(user)) << user;
  EXPECT_TRUE(fs::exists(module)) << "the installed files stay";
  EXPECT_TRUE(fs::exists(brand + "/settings.xml"));

  // After the restart the browser has no band any more.
  testing_support::BrowserSession again({bin + "/ostrin-browser", home});
  ASSERT_TRUE(again.Send("wait-ready 20000", 25000)) << again.last_error();
  EXPECT_EQ(again.Send("bands").value_or("?"), "");
  EXPECT_FALSE(again.Send("toolbar-button Trevant"));
  EXPECT_EQ(again.Quit(), 0);
}

// With the brand's service not running, the toolbar's pages say so instead of an error page.
TEST(InstalledProduct, APageOfTheBrandsServiceThatIsNotRunningSaysSo) {
  testing_support::Sandbox sandbox;
  const std::string module = LayOutInstallFolder(sandbox);
  int free_port = 0;
  {
    // A port nothing listens on: the service that would answer there is not running.
    demo_service::DemoServiceOptions options;
    options.port = 0;
    auto service = demo_service::DemoService::Create(options);
    ASSERT_TRUE(service.ok());
    free_port = (*service)->port();
    (*service)->Stop();
  }
  PointBrandAt(sandbox.Path("install"), free_port);
  ASSERT_EQ(Regsvr({"/s", module}), 0);
  ASSERT_TRUE(MarkSetUpDone());
  const std::string home = "http://127.0.0.1:" + std::to_string(free_port) + "/";

  testing_support::BrowserSession browser({OSTRIN_BROWSER_PROGRAM, "about:blank"});
  ASSERT_TRUE(browser.Send("wait-ready 20000", 25000)) << browser.last_error();
  const auto logo = browser.Send("toolbar-button Trevant");
  ASSERT_TRUE(logo) << browser.last_error();
  ASSERT_TRUE(browser.Send("press " + *logo)) << browser.last_error();
  ASSERT_TRUE(browser.Send("menu Trevant home")) << browser.last_error();
  ASSERT_TRUE(browser.WaitForTitle("Trevant service not running")) << browser.last_error();
  const auto url = browser.Send("url");
  ASSERT_TRUE(url) << browser.last_error();
  EXPECT_NE(url->find("servicedown.htm?url="), std::string::npos) << *url;
  EXPECT_TRUE(browser.Send("element address")) << "the page names the address asked for";
  EXPECT_TRUE(browser.Screenshot("ostrin_service_down"));
  EXPECT_EQ(browser.Quit(), 0);
}

}  // namespace
