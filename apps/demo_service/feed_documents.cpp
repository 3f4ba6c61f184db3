/*
 * Builds news feeds as XML text from a feed's table row, a time and a base address; no story is
 * stored. FeedDocument turns the time into a whole minute number, makes one Item for that minute
 * and each of the four before it, and hands the list to the writer for the feed's format.
 * Headline, link and timestamp all follow from topic and minute number, so feeds and story pages
 * agree without sharing mutable state.
 */
#include "apps/demo_service/feed_documents.h"

#include <array>
#include <cctype>
#include <ctime>
#include <vector>

#include "apps/demo_service/query_text.h"

namespace demo_service {
namespace {

// Must stay at least 1, because Atom reads items.front(). Up to 6, the size of kHeadlines, no
// headline text repeats within one feed.
constexpr int kItemsPerFeed = 5;

// Titles and topics go into the XML as they stand, so they must hold no markup characters.
// FindFeed returns pointers into this table, which last as long as the program.
constexpr std::array kFeeds = {
    FeedInfo{"/feeds/world.rss", "Trevant World News", "world", FeedFormat::kRss},
    FeedInfo{"/feeds/technology.rss", "Trevant Technology", "technology", FeedFormat::kRss},
    FeedInfo{"/feeds/sports.atom", "Trevant Sports", "sports", FeedFormat::kAtom},
    FeedInfo{"/feeds/science.rdf", "Trevant Science", "science", FeedFormat::kRdf},
    FeedInfo{"/feeds/weather.atom", "Trevant Weather Desk", "weather", FeedFormat::kAtom},
};

// Made-up headlines; a feed cycles through its list one item per minute.
constexpr std::array<std::string_view, 6> kHeadlines = {
    "Harbour bridge reopens after spring repairs",
    "Night trains return to the northern line",
    "Community library passes a million loans",
    "Local orchestra announces free summer concerts",
    "Volunteers plant four thousand trees in a weekend",
    "City council votes on a new cycle network",
};

// gmtime_r fills the caller's own struct, whereas gmtime shares one static buffer that requests on
// different threads would overwrite.
std::tm UtcParts(std::chrono::system_clock::time_point time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return parts;
}

// "16:05 UTC"
std::string HourMinute(std::chrono::system_clock::time_point time) {
  std::tm parts = UtcParts(time);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%H:%M UTC", &parts));
}

std::chrono::system_clock::time_point MinuteStart(long long minute) {
  return std::chrono::system_clock::time_point(std::chrono::minutes(minute));
}

// Drops the seconds: 16:05:42 and 16:05:00 give the same number, and MinuteStart turns it back
// into 16:05:00.
long long MinuteNumber(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::minutes>(time.time_since_epoch()).count();
}

struct Item {
  std::string title;
  std::string link;
  std::string description;
  std::chrono::system_clock::time_point time;
};

Item MakeItem(const FeedInfo& feed, long long minute, std::string_view base_url) {
  Item item;
  item.title = StoryHeadline(feed.topic, minute);
  item.link =
      std::string(base_url) + "news/" + std::string(feed.topic) + "/" + std::to_string(minute);
  // The bare ampersand is plain text here; the three writers escape it, so escaping it here as
  // well would show up doubled in readers.
  item.description = "The " + std::string(feed.topic) + " desk's story of " +
                     HourMinute(MinuteStart(minute)) + " & what comes next.";
  item.time = MinuteStart(minute);
  return item;
}

// The link doubles as guid: it holds topic and minute number, so an item keeps its identity while
// newer ones push it down the list.
std::string RssItem(const Item& item) {
  return "  <item>\n    <title>" + EscapeHtml(item.title) + "</title>\n    <link>" +
         EscapeHtml(item.link) + "</link>\n    <guid>" + EscapeHtml(item.link) +
         "</guid>\n    <description>" + EscapeHtml(item.description) +
         "</description>\n    <pubDate>" + Rfc822Time(item.time) + "</pubDate>\n  </item>\n";
}

std::string RdfItem(const Item& item) {
  return "<item rdf:about=\"" + EscapeHtml(item.link) + "\">\n  <title>" + EscapeHtml(item.title) +
         "</title>\n  <link>" + EscapeHtml(item.link) + "</link>\n  <description>" +
         EscapeHtml(item.description) + "</description>\n  <dc:date>" + Rfc3339Time(item.time) +
         "</dc:date>\n</item>\n";
}

std::string AtomEntry(const Item& item) {
  return "  <entry>\n    <title>" + EscapeHtml(item.title) + "</title>\n    <link href=\"" +
         EscapeHtml(item.link) + "\"/>\n    <id>" + EscapeHtml(item.link) + "</id>\n    <updated>" +
         Rfc3339Time(item.time) + "</updated>\n    <summary>" + EscapeHtml(item.description) +
         "</summary>\n  </entry>\n";
}

std::string Rss(const FeedInfo& feed, const std::vector<Item>& items, std::string_view site) {
  // A ttl of 1 tells readers they may keep the feed for one minute, the interval at which its
  // newest item changes.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n  <title>" +
      std::string(feed.title) + "</title>\n  <link>" + std::string(site) +
      "</link>\n  <description>Headlines of the " + std::string(feed.topic) +
      " desk</description>\n  <ttl>1</ttl>\n";
  for (const Item& item : items) xml += RssItem(item);
  return xml + "</channel>\n</rss>\n";
}

std::string Rdf(const FeedInfo& feed, const std::vector<Item>& items, std::string_view site) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"\n"
      "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns=\"http://purl.org/rss/1.0/\">\n"
      "<channel rdf:about=\"" +
      std::string(site) + "\">\n  <title>" + std::string(feed.title) + "</title>\n  <link>" +
      std::string(site) + "</link>\n  <description>Headlines of the " + std::string(feed.topic) +
      " desk</description>\n  <items><rdf:Seq>\n";
  // RSS 1.0 puts items beside the channel, not in it, so the list is walked twice: first for the
  // ordered references within the channel, then for the items themselves after it closes.
  for (const Item& item : items) xml += "    <rdf:li rdf:resource=\"" + item.link + "\"/>\n";
  xml += "  </rdf:Seq></items>\n</channel>\n";
  for (const Item& item : items) xml += RdfItem(item);
  return xml + "</rdf:RDF>\n";
}

std::string Atom(const FeedInfo& feed, const std::vector<Item>& items, std::string_view site) {
  // The list is newest first, so the front item's time serves as the feed's update time. The site
  // ends in a slash, so the id takes the path without its leading one.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
      "  <title>" +
      std::string(feed.title) + "</title>\n  <link href=\"" + std::string(site) + "\"/>\n  <id>" +
      std::string(site) + std::string(feed.path.substr(1)) + "</id>\n  <updated>" +
      Rfc3339Time(items.front().time) + "</updated>\n  <author><name>The " +
      std::string(feed.topic) + " desk</name></author>\n";
  for (const Item& item : items) xml += AtomEntry(item);
  return xml + "</feed>\n";
}

}  // namespace

