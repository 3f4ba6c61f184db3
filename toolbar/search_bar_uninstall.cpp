// Commands whose work lives in other parts of the toolbar: the uninstaller and the history.

#include "config/brand_configuration.h"
#include "config/options.h"
#include "install/uninstall_command.h"
#include "search/search_history.h"
#include "search/toolbar_placeholders.h"
#include "toolbar/search_bar.h"

void CSearchBar::Uninstall() {
  const platform::com::ComPtr<platform::browser::WebBrowser> browser = host_.Browser();
  UninstallCommandContext context;
  context.owner = handle_;
  context.browser = browser.get();
  // Filled now: the uninstall deletes the options that the placeholders come from.
  context.uninstall_complete_url =
      FillPlaceholders(brand_->settings().uninstallcompleteurl, options_->Snapshot());
  RunUninstallCommand(context);
}

void CSearchBar::ClearSearchHistory() {
  ::ClearSearchHistory(fields(), [this] { RefreshSearchState(); });
}
