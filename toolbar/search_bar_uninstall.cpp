// Commands whose work lives in other parts of the toolbar: the uninstaller and the history.

#include "host/brand_configuration.h"
#include "install/uninstall_command.h"
#include "search/search_history.h"
#include "toolbar/search_bar.h"

void CSearchBar::Uninstall() {
  const platform::com::ComPtr<platform::browser::WebBrowser> browser = host_.Browser();
  UninstallCommandContext context;
  context.owner = handle_;
  context.browser = browser.get();
  context.uninstall_complete_url = brand_->settings().uninstallcompleteurl;
  RunUninstallCommand(context);
}

void CSearchBar::ClearSearchHistory() {
  ::ClearSearchHistory(fields(), [this] { RefreshSearchState(); });
}
