#include "feeds/discovery/feed_probe.h"

#include <vector>

#include "feeds/discovery/harvest_links.h"
#include "platform/net/fetch.h"
#include "platform/xml/document.h"

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kTotalTimeoutMs = 20000;
constexpr std::int32_t kDefaultTimeToLive = 60;

std::int32_t TimeToLiveFor(FeedWay way, std::int32_t ttl) {
  switch (way) {
    case FeedWay::kPageShown:
      return ttl >= 1 ? ttl : kDefaultTimeToLive;
    case FeedWay::kTyped:
      return ttl > 0 ? ttl : kDefaultTimeToLive;
    case FeedWay::kPageSearch:
      return ttl > 60 ? ttl : kDefaultTimeToLive;
  }
  return kDefaultTimeToLive;
}

}  // namespace

FeedLoader DefaultFeedLoader() {
  return [](const std::string& address, CFeedChannel* channel) {
    // ParseFeedFile also reads local files; an address from a page or a person must not.
    if (!IsWebAddress(address)) return false;
    platform::xml::AddressFetcher fetcher =
        [](const std::string& url) -> platform::Result<platform::xml::FetchedBody> {
      platform::net::FetchOptions options;
      options.connect_timeout_ms = kConnectTimeoutMs;
      options.total_timeout_ms = kTotalTimeoutMs;
      options.max_bytes = kMaxFeedDocumentBytes;
      auto response = platform::net::Fetch(url, options);
      if (!response.ok()) return response.status();
      return platform::xml::FetchedBody{response->status, std::move(response->body)};
    };
    std::vector<CFeedHeadline> headlines;
    return ParseFeedFile(address, channel, &headlines, std::move(fetcher));
  };
}

std::optional<CFeedListEntry> ProbeFeed(const std::string& address, FeedWay way,
                                        const FeedLoader& load) {
  CFeedChannel channel;
  if (!load || !load(address, &channel)) return std::nullopt;
  CFeedListEntry entry;
  entry.Url = address;
  entry.Name = channel.Title;
  entry.TimeToLive = TimeToLiveFor(way, channel.TimeToLive);
  entry.Disabled = false;
  return entry;
}
