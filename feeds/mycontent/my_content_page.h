#pragma once

#include <functional>
#include <string>
#include <string_view>

// The files of the My Content page, all in the user data folder.
inline constexpr const char* kMyContentIndexFileName = "mycontent.xml";
inline constexpr const char* kMyContentPageFileName = "mycontent.html";
inline constexpr const char* kMyContentStyleSheetFileName = "mycontent.xslt";
inline constexpr const char* kFeedListFileName = "feedlist.xml";

// What a rebuild reads and writes, and the two services it leans on. The toolbar passes
// DefaultMyContentSources(); tests give a sandbox folder and their own cache.
struct MyContentSources {
  // The user data folder, ending with '/'.
  std::string data_folder;
  // The cache file path of a feed address. "" leaves the feed out.
  std::function<std::string(const std::string& url)> cache_file;
  // Transforms the index with the style sheet into the page, each feed document readied against
  // the address `feed_address_of` gives for its path (TransformXmlFile); false leaves the old
  // page.
  std::function<bool(const std::string& xml_path, const std::string& html_path,
                     const std::string& style_sheet_path,
                     const std::function<std::string(const std::string& path)>& feed_address_of)>
      transform;
};

// The user data folder with the cache and transform of the download and content services. A feed
// without a cache file gets the brand's stand-in at once and is queued for the download worker
// (QueuedCacheFile), never fetched by the rebuild itself. data_folder is "" when the user data
// folder cannot be resolved.
MyContentSources DefaultMyContentSources();

// Writes mycontent.xml from the enabled feeds of feedlist.xml (a list that does not load gives
// an index without feeds) and transforms it into mycontent.html with mycontent.xslt. Answers the
// page's path whether or not the transform worked (a failed one leaves the previous page, or
// none). Blocks only as long as `sources` does (DefaultMyContentSources: file work only); any
// thread.
std::string RebuildMyContent(const MyContentSources& sources);

// The address the browser opens for the page at `html_path`: "file://" and the path (bytes that
// an address cannot carry are percent-encoded), with "?hidedescr=true" when descriptions are
// not shown.
std::string MyContentPageAddress(std::string_view html_path, bool show_descriptions);

// True when `address` looks like the My Content page: a file address of a mycontent.html
// anywhere in it (case-sensitive). This is the loose test that decides whether the page is
// reshown; commands from a page are only taken from IsOwnMyContentPage.
bool IsMyContentShowing(std::string_view address);

// True when `address` is exactly the file address of the page at `html_path` (what
// MyContentPageAddress makes), with any query or fragment. Web pages and other files that
// happen to be named mycontent.html are refused.
bool IsOwnMyContentPage(std::string_view address, std::string_view html_path);
