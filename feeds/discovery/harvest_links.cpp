/*
 * Turns a page's A elements into a short list of absolute web addresses. HarvestLinks reads the
 * document's address once, then takes each href through Trim and AbsoluteLink before any filter
 * sees it, so scope, duplicates and exclusions are judged on the resolved form. The text helpers
 * fold and test ASCII characters only, so the locale plays no part.
 */
#include "feeds/discovery/harvest_links.h"

#include <algorithm>

#include "platform/browser/html_element.h"

namespace com = platform::com;

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// A colon marks a scheme only when everything before it could belong to a scheme name: "mailto:x"
// is absolute, while "a/b:c" stays relative because of its slash.
bool HasScheme(std::string_view link) {
  const auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  return std::all_of(link.begin(), link.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
  });
}

}  // namespace

std::string AbsoluteLink(std::string_view base, std::string_view link) {
  std::string_view target = link.substr(0, link.find('#'));
  if (link.empty() || HasScheme(target)) return std::string(target);
  const auto scheme_end = base.find("://");
  if (scheme_end == std::string_view::npos) return {};
  const auto host_end = base.find_first_of("/?#", scheme_end + 3);
  const std::string_view origin = base.substr(0, host_end);
  if (target.starts_with("//"))
    return std::string(base.substr(0, scheme_end + 1)) + std::string(target);
  if (target.starts_with("/")) return std::string(origin) + std::string(target);
  std::string_view path =
      host_end == std::string_view::npos ? std::string_view("/") : base.substr(host_end);
  path = path.substr(0, path.find_first_of("?#"));
  if (target.starts_with("?")) return std::string(origin) + std::string(path) + std::string(target);
  const auto slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? "/" : path.substr(0, slash + 1);
  return std::string(origin) + std::string(folder) + std::string(target);
}

std::vector<std::string> HarvestLinks(platform::browser::HtmlDocument& document, LinkScope scope,
                                      const std::vector<std::string>& excluded) {
  std::vector<std::string> candidates;
  std::string base;
  std::vector<com::ComPtr<platform::browser::HtmlElement>> all;
  if (com::Failed(document.GetURL(&base)) || com::Failed(document.GetAll(&all))) return {};
  for (const auto& element : all) {
    std::string tag;
    std::string href;
    if (!element || com::Failed(element->GetTagName(&tag)) || tag != "A") continue;
    if (element->GetAttribute("href", &href) != com::S_OK) continue;
    const std::string address = AbsoluteLink(base, Trim(href));
    if (address.empty() || !IsWebAddress(address)) continue;
    // The search covers the resolved address, so a page under "/rss/" makes its plain relative
    // links feed-like too.
    if (scope == LinkScope::kFeedLike && Lower(address).find("rss") == std::string::npos) continue;
    const auto known = [&](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), address) != list.end();
    };
    if (known(candidates) || known(excluded)) continue;
    candidates.push_back(address);
    // Equality is enough, as the list grows by at most one per element; skipped links do not use
    // up the cap.
    if (candidates.size() == kMaxCandidateLinks) break;
  }
  return candidates;
}
