/*
 * Builds the address the ticker control opens, from the scroll options, the selected feed and the
 * brand's images, and gives the button's width. TickerPageAddress first sees that the page exists,
 * then appends the query, whose delay comes from TickerScrollDelay.
 */
#include "feeds/ticker/ticker_page.h"

#include "config/brand_configuration.h"
#include "config/options.h"
#include "feeds/content/content_page.h"
#include "feeds/content/content_publisher.h"
#include "feeds/content/queued_cache_file.h"
#include "platform/fs/file_system.h"

namespace {

constexpr unsigned kHorizontal = 1;
constexpr unsigned kVertical = 2;

}  // namespace

int TickerScrollDelay(unsigned speed, unsigned direction) {
  // Rows are slow, medium and fast; columns are horizontal and vertical. Speed 2 with direction 2
  // reads kDelays[1][1], which is 200.
  static constexpr int kDelays[3][2] = {{60, 350}, {40, 200}, {15, 80}};
  // Keeps both table indexes in range, since the options may hold other numbers.
  if (speed < 1 || speed > 3 || direction < kHorizontal || direction > kVertical) return 0;
  return kDelays[speed - 1][direction - 1];
}

std::string TickerPageQuery(const Options& options, std::string_view image) {
  if (!options.TickerScrollingEnabled) return "stop=true";
  std::string query =
      "scrolldelay=" +
      std::to_string(TickerScrollDelay(options.TickerSpeed, options.TickerScrollDirection)) + "&";
  // Any other direction adds neither part, so the query then reads "scrolldelay=0&".
  if (options.TickerScrollDirection == kHorizontal) query += "scrolldir=hor";
  if (options.TickerScrollDirection == kVertical) query += "scrolldir=vert";
  if (!image.empty()) query += "&image=" + std::string(image);
  return query;
}

std::string TickerPageAddress(const BrandConfiguration& brand, const Options& options,
                              const DownloadContext& context) {
  const ContentButton* ticker = brand.FindContentButton("MyNewsTicker");
  const std::string page = ticker != nullptr ? UserDataPath(brand, ticker->cachefilename) : "";
  const std::string& selected = options.TickerSelectedFeedUrl;
  // Asked for even when the page already exists, so a feed not cached yet is queued in either
  // case.
  const std::string cache = QueuedCacheFile(selected, FeedCheck::kRequireFeed, context);
  if (!page.empty() && !platform::fs::Exists(page)) {
    PublishContentFile(brand, options, selected, cache);
  }
  const auto& images = brand.brand_feed_images();
  const auto image = images.find(selected);
  return FileAddress(page) + "?" +
         TickerPageQuery(options, image != images.end() ? image->second : std::string());
}

int TickerWidth(const Options& options) {
  if (!options.TickerScrollingEnabled) return 70;
  switch (options.TickerSize) {
    case 1:
      return 150;
    case 3:
      return 400;
    default:
      return 250;
  }
}
