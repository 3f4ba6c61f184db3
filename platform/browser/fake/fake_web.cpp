#include "platform/browser/fake/fake_web.h"

#include <fstream>
#include <sstream>

#include "platform/base/text.h"

namespace platform::browser::fake {
namespace {

std::string ContentTypeOfPath(std::string_view path) {
  if (EndsWithIgnoreCase(path, ".xml")) return "text/xml";
  if (EndsWithIgnoreCase(path, ".rss")) return "application/rss+xml";
  if (EndsWithIgnoreCase(path, ".atom")) return "application/atom+xml";
  if (EndsWithIgnoreCase(path, ".rdf")) return "application/rdf+xml";
  if (EndsWithIgnoreCase(path, ".txt")) return "text/plain";
  return "text/html";
}

std::optional<FakePage> ReadFileUrl(std::string_view url) {
  std::string path(url.substr(7));
  path = path.substr(0, path.find_first_of("?#"));
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream body;
  body << in.rdbuf();
  return FakePage{ContentTypeOfPath(path), body.str()};
}

bool HasScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  // A colon behind a slash, query or fragment mark belongs to the path: "a/b:c" has no scheme.
  // With none of these marks the search gives npos, which is greater than any colon position.
  return url.find_first_of("/?#") > colon;
}

}  // namespace

void FakeWeb::AddPage(std::string url, std::string body, std::string content_type) {
  pages_[std::move(url)] = FakePage{std::move(content_type), std::move(body)};
}

std::optional<FakePage> FakeWeb::Fetch(std::string_view url) const {
  if (url == "about:blank") return FakePage{"text/html", ""};
  if (auto it = pages_.find(url); it != pages_.end()) return it->second;
  if (StartsWithIgnoreCase(url, "file://")) return ReadFileUrl(url);
  return std::nullopt;
}

std::string FakeWeb::Resolve(std::string_view base, std::string_view relative) {
  if (relative.empty()) return std::string(base);
  if (HasScheme(relative)) return std::string(relative);
  const std::size_t authority = base.find("://");
  const std::size_t path_start =
      authority == std::string_view::npos ? 0 : base.find('/', authority + 3);
  if (relative.front() == '/')
    return std::string(base.substr(0, path_start)) + std::string(relative);
  std::string_view dir = base.substr(0, base.find_first_of("?#"));
  dir = dir.substr(0, dir.rfind('/') + 1);
  return std::string(dir) + std::string(relative);
}

}  // namespace platform::browser::fake
