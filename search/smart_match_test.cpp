#include "search/smart_match.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "search/fake_search_field.h"

namespace {

TEST(MatchSmartRule, PatternsAndAddresses) {
  const std::string q = "[?&]q=([^&]*)";
  const struct {
    std::string pattern;
    std::uint32_t numdecodes;
    std::string address;
    std::optional<std::string> query;
  } cases[] = {
      {q, 1, "http://s/search?q=new+york&hl=en", "new york"},
      {q, 1, "http://s/search?hl=en&q=caf%C3%A9", "caf\xC3\xA9"},
      {q, 2, "http://s/?q=a%2520b", "a b"},
      {q, 1, "http://s/?q=a%2520b", "a%20b"},
      {q, 0, "http://s/?q=a+b", "a+b"},
      {q, 4000000000u, "http://s/?q=%25252541", "A"},  // decoding stops once nothing changes
      {q, 1, "http://s/?q=one&q=two", "one"},          // first match only
      {q, 1, "http://s/?Q=one", std::nullopt},         // case-sensitive
      {q, 1, "http://s/?x=1", std::nullopt},
      {"[?&]q=(x)?", 1, "http://s/?q=", ""},  // a group that took no part reads empty
      {"(?:a)|(b)", 1, "a", ""},
      {"[?&]q=", 1, "http://s/?q=one", std::nullopt},  // no capture group
      {"([", 1, "http://s/?q=one", std::nullopt},      // refused by the engine
      {"(?<n>\\w+)\\.example", 1, "http://www.example/", "www"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchSmartRule({c.pattern, c.numdecodes}, c.address), c.query)
        << c.pattern << " on " << c.address;
  }
}

TEST(MatchSmartRule, EachThreadCompilesItsOwn) {
  const SmartMatchRule rule{"[?&]q=([^&]*)", 1};
  std::vector<std::optional<std::string>> found(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int n = 0; n < 50; ++n)
        found[i] = MatchSmartRule(rule, "http://s/?q=t" + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], "t" + std::to_string(i));
}

TEST(ApplySmartMatch, FirstFindingRuleSetsEachFieldAndRefreshes) {
  SearchEngine engine;
  engine.id = "web";
  SearchFieldSpec terms;
  terms.name = "terms";
  terms.smartMatch = {{"(", 1}, {"search", 1}, {"[?&]q=([^&]*)", 1}, {"(.*)", 1}};
  SearchFieldSpec other;
  other.name = "other";
  other.smartMatch = {{"[?&]missing=([^&]*)", 1}};
  SearchFieldSpec site;
  site.name = "site";
  site.smartMatch = {{"^http://([^/]*)/", 0}};
  engine.fields = {terms, other, site};

  std::vector<std::unique_ptr<FakeSearchField>> owned;
  std::vector<CSearchField*> fields;
  for (std::size_t i = 0; i < engine.fields.size(); ++i) {
    owned.push_back(std::make_unique<FakeSearchField>(engine, i, "before"));
    fields.push_back(owned.back().get());
  }
  int refreshes = 0;
  ApplySmartMatch("http://s.example/search?q=red+shoes&x=1", fields, [&] { ++refreshes; });
  EXPECT_EQ(owned[0]->Value(), "red shoes");  // not the catch-all rule that follows
  EXPECT_EQ(owned[1]->Value(), "before");
  EXPECT_EQ(owned[2]->Value(), "s.example");
  EXPECT_EQ(refreshes, 2);

  ApplySmartMatch("", fields, [&] { ++refreshes; });
  EXPECT_EQ(refreshes, 2);
}

}  // namespace
