#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>

namespace demo_service {

enum class FeedFormat { kRss, kRdf, kAtom };

struct FeedInfo {
  std::string_view path;  // where it is served: "/feeds/world.rss"
  std::string_view title;
  std::string_view topic;  // one word; also the story addresses' folder
  FeedFormat format;
};

// Every feed the service offers, the brand's own among them.
std::span<const FeedInfo> Feeds();
const FeedInfo* FindFeed(std::string_view path);

// "application/rss+xml", "application/rdf+xml" or "application/atom+xml".
std::string_view ContentTypeOf(FeedFormat format);

// The feed as it reads at `now`: five items, one per minute, newest first, so that the newest
// item changes every minute. Item links point at `base_url` ("http://127.0.0.1:8631/")
// followed by "news/<topic>/<minute number>".
std::string FeedDocument(const FeedInfo& feed, std::chrono::system_clock::time_point now,
                         std::string_view base_url);

// The headline of the story at that minute number of a topic (as the feeds list it).
std::string StoryHeadline(std::string_view topic, long long minute);

// "Tue, 22 Dec 2026 16:05:00 GMT" and "2026-12-22T16:05:00Z".
std::string Rfc822Time(std::chrono::system_clock::time_point time);
std::string Rfc3339Time(std::chrono::system_clock::time_point time);

}  // namespace demo_service