std::span<const FeedInfo> Feeds() {
  return kFeeds;
}

const FeedInfo* FindFeed(std::string_view path) {
  for (const FeedInfo& feed : kFeeds) {
    if (feed.path == path) return &feed;
  }
  return nullptr;
}

std::string_view ContentTypeOf(FeedFormat format) {
  switch (format) {
    case FeedFormat::kRss:
      return "application/rss+xml";
    case FeedFormat::kRdf:
      return "application/rdf+xml";
    case FeedFormat::kAtom:
      return "application/atom+xml";
  }
  return "application/xml";
}

std::string StoryHeadline(std::string_view topic, long long minute) {
  // The unsigned cast keeps the index within 0 to 5 for negative minutes too. Minute number
  // 29965925 falls at 16:05 UTC, and 29965925 % 6 is 5, which picks the last headline.
  std::string_view headline = kHeadlines[static_cast<std::size_t>(minute) % kHeadlines.size()];
  std::string name(topic);
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name + ": " + std::string(headline) + " (" + HourMinute(MinuteStart(minute)) + ")";
}

std::string FeedDocument(const FeedInfo& feed, std::chrono::system_clock::time_point now,
                         std::string_view base_url) {
  long long newest = MinuteNumber(now);
  std::vector<Item> items;
  // For a newest minute of 100 the items are 100, 99, 98, 97 and 96, the newest-first order that
  // Atom relies on.
  for (int i = 0; i < kItemsPerFeed; ++i) items.push_back(MakeItem(feed, newest - i, base_url));
  switch (feed.format) {
    case FeedFormat::kRss:
      return Rss(feed, items, base_url);
    case FeedFormat::kRdf:
      return Rdf(feed, items, base_url);
    case FeedFormat::kAtom:
      return Atom(feed, items, base_url);
  }
  return {};
}

std::string Rfc822Time(std::chrono::system_clock::time_point time) {
  std::tm parts = UtcParts(time);
  char text[64];
  // %a and %b follow the C locale, whose default gives the English names this format requires. The
  // fixed GMT holds because UtcParts yields UTC.
  return std::string(text, std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts));
}

std::string Rfc3339Time(std::chrono::system_clock::time_point time) {
  std::tm parts = UtcParts(time);
  char text[64];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts));
}

}  // namespace demo_service
