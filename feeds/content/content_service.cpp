/*
 * Reduces a brand's content buttons to two lists without duplicates, web origins and local
 * folders, each in the order first met. An empty string is the helpers' sign for nothing to add,
 * so unusable addresses drop out without a separate check.
 */
#include "feeds/content/content_service.h"

#include <algorithm>

#include "config/brand_configuration.h"
#include "platform/net/url_parts.h"

namespace {

void AddOnce(std::vector<std::string>& list, std::string item) {
  if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) {
    list.push_back(std::move(item));
  }
}

// Changes ASCII letters only, whatever the locale, so Example.com and example.com give one origin.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return text;
}

std::string OriginOf(const std::string& address) {
  auto parts = platform::net::SplitUrl(address);
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty()) {
    return {};
  }
  return parts->scheme + "://" + Lower(parts->host) + ":" + std::to_string(parts->port);
}

}  // namespace

std::vector<std::string> ContentServiceOrigins(const BrandConfiguration& brand) {
  std::vector<std::string> origins;
  for (const ContentButton& button : brand.content_buttons()) {
    AddOnce(origins, OriginOf(button.buttoncontenturl));
  }
  return origins;
}

std::vector<std::string> ContentPageFolders(const BrandConfiguration& brand) {
  std::vector<std::string> folders;
  AddOnce(folders, brand.user_data_folder());
  for (const ContentButton& button : brand.content_buttons()) {
    const std::size_t slash = button.offline.rfind('/');
    // Keeps the slash: "pages/a.htm" gives "pages/", and a name without one adds nothing.
    if (slash != std::string::npos) AddOnce(folders, button.offline.substr(0, slash + 1));
  }
  return folders;
}
