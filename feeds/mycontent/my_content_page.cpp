#include "feeds/mycontent/my_content_page.h"

#include <memory>
#include <regex>
#include <vector>

#include "feeds/list/feed_list.h"
#include "feeds/mycontent/my_content_index.h"
#include "platform/fs/file_system.h"

namespace {

std::vector<std::string> EnabledCachePaths(const MyContentSources& sources) {
  std::vector<std::string> paths;
  auto list = CFeedList::Create(sources.data_folder + kFeedListFileName);
  if (!list.ok()) return paths;
  if ((*list)->Load() != FeedListLoad::kSuccess) return paths;
  for (const CFeedListEntry& entry : (*list)->entries()) {
    if (entry.Disabled || !sources.cache_file) continue;
    std::string path = sources.cache_file(entry.Url);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

bool IsAddressSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '-' || c == '_' || c == '.' || c == '~';
}

std::string FileAddress(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char ch : path) {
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

}  // namespace

std::string RebuildMyContent(const MyContentSources& sources) {
  const std::string xml_path = sources.data_folder + kMyContentIndexFileName;
  const std::string html_path = sources.data_folder + kMyContentPageFileName;
  // A page built from a list that failed to load shows no feeds rather than stale ones.
  const std::string index = MyContentIndexXml(EnabledCachePaths(sources));
  if (platform::fs::ReplaceFileAtomically(xml_path, index).ok() && sources.transform) {
    (void)sources.transform(xml_path, html_path,
                            sources.data_folder + kMyContentStyleSheetFileName);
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
  const std::string own = FileAddress(html_path);
  if (html_path.empty() || address.substr(0, own.size()) != own) return false;
  const std::string_view rest = address.substr(own.size());
  return rest.empty() || rest.front() == '?' || rest.front() == '#';
}
