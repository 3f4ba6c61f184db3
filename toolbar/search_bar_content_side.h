#pragma once

#include <map>

#include "feeds/content/expired_feeds_check_thread.h"
#include "feeds/content/explorer_ctrl.h"
#include "feeds/download/download_file.h"
#include "feeds/ticker/ticker_cycle.h"
#include "feeds/ticker/ticker_menu.h"
#include "platform/com/com_ptr.h"
#include "toolbar/search_bar.h"

// What one toolbar window keeps for its content buttons and its ticker: the hosted controls by
// button command, the window's freshness checks, the feed cycle with its named objects, and the
// ticker menu as last built (its identifiers are what a menu choice comes back with).
class CSearchBar::ContentSide {
 public:
  explicit ContentSide(CSearchBar& bar) : bar_(bar) {}

  // Placeholders filled from the window's options; fresh content published with its brand.
  DownloadContext Downloads() const;
  // Rebuilds ticker_menu from the feed list and saves a changed selection.
  void RebuildTickerMenu();
  // Makes `url` the ticker's feed in every window.
  void SelectTickerFeed(const std::string& url);
  void SetTickerWidth();
  void RestartCycleTimer();
  // The page-command wrapper of a control's own local pages.
  CExplorerCtrl::PageWrapperFactory PageCommandsFor(const ContentButton& button) const;
  const ContentButton* Ticker() const;
  std::string TickerPagePath() const;

  std::map<int, platform::com::ComPtr<CExplorerCtrl>> controls;
  bool controls_held = false;
  bool release_due = false;  // the settle timer runs
  ExpiredFeedsCheckRequests expired_checks;
  CTickerCycle cycle;
  TickerMenu ticker_menu;

 private:
  CSearchBar& bar_;
};
