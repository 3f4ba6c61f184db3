/*
 * Carries an uninstall from the first question to the last box. RunUninstallCommand asks, runs the
 * uninstaller and then looks in the registry itself, because a good exit code does not prove that
 * the band's class is gone. The outcome picks one of two endings: FinishAfterUninstall, which
 * shows one or two more boxes, or a single warning with the reason as its detail.
 */
#include "install/uninstall_command.h"

#include "install/debug_log.h"
#include "install/module_lifetime.h"
#include "install/uninstaller.h"
#include "platform/base/paths.h"
#include "platform/com/registration.h"
#include "platform/registry/registry.h"
#include "platform/shell/browser_launch.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"

namespace {

using platform::ui::MessageBoxButtons;
using platform::ui::MessageBoxIcon;

constexpr unsigned kIdsRestartBrowser = 123;
constexpr unsigned kIdsUninstallFailed = 124;
constexpr unsigned kIdsConfirmUninstall = 125;
constexpr unsigned kIdsMachineRegistrationStayed = 190;
constexpr unsigned kIdsPackageFilesStay = 191;
constexpr unsigned kIdsRemoveThePackage = 192;

// Fills every %s in `text` with `value`. The search resumes behind the inserted value, so a value
// that itself holds %s is not filled again and the loop ends: "a %s b %s" with "x%s" is replaced
// at 2, searched again from 5 and replaced at 8.
std::string FillAll(std::string text, const std::string& value) {
  for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + value.size()))
    text.replace(at, 2, value);
  return text;
}

// Asks with string `id`, its %s filled with the toolbar's display name, which is also the caption;
// `detail` (when not empty) follows as a paragraph of its own.
int Ask(const UninstallCommandContext& context, unsigned id, MessageBoxButtons buttons,
        MessageBoxIcon icon, int default_button, const std::string& detail = "") {
  using resources::ostrin::ResourceString;
  const std::string name = ResourceString(resources::ostrin::kIdsToolbarName);
  std::string text = ResourceString(id);
  // Fills the first %s and no later one. `detail` is added afterwards, so a %s inside it stays as
  // it is.
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  if (!detail.empty()) text += "\n\n" + detail;
  platform::ui::MessageBoxRequest request;
  request.owner = context.owner;
  request.text = text;
  request.caption = name;
  request.buttons = buttons;
  request.icon = icon;
  request.default_button = default_button;
  return platform::ui::ShowMessageBox(request);
}

// The uninstaller can end well without having removed anything of the machine's: a user who may
// not write the machine store is refused quietly.
bool BandStillRegistered() {
  // Asks for query access alone, so a user without write rights can still see the key. A key that
  // cannot be opened for whatever reason counts as not registered.
  return platform::registry::Key::Open(platform::registry::Hive::kClassesRoot,
                                       platform::com::ClassKeyPath(BandClsid()),
                                       platform::registry::Access::kQueryValue)
      .ok();
}

void FinishAfterUninstall(const UninstallCommandContext& context) {
  if (context.browser != nullptr)
    (void)context.browser->ShowBrowserBar(BandClsid(), platform::browser::BarVisibility::kHide);
  // An empty setting means that no package is named, and the box is left out.
  if (const std::string package = platform::PlatformSetting("package", ""); !package.empty()) {
    platform::ui::MessageBoxRequest request;
    request.owner = context.owner;
    request.text = FillAll(resources::ostrin::ResourceString(kIdsPackageFilesStay), package);
    request.caption = resources::ostrin::ResourceString(resources::ostrin::kIdsToolbarName);
    request.icon = MessageBoxIcon::kInformation;
    (void)platform::ui::ShowMessageBox(request);
  }
  const int restart =
      Ask(context, kIdsRestartBrowser, MessageBoxButtons::kYesNo, MessageBoxIcon::kQuestion, 0);
  // Closing the box without a Yes keeps the browser running. On Yes the page is opened before the
  // old browser is told to quit.
  if (restart != platform::ui::kIdYes) return;
  (void)platform::shell::OpenInPlatformBrowser(context.uninstall_complete_url);
  if (context.browser != nullptr) (void)context.browser->Quit();
}

}  // namespace

void RunUninstallCommand(const UninstallCommandContext& context) {
  // Opened before the question, so a refused uninstall also leaves a log with its start and end
  // lines.
  CDebugLog log("tbuninstall.log", context.log_folder);
  // No is the default: Enter alone must not remove the toolbar.
  const int confirmed =
      Ask(context, kIdsConfirmUninstall, MessageBoxButtons::kYesNo, MessageBoxIcon::kQuestion, 1);
  if (confirmed != platform::ui::kIdYes) return;
  std::string failure;
  bool uninstalled = RunUninstaller(log, &failure);
  if (uninstalled && BandStillRegistered()) {
    log.Log("The band is still registered in %s",
            platform::registry::StoreFile(platform::registry::Hive::kLocalMachine).c_str());
    // RunUninstaller sets `failure` when it returns false, so after a success the string is still
    // empty and is filled here.
    failure = FillAll(resources::ostrin::ResourceString(kIdsMachineRegistrationStayed),
                      resources::ostrin::ResourceString(resources::ostrin::kIdsToolbarName));
    if (const std::string package = platform::PlatformSetting("package", ""); !package.empty())
      failure += "\n\n" + FillAll(resources::ostrin::ResourceString(kIdsRemoveThePackage), package);
    // Sends control to the warning below, so the band is not hidden and no restart is offered.
    uninstalled = false;
  }
  if (uninstalled) {
    FinishAfterUninstall(context);
  } else {
    Ask(context, kIdsUninstallFailed, MessageBoxButtons::kOk, MessageBoxIcon::kWarning, 0, failure);
  }
}
