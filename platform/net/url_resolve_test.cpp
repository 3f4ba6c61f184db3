#include "platform/net/url_resolve.h"

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(ResolveWebAddress, RelativeReferencesFollowRfc3986AndOnlyWebAddressesCome) {
  constexpr const char* kBase = "http://site.example/feeds/news/world.rss?x=1";
  struct Case {
    const char* reference;
    const char* base;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"story.html", kBase, "http://site.example/feeds/news/story.html"},
      {"../up.html", kBase, "http://site.example/feeds/up.html"},
      {"../../../../top.html", kBase, "http://site.example/top.html"},
      {"./a/./b/../c", kBase, "http://site.example/feeds/news/a/c"},
      {"/a?b#c", kBase, "http://site.example/a?b#c"},
      {"//cdn.example/b", kBase, "http://cdn.example/b"},
      {"?page=2", kBase, "http://site.example/feeds/news/world.rss?page=2"},
      {"  \n https://other.example/x \t", kBase, "https://other.example/x"},
      {"HTTPS://SITE.EXAMPLE/E", kBase, "https://SITE.EXAMPLE/E"},
      {"story.html", "https://s.example:8443/a/", "https://s.example:8443/a/story.html"},
      {"http://plain.example/", "", "http://plain.example/"},
      // Without a web base a relative reference stands for nothing.
      {"story.html", "", nullptr},
      {"/a", "file:///feeds/x.xml", nullptr},
      {"story.html", "/local/cache/ABC", nullptr},
      // Other schemes, whatever the base.
      {"javascript:alert(1)", kBase, nullptr},
      {"JavaScript:alert(1)", kBase, nullptr},
      {"data:text/html,<script>alert(1)</script>", kBase, nullptr},
      {"file:///etc/passwd", kBase, nullptr},
      {"vbscript:msgbox(1)", kBase, nullptr},
      {"ftp://files.example/d", kBase, nullptr},
      {"http://", kBase, nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    const auto resolved = ResolveWebAddress(c.reference, c.base);
    if (c.expected == nullptr) {
      EXPECT_FALSE(resolved.has_value()) << c.reference << " -> " << resolved.value_or("");
    } else {
      EXPECT_EQ(resolved.value_or("(refused)"), c.expected) << c.reference;
    }
  }
}

}  // namespace
}  // namespace platform::net
