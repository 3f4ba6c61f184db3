#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::browser::fake {

struct FakePage {
  std::string content_type;
  std::string body;
};

// The pages a fake browser can load: those added here by address, plus "about:blank" and
// file:// addresses read from disk. Not thread-safe; fill it before browsing.
class FakeWeb {
 public:
  void AddPage(std::string url, std::string body, std::string content_type = "text/html");
  // Nothing when the address serves no page (a navigation then shows an empty error page).
  std::optional<FakePage> Fetch(std::string_view url) const;

  // `relative` resolved against the document address `base` (absolute addresses, root-relative
  // paths and plain relative paths; enough for frame sources and links of test pages).
  static std::string Resolve(std::string_view base, std::string_view relative);

 private:
  std::map<std::string, FakePage, std::less<>> pages_;
};

}  // namespace platform::browser::fake
