#include "install/uninstall_command.h"

#include "install/debug_log.h"
#include "install/module_lifetime.h"
#include "install/uninstaller.h"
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

// Asks with string `id`, its %s filled with the toolbar's display name, which is also the caption.
int Ask(const UninstallCommandContext& context, unsigned id, MessageBoxButtons buttons,
        MessageBoxIcon icon, int default_button) {
  using resources::ostrin::ResourceString;
  const std::string name = ResourceString(resources::ostrin::kIdsToolbarName);
  std::string text = ResourceString(id);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
  platform::ui::MessageBoxRequest request;
  request.owner = context.owner;
  request.text = text;
  request.caption = name;
  request.buttons = buttons;
  request.icon = icon;
  request.default_button = default_button;
  return platform::ui::ShowMessageBox(request);
}

void FinishAfterUninstall(const UninstallCommandContext& context) {
  if (context.browser != nullptr)
    (void)context.browser->ShowBrowserBar(BandClsid(), platform::browser::BarVisibility::kHide);
  const int restart =
      Ask(context, kIdsRestartBrowser, MessageBoxButtons::kYesNo, MessageBoxIcon::kQuestion, 0);
  if (restart != platform::ui::kIdYes) return;
  (void)platform::shell::OpenInPlatformBrowser(context.uninstall_complete_url);
  if (context.browser != nullptr) (void)context.browser->Quit();
}

}  // namespace

void RunUninstallCommand(const UninstallCommandContext& context) {
  CDebugLog log("tbuninstall.log", context.log_folder);
  // No is the default: Enter alone must not remove the toolbar.
  const int confirmed =
      Ask(context, kIdsConfirmUninstall, MessageBoxButtons::kYesNo, MessageBoxIcon::kQuestion, 1);
  if (confirmed != platform::ui::kIdYes) return;
  if (RunUninstaller(log)) {
    FinishAfterUninstall(context);
  } else {
    Ask(context, kIdsUninstallFailed, MessageBoxButtons::kOk, MessageBoxIcon::kWarning, 0);
  }
}
