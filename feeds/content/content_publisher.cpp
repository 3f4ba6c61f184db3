/*
 * Turns one cached download into the local pages that show it. The cache file is put in place
 * first because each page is made from it; then the ticker and the content buttons are matched by
 * URL. Results of single pages are ignored, so one failure does not hold up the others.
 */
#include "feeds/content/content_publisher.h"

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/content/transform_xml_file.h"
#include "feeds/download/cache_file.h"
#include "platform/fs/file_system.h"

namespace fs = platform::fs;

namespace {

// A brand page named by a style sheet or copied as it came. The cache holds the document of
// `url`, which relative links in it are read against.
void MakePage(const BrandConfiguration& brand, const ContentButton& button, const std::string& url,
              const std::string& cache_path) {
  const std::string page = UserDataPath(brand, button.cachefilename);
  // A button without a cache file name has no page to make.
  if (page.empty()) return;
  if (!button.cachexslt.empty()) {
    (void)TransformXmlFile(
        cache_path, page, UserDataPath(brand, button.cachexslt),
        [&](const std::string& path) { return path == cache_path ? url : std::string(); });
    // Leaves even when the transform failed: the raw document is not copied in its place.
    return;
  }
  if (auto attributes = fs::GetAttributes(page); attributes.ok() && attributes->read_only) {
    (void)fs::SetReadOnly(page, false);
  }
  (void)fs::CopyFile(cache_path, page);
}

}  // namespace

std::string UserDataPath(const BrandConfiguration& brand, const std::string& file_name) {
  return file_name.empty() ? std::string() : brand.user_data_folder() + file_name;
}

void PublishContentFile(const BrandConfiguration& brand, const Options& options,
                        const std::string& url, const std::string& cache_path) {
  (void)PlaceFeedNotAvailable(cache_path);
  const ContentButton* ticker = brand.FindContentButton("MyNewsTicker");
  // The ticker is matched by the feed the user selected, not by its own buttoncontenturl.
  if (ticker != nullptr && url == options.TickerSelectedFeedUrl) {
    MakePage(brand, *ticker, url, cache_path);
  }
  // Several buttons may share one URL, so the loop does not stop at the first match.
  for (const ContentButton& button : brand.content_buttons()) {
    if (button.cachelocal && button.buttoncontenturl == url)
      MakePage(brand, button, url, cache_path);
  }
}

void PublishContentFile(const std::string& url, const std::string& cache_path) {
  // One snapshot serves the whole run, so a change of options meanwhile does not affect it.
  PublishContentFile(ProcessBrandConfiguration(), ProcessOptions().Snapshot(), url, cache_path);
}
