#pragma once

#include <optional>
#include <string>

#include "apps/demo_service/service_clock.h"
#include "testing/http_server/http_server.h"

namespace demo_service {

enum class Descriptions { kShown, kHidden };

// The feeds and the pages made of them, by path:
//   /feeds/<name>        each feed of Feeds(), with its own content type
//   /feeds               a page that links every feed for discovery (<link rel="alternate">)
//   /feeds/about         what feeds are
//   /news                the headlines of every feed; /news/<topic>/<minute> one story
//   /mycontent           the headlines page the news button opens; hidedescr=true leaves the
//                        descriptions out
// Threads: Answer may run on several threads at once.
class FeedPages {
 public:
  explicit FeedPages(Clock clock) : clock_(std::move(clock)) {}

  // Nothing when the path is none of the above. `base_url` is the service's own address
  // ("http://127.0.0.1:8631/"), which the feeds' links use.
  std::optional<testing_support::HttpResponse> Answer(const testing_support::HttpRequest& request,
                                                      const std::string& base_url) const;

 private:
  testing_support::HttpResponse DiscoveryPage(const std::string& base_url) const;
  testing_support::HttpResponse HeadlinesPage(const std::string& title, Descriptions descriptions,
                                              const std::string& base_url) const;
  std::optional<testing_support::HttpResponse> StoryPage(const std::string& path) const;

  Clock clock_;
};

}  // namespace demo_service
