/*
 * Checks with exact expected strings which typed texts become addresses and how other text is
 * encoded into a search template; no browser or window is needed.
 */
#include "apps/browser/address_input.h"

#include <gtest/gtest.h>

namespace ostrin_browser {
namespace {

TEST(AddressFromInput, TellsAddressesFromSearchText) {
  struct Case {
    const char* typed;
    const char* address;  // nullptr: a search
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/a"},
      {"  HTTPS://example.org ", "HTTPS://example.org"},
      {"file:///tmp/a.html", "file:///tmp/a.html"},
      {"about:blank", "about:blank"},
      {"/tmp/page.html", "file:///tmp/page.html"},
      {"example.org", "http://example.org"},
      {"localhost:8000/x?y=1", "http://localhost:8000/x?y=1"},
      {"127.0.0.1/path", "http://127.0.0.1/path"},
      {"cheap flights", nullptr},
      {"weather", nullptr},
      {"example.org is nice", nullptr},
      {".hidden", nullptr},
      {"version2.", nullptr},
      {"localhostx", nullptr},
      {"host.org:abc", nullptr},
      {"", nullptr},
      {"   ", nullptr},
  };
  for (const Case& c : cases) {
    const auto address = AddressFromInput(c.typed);
    if (c.address) {
      // The fallback turns a missing address into an ordinary mismatch, so the remaining cases
      // still run.
      EXPECT_EQ(address.value_or("<search>"), c.address) << c.typed;
    } else {
      EXPECT_FALSE(address.has_value()) << c.typed << " -> " << address.value_or("");
    }
  }
}

TEST(SearchAddress, FillsTheTemplateWithTheEncodedText) {
  // The "&" in the text becomes "%26", so it cannot start a new parameter as the template's own
  // "&" does.
  EXPECT_EQ(SearchAddress("http://s.test/find?q=%s&src=bar", "a b&c").value(),
            "http://s.test/find?q=a+b%26c&src=bar");
  // Outer spaces are dropped before encoding, and the two UTF-8 bytes of "é" give one "%XX" each.
  EXPECT_EQ(SearchAddress("http://s.test/find?q=", "  caf\xC3\xA9 ").value(),
            "http://s.test/find?q=caf%C3%A9");
  EXPECT_EQ(SearchAddress("http://s.test/%s/%s", "x").value(), "http://s.test/x/x");
  EXPECT_FALSE(SearchAddress("", "anything").has_value());
}

}  // namespace
}  // namespace ostrin_browser
