#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Fetching one document into the place it is kept.

enum class FeedCheck { kNone, kRequireFeed };

// What a download needs from the layers above it. Copied freely; the functions are called in the
// downloading thread.
struct DownloadContext {
  // Fills the toolbar placeholders of an address before it is fetched (FillPlaceholders of the
  // host). Empty: the address is fetched as it is.
  std::function<std::string(std::string_view url)> fill_placeholders;
  // Puts fresh content in place after a successful download (the content buttons' page
  // transforms), and a stand-in where a cache file could not be fetched. Empty:
  // PlaceFeedNotAvailable(path) only.
  std::function<void(const std::string& url, const std::string& path)> publish;
  // Documents larger than this are refused.
  std::size_t max_bytes = 16u << 20;
  long connect_timeout_ms = 15000;
  long total_timeout_ms = 60000;
};

// ok: the document is now at the target path. drop: trying again is useless (bad address,
// unknown scheme, unresolved host, not HTTP, any status of 400 or more, larger than max_bytes,
// not a feed where one was required, the target's folder takes no file). A failure without drop
// (cannot connect, time-out, dropped connection, too many redirects, a failed write) is worth
// another try.
struct DownloadOutcome {
  bool ok = false;
  bool drop = false;
  friend bool operator==(const DownloadOutcome&, const DownloadOutcome&) = default;
};

// Fetches `url` (placeholders filled; only http and https) with the agent name "Nexaro Toolbar"
// and no cache into a temporary file beside `filename`, checks it parses as an RSS, RDF or Atom
// feed when `check` asks so, and renames it over `filename` (a read-only target is made writable
// first), so `filename` holds either the old document or the whole new one. On success runs
// context.publish(url, filename). A failure leaves `filename` as it was. Blocks the calling
// thread for at most the context's time-outs; any thread.
DownloadOutcome DownloadFile(const std::string& url, const std::string& filename, FeedCheck check,
                             const DownloadContext& context = {});
