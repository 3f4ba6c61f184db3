#pragma once

#include <string>

#include "platform/browser/web_browser.h"
#include "platform/ui/geometry.h"

// What the toolbar window's Uninstall command needs from its band.
struct UninstallCommandContext {
  platform::ui::WindowHandle owner = platform::ui::WindowHandle::kNone;  // owner of the boxes
  // The band's browser: told to hide the band and to quit after a restart. May be null.
  platform::browser::WebBrowser* browser = nullptr;
  std::string uninstall_complete_url;  // brand setting uninstallcompleteurl
  std::string log_folder;              // where tbuninstall.log goes ("": the module's folder)
};

// The Uninstall command: asks for confirmation, runs the uninstaller (RunUninstaller), and on
// success hides the band and offers to restart the browser on the brand's uninstall page; on
// failure warns that the toolbar may not be fully removed, saying what failed. An uninstaller
// that ends well but leaves the band registered (the machine store refused the user) counts as a
// failure. On a copy installed by a package (the platform setting "package" names it) success
// also tells how to remove the package's files, which the uninstall leaves. Every box is a modal
// message box captioned with string 4097. Runs on the toolbar window's thread and blocks it
// while the uninstaller runs.
void RunUninstallCommand(const UninstallCommandContext& context);
