#include "ostrin/band_hooks.h"

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/webengine_content_browser.h"
#include "feeds/discovery/toolbar_discovery.h"
#include "feeds/download/toolbar_download_worker.h"
#include "feeds/list/brand_feed_merge.h"
#include "feeds/mycontent/my_content_page.h"
#include "feeds/ticker/ticker_cycle.h"
#include "install/first_run/first_time_setup.h"
#include "install/uninstaller.h"
#include "toolbar/search_bar.h"
#include "update/toolbar_update_check.h"

namespace {

// The band's first-run hook: the setup with the process's brand configuration and options, the
// band's log ping, the uninstaller of the uninstall entry and the production restart, logging
// beside the module.
std::optional<platform::com::HRESULT> RunBandFirstTimeSetup(
    CIEToolbar& band, platform::com::Unknown& site, platform::browser::WebBrowser* browser) {
  FirstTimeSetupContext context;
  context.brand = &ProcessBrandConfiguration();
  context.options = &ProcessOptions();
  context.send_log_ping = [&band](const std::string& url) { band.SendLogPing(url); };
  context.restart_browser = RestartPlatformBrowser;
  context.run_uninstaller = [](CDebugLog& log) { (void)RunUninstaller(log); };
  return RunFirstTimeSetup(&site, browser, context);
}

}  // namespace

CIEToolbar::Hooks OstrinBandHooks() {
  // Before the band's start-up reads the brand configuration, which hands its feeds over.
  InstallFeedListBrandMerge();
  InstallWebEngineContentControls();
  CTickerCycle::MarkProcessStart();
  CIEToolbar::Hooks hooks;
  hooks.first_run = RunBandFirstTimeSetup;
  hooks.start_update_check = [](platform::ui::WindowHandle toolbar) {
    (void)StartAutomaticUpdateCheck(toolbar);
  };
  hooks.start_download_worker = [](platform::ui::WindowHandle toolbar) {
    StartToolbarDownloadWorker(
        toolbar,
        [](const std::string& url, const std::string& path) { PublishContentFile(url, path); },
        [toolbar] {
          (void)RebuildMyContent(DefaultMyContentSources());
          // Every window that shows the page, in any process of the user, shows it again.
          platform::ui::PostMessage(toolbar, {WM_BROADCAST_NOTICE, WM_MY_CONTENT_REBUILT, 0});
        });
  };
  hooks.offer_page_feed = [](CIEToolbar& band, platform::browser::HtmlDocument& document) {
    if (band.search_bar() == nullptr) return;
    const platform::ui::WindowHandle toolbar = band.search_bar()->handle();
    OfferPageFeed(document,
                  ToolbarDiscoveryContext(
                      toolbar, ProcessOptions(), ProcessBrandConfiguration().settings().feedinfourl,
                      [toolbar] {
                        platform::ui::PostMessage(
                            toolbar, {WM_BROADCAST_NOTICE, WM_APPLY_CONTENT_SETTINGS, 0});
                      },
                      [&band](const std::string& url) { band.NavigateBrowser(url, false); }));
  };
  return hooks;
}
