/*
 * Turns the enabled feeds of the feed list into an index file and then into the page, and
 * recognises that page by its address. RebuildMyContent gathers a cache path and an address per
 * feed, writes the index and starts the transform, which asks back for the address of each path.
 * FileAddress and PercentDecoded undo each other: one makes the page's address, the other takes it
 * apart for IsOwnMyContentPage. No state is carried from one rebuild to the next.
 */
#include "feeds/mycontent/my_content_page.h"

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <vector>

#include "feeds/list/feed_list.h"
#include "feeds/mycontent/my_content_index.h"
#include "platform/fs/file_system.h"

namespace {

// The cache file of each enabled feed in the list's order, with the feed's address.
struct CachedFeed {
  std::string path;
  std::string url;
};

std::vector<CachedFeed> EnabledCachedFeeds(const MyContentSources& sources) {
  std::vector<CachedFeed> feeds;
  auto list = CFeedList::Create(sources.data_folder + kFeedListFileName);
  if (!list.ok()) return feeds;
  if ((*list)->Load() != FeedListLoad::kSuccess) return feeds;
  for (const CFeedListEntry& entry : (*list)->entries()) {
    // An empty std::function throws when called, so without cache_file the feeds are skipped
    // instead. Disabled feeds are dropped before their cache file is asked for.
    if (entry.Disabled || !sources.cache_file) continue;
    std::string path = sources.cache_file(entry.Url);
    if (!path.empty()) feeds.push_back({std::move(path), entry.Url});
  }
  return feeds;
}

bool IsAddressSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

std::string FileAddress(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char ch : path) {
    // A negative char would make c >> 4 a negative index into kHex. As unsigned, the byte 0xC3
    // gives the digits C and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (IsAddressSafe(c)) {
      address += ch;
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 0xF];
    }
  }
  return address;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// nullopt for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must be there: "%4" fails with 2 >= 2, while "%41" passes and becomes 4 * 16 + 1
    // = 65, the letter A.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

}  // namespace

std::string RebuildMyContent(const MyContentSources& sources) {
  const std::string xml_path = sources.data_folder + kMyContentIndexFileName;
  const std::string html_path = sources.data_folder + kMyContentPageFileName;
  // A page built from a list that failed to load shows no feeds rather than stale ones.
  const std::vector<CachedFeed> feeds = EnabledCachedFeeds(sources);
  std::vector<std::string> paths;
  std::map<std::string, std::string> address_of_path;
  for (const CachedFeed& feed : feeds) {
    paths.push_back(feed.path);
    // emplace keeps the first entry, so if two feeds share a cache file the earlier feed's address
    // counts.
    address_of_path.emplace(feed.path, feed.url);
  }
  const std::string index = MyContentIndexXml(paths);
  // The transform reads the index from disk, so it runs only once the index has been replaced. Its
  // lookup refers to the local address_of_path and must not be kept beyond the call.
  if (platform::fs::ReplaceFileAtomically(xml_path, index).ok() && sources.transform) {
    (void)sources.transform(xml_path, html_path, sources.data_folder + kMyContentStyleSheetFileName,
                            [&address_of_path](const std::string& path) {
                              const auto found = address_of_path.find(path);
                              return found != address_of_path.end() ? found->second : "";
                            });
  }
  return html_path;
}

std::string MyContentPageAddress(std::string_view html_path, bool show_descriptions) {
  std::string address = FileAddress(html_path);
  if (!show_descriptions) address += "?hidedescr=true";
  return address;
}

bool IsMyContentShowing(std::string_view address) {
  static const std::regex kPattern("file://.*/mycontent.html.*");
  return std::regex_search(address.begin(), address.end(), kPattern);
}

bool IsOwnMyContentPage(std::string_view address, std::string_view html_path) {
  // Compared as decoded paths: the page's address is made percent-encoded, while the engine
  // reports the address it shows with spaces and non-ASCII letters as they are.
  constexpr std::string_view kScheme = "file://";
  if (html_path.empty() || !address.starts_with(kScheme)) return false;
  const std::string_view rest = address.substr(kScheme.size());
  // The query and fragment are cut off before decoding, so an encoded %3F or %23 stays part of the
  // path.
  const std::optional<std::string> path = PercentDecoded(rest.substr(0, rest.find_first_of("?#")));
  return path && *path == html_path;
}
