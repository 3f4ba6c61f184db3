/*
 * Decides whether a content button gets a hosted page and which address that page has. The address
 * comes from the first source that applies: the offline page, the local page, then the button's
 * own URL.
 */
#include "feeds/content/content_page.h"

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/queued_cache_file.h"
#include "platform/fs/file_system.h"

bool HostsContentControl(const ContentButton& button, const Options& options) {
  if (button.style != ButtonStyle::kBrowser) return false;
  if (!options.IsButtonShown(button.id, button.shown)) return false;
  if (button.feature == "MyNewsTicker") return !options.TickerAsButtonOnly;
  if (button.feature == "WeatherButton") return !options.MyZip.empty();
  if (button.feature == "HoroscopesButton") {
    // Zero stands for a month or day not chosen.
    return options.MyBirthMonth != 0 && options.MyBirthDay != 0;
  }
  return true;
}

std::string FileAddress(const std::string& path) {
  return "file://" + path;
}

std::string ContentPageAddress(const ContentButton& button, const BrandConfiguration& brand,
                               const Options& options, NetworkState network,
                               const DownloadContext& context) {
  // Offline without such a page falls through to the choices below.
  if (network == NetworkState::kOffline && !button.offline.empty()) {
    return FileAddress(button.offline);
  }
  if (button.cachelocal) {
    // Called even when the page exists, because this call queues content that is not cached yet.
    const std::string cache = QueuedCacheFile(button.buttoncontenturl, FeedCheck::kNone, context);
    const std::string page = UserDataPath(brand, button.cachefilename);
    if (!platform::fs::Exists(page)) {
      // Runs before the address is returned, so the control has a page to open.
      PublishContentFile(brand, options, button.buttoncontenturl, cache);
    }
    return FileAddress(page);
  }
  // Without a fill function the URL is used as configured, placeholders included.
  return context.fill_placeholders ? context.fill_placeholders(button.buttoncontenturl)
                                   : button.buttoncontenturl;
}
