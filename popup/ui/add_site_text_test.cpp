#include "popup/ui/add_site_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(AddSiteText, KeepsTheHostPartAsTyped) {
  struct Case {
    std::string typed;
    std::string site;
  };
  const Case cases[] = {
      {"http://Shop.Example/deals?x=1", "Shop.Example"},
      {"  www.Example.com \t", "www.Example.com"},
      {"example.org/path/page", "example.org"},
      {"//host.test", "host.test"},
      {"a//b//c/d", "b"},  // only the first "//" ends a scheme
      {"ftp://files.test:21/x", "files.test:21"},
      {"/path/only", ""},
      {"http://", ""},
      {" \n\t ", ""},
      {"", ""},
      {"http:// spaced.test/", " spaced.test"},  // trimmed before the cuts only
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseAddSiteText(c.typed), c.site) << c.typed;
}

TEST(AddSiteText, OnlyTheFirst259CharactersCount) {
  const std::string host(kAddSiteTextLimit - 1, 'h');
  EXPECT_EQ(NormaliseAddSiteText(host + "xyz"), host + "x");
  // The limit applies before trimming: trailing blanks inside it are trimmed, text past it lost.
  EXPECT_EQ(NormaliseAddSiteText(std::string(kAddSiteTextLimit, ' ') + "late.test"), "");
}

}  // namespace
