/*
 * Puts a built toolbar into a test sandbox and brings it to the state of an ordinary start.
 * InstallForOrdinaryStart lays out the folder, points the brand files at the test's port,
 * registers the module and marks the first-run setup as done, stopping at a registration or
 * marking that fails. ClickSearchField then works on a running browser session.
 */
#include "ostrin/installed_toolbar.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "testing/child_process.h"

namespace fs = std::filesystem;
namespace reg = platform::registry;

// Copies the brand files and the built module into one folder and returns the module's path, which
// registration needs. Existing files are overwritten, so a second call in the same sandbox
// refreshes them.
std::string LayOutInstallFolder(const testing_support::Sandbox& sandbox) {
  const std::string folder = sandbox.Path("install");
  fs::create_directories(folder);
  fs::copy(testing_support::SourceDir() + "/brand/trevant", folder,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string module = folder + "/" + fs::path(OSTRIN_MODULE).filename().string();
  fs::copy_file(OSTRIN_MODULE, module, fs::copy_options::overwrite_existing);
  return module;
}

void PointBrandAt(const std::string& folder, int port) {
  const std::string plain_from = "http://127.0.0.1:8631";
  const std::string plain_to = "http://127.0.0.1:" + std::to_string(port);
  // The same host and port with backslashes before the dots, as a regular expression spells them.
  // The plain search would miss this form.
  const std::string escaped_from = "127\\.0\\.0\\.1:8631";
  const std::string escaped_to = "127\\.0\\.0\\.1:" + std::to_string(port);
  for (const char* name : {"settings.xml", "mainmenu.xml", "searchengines.xml"}) {
    const std::string path = folder + "/" + name;
    std::string text = testing_support::ReadFile(path);
    for (const auto& [from, to] : {std::pair{plain_from, plain_to}, {escaped_from, escaped_to}}) {
      for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
      }
    }
    testing_support::WriteFile(path, text);
  }
}

// Returns the program's exit code, where 0 means success. The wait is bounded, so a hung
// registration does not block the test forever.
int Regsvr(const std::vector<std::string>& args) {
  return testing_support::ChildProcess::StartProgram(OSTRIN_REGSVR_PROGRAM, args).Wait(60000);
}

bool MarkSetUpDone() {
  auto options =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
  // The && keeps `options` from being used when the key could not be created.
  return options.ok() && options->WriteBool("RunInitialSetup", false).ok();
}

::testing::AssertionResult InstallForOrdinaryStart(const testing_support::Sandbox& sandbox,
                                                   int port) {
  // Comes first because PointBrandAt edits the copies in the install folder, not the source brand.
  const std::string module = LayOutInstallFolder(sandbox);
  PointBrandAt(sandbox.Path("install"), port);
  if (const int code = Regsvr({"/s", module}); code != 0) {
    return ::testing::AssertionFailure() << "registration exited with " << code;
  }
  if (!MarkSetUpDone()) return ::testing::AssertionFailure() << "cannot mark setup done";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickSearchField(testing_support::BrowserSession& browser) {
  const auto field = browser.Send("widget SearchField13000");
  if (!field || !browser.Send("click " + *field)) {
    return ::testing::AssertionFailure() << "no search field to click: " << browser.last_error();
  }
  // The click takes effect some time after the command returns, so the focus is polled: 40 tries
  // with 50 ms between them, about two seconds.
  for (int tries = 0; tries < 40; ++tries) {
    const auto focus = browser.Send("focus");
    // rfind with position 0 tests whether the reply starts with "band"; text after that does not
    // matter.
    if (focus && focus->rfind("band", 0) == 0) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ::testing::AssertionFailure()
         << "the field did not take the keyboard: " << browser.Send("focus").value_or("?");
}
