/*
 * Answers requests for the feeds and the HTML pages around them, choosing by path. Answer tries
 * the feed table first, then the fixed paths, then the story prefix, and returns nothing for the
 * rest. The clock is read while answering and no page is stored, so the headlines move on with the
 * minute. Pages call the same StoryHeadline as the feeds, which keeps headlines and links in step.
 */
#include "apps/demo_service/feed_pages.h"

#include <charconv>

#include "apps/demo_service/feed_documents.h"
#include "apps/demo_service/page_layout.h"
#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

using testing_support::HttpRequest;
using testing_support::HttpResponse;

constexpr std::string_view kStoryPrefix = "/news/";

// Rounds exactly as MinuteNumber does for the feeds; a different rounding would make the pages
// link to other stories than the feeds.
long long MinuteOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::minutes>(time.time_since_epoch()).count();
}

std::string AlternateLinks(std::string_view base_url) {
  std::string links;
  for (const FeedInfo& feed : Feeds()) {
    // The base address ends in a slash, so the path gives up its leading one to avoid a double.
    links += "<link rel=\"alternate\" type=\"" + std::string(ContentTypeOf(feed.format)) +
             "\" title=\"" + std::string(feed.title) + "\" href=\"" + std::string(base_url) +
             std::string(feed.path.substr(1)) + "\">\n";
  }
  return links;
}

bool IsKnownTopic(std::string_view topic) {
  for (const FeedInfo& feed : Feeds()) {
    if (feed.topic == topic) return true;
  }
  return false;
}

}  // namespace

std::optional<HttpResponse> FeedPages::Answer(const HttpRequest& request,
                                              const std::string& base_url) const {
  if (const FeedInfo* feed = FindFeed(request.path)) {
    return TypedResponse(FeedDocument(*feed, clock_(), base_url), ContentTypeOf(feed->format));
  }
  if (request.path == "/feeds") return DiscoveryPage(base_url);
  if (request.path == "/feeds/about") {
    return HtmlResponse(HtmlPage(
        "About feeds",
        "<h1>About feeds</h1>\n<p>A feed is a list of headlines that a site keeps up to date. "
        "The toolbar fetches the feeds you follow in the background, scrolls their headlines "
        "in the ticker and puts them together on your My Content page.</p>\n"
        "<p><a href=\"/feeds\">Feeds to try</a></p>"));
  }
  if (request.path == "/news") return HeadlinesPage("Headlines", Descriptions::kShown, base_url);
  if (request.path == "/mycontent") {
    // Only the exact text true hides the descriptions; TRUE or 1 leaves them shown.
    bool hidden = request.QueryValue("hidedescr") == "true";
    return HeadlinesPage("My Content", hidden ? Descriptions::kHidden : Descriptions::kShown,
                         base_url);
  }
  if (request.path.starts_with(kStoryPrefix)) return StoryPage(request.path);
  return std::nullopt;
}

HttpResponse FeedPages::DiscoveryPage(const std::string& base_url) const {
  std::string body = "<h1>Feeds</h1>\n<ul>\n";
  for (const FeedInfo& feed : Feeds()) {
    body += "<li><a href=\"" + std::string(feed.path) + "\">" + std::string(feed.title) + "</a> (" +
            std::string(ContentTypeOf(feed.format)) + ")</li>\n";
  }
  body += "</ul>";
  return HtmlResponse(HtmlPage("Feeds", body, AlternateLinks(base_url)));
}

HttpResponse FeedPages::HeadlinesPage(const std::string& title, Descriptions descriptions,
                                      const std::string& base_url) const {
  // Read once before the loop, so every feed on the page starts from the same minute even if the
  // clock moves on meanwhile.
  long long minute = MinuteOf(clock_());
  std::string body = "<h1>" + title + "</h1>\n";
  for (const FeedInfo& feed : Feeds()) {
    body += "<h2>" + std::string(feed.title) + "</h2>\n<ul>\n";
    for (long long m = minute; m > minute - 3; --m) {
      body += "<li><a href=\"/news/" + std::string(feed.topic) + "/" + std::to_string(m) + "\">" +
              EscapeHtml(StoryHeadline(feed.topic, m)) + "</a>";
      if (descriptions == Descriptions::kShown) {
        body +=
            "<div class=\"descr\">The latest from the " + std::string(feed.topic) + " desk.</div>";
      }
      body += "</li>\n";
    }
    body += "</ul>\n";
  }
  return HtmlResponse(HtmlPage(title, body, AlternateLinks(base_url)));
}

std::optional<HttpResponse> FeedPages::StoryPage(const std::string& path) const {
  // Relies on Answer having checked the prefix, since substr cuts by length alone. For
  // /news/world/29965925 the rest is world/29965925, split at its first slash into topic and
  // number.
  std::string_view rest = std::string_view(path).substr(kStoryPrefix.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || !IsKnownTopic(rest.substr(0, slash))) return std::nullopt;
  std::string_view number = rest.substr(slash + 1);
  long long minute = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), minute);
  // from_chars stops at the first character it can't use, so comparing end rejects 12x and 12/3;
  // the error code covers an empty or overflowing number.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  std::string headline = StoryHeadline(rest.substr(0, slash), minute);
  return HtmlResponse(HtmlPage(
      headline, "<h1>" + EscapeHtml(headline) + "</h1>\n<p>The full story will follow here.</p>"));
}

}  // namespace demo_service
