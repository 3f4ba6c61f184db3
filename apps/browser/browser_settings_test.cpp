/*
 * Checks the settings readers against keys written by the tests themselves, and the two menu
 * helpers, which need no registry, against fixed inputs. Each registry test sets up its Sandbox
 * before the first key is touched and counts on finding none of these settings there. Within a
 * test the writes build on each other, so the order of the statements is part of what is checked.
 */
#include "apps/browser/browser_settings.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "testing/sandbox.h"

namespace ostrin_browser {
namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

// Uses EXPECT because the ASSERT macros return without a value and so do not fit a function that
// returns a Key. Creating a path that already exists must keep its values: the search pane test
// writes to the same keys several times and relies on the earlier ones.
Key Create(Hive hive, const char* path) {
  auto key = Key::Create(hive, path, Access::kAll);
  EXPECT_TRUE(key.ok()) << path;
  return *key;
}

TEST(BrowserSettings, UserValuesComeBeforeMachineValues) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(StartPage(), "");
  EXPECT_EQ(AutoSearchTemplate(), "");
  const char* main = "Software\\Microsoft\\Internet Explorer\\Main";
  // The machine's value is written first and read back alone, which shows the fallback; the user's
  // value then has to hide it.
  ASSERT_TRUE(Create(Hive::kLocalMachine, main).WriteString("Start Page", "http://m.test/").ok());
  EXPECT_EQ(StartPage(), "http://m.test/");
  ASSERT_TRUE(Create(Hive::kCurrentUser, main).WriteString("Start Page", "http://u.test/").ok());
  EXPECT_EQ(StartPage(), "http://u.test/");
  // Written by the toolbar under the other spelling of the key name.
  ASSERT_TRUE(Create(Hive::kCurrentUser, "Software\\Microsoft\\Internet Explorer\\SearchUrl")
                  .WriteString("", "http://s.test/?q=%s")
                  .ok());
  // The reader asks for "SearchURL" while the key was created as "SearchUrl", so this holds only
  // if key names are matched without regard to case. The %s must come back as written, since
  // filling it in is not the reader's job.
  EXPECT_EQ(AutoSearchTemplate(), "http://s.test/?q=%s");
}

// The search pane's page: the pane's own values before the search page, the user's before the
// machine's at each step.
TEST(BrowserSettings, SearchPanePageFollowsThePaneValuesThenTheSearchPage) {
  testing_support::Sandbox sandbox;
  EXPECT_EQ(SearchPanePage(), "");
  const char* main = "Software\\Microsoft\\Internet Explorer\\Main";
  const char* search = "Software\\Microsoft\\Internet Explorer\\Search";
  struct Step {
    Hive hive;
    const char* path;
    const char* name;
    const char* value;
    const char* expected;
  };
  const Step steps[] = {
      {Hive::kLocalMachine, main, "Search Page", "http://page.m/", "http://page.m/"},
      {Hive::kCurrentUser, main, "Search Page", "http://page.u/", "http://page.u/"},
      {Hive::kLocalMachine, search, "SearchAssistant", "http://asst.m/", "http://asst.m/"},
      {Hive::kCurrentUser, main, "Search Bar", "http://bar.u/", "http://bar.u/"},
      {Hive::kCurrentUser, main, "Search Bar", "", "http://asst.m/"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(Create(step.hive, step.path).WriteString(step.name, step.value).ok());
    // The message names the value just written, which tells the failing step from the others in
    // the loop.
    EXPECT_EQ(SearchPanePage(), step.expected) << step.name << " = " << step.value;
  }
}

TEST(BrowserSettings, ListsBandsAndHelperObjectsByClsid) {
  testing_support::Sandbox sandbox;
  EXPECT_TRUE(ToolbarBands().empty());
  Key toolbar = Create(Hive::kLocalMachine, "Software\\Microsoft\\Internet Explorer\\Toolbar");
  ASSERT_TRUE(toolbar.WriteString("{8742EB07-854D-4889-994F-A83A48034E30}", "One").ok());
  ASSERT_TRUE(toolbar.WriteString("not a clsid", "x").ok());
  // A well-formed GUID, but without braces; it must be left out just like the name that is no GUID
  // at all, which leaves one band of three values.
  ASSERT_TRUE(toolbar.WriteString("3994B33C-86C8-4F4A-9C8F-E9351E2BB778", "unbraced").ok());
  const auto bands = ToolbarBands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(platform::com::FormatGuid(bands[0]), "{8742EB07-854D-4889-994F-A83A48034E30}");

  Key helpers = Create(Hive::kLocalMachine,
                       "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper "
                       "Objects");
  // Helper objects are subkeys, not values as the bands are, and "junk" must not be counted.
  ASSERT_TRUE(helpers.CreateSubKey("{1A60941D-63BB-48F5-A073-B773695A7DE5}", Access::kAll).ok());
  ASSERT_TRUE(helpers.CreateSubKey("junk", Access::kAll).ok());
  ASSERT_EQ(HelperObjects().size(), 1u);
}

TEST(BrowserSettings, ContextMenuEntriesWithTheirPagesAndContexts) {
  testing_support::Sandbox sandbox;
  Key root = Create(Hive::kCurrentUser, "Software\\Microsoft\\Internet Explorer\\MenuExt");
  auto search = root.CreateSubKey("Word Search", Access::kAll);
  ASSERT_TRUE(search.ok());
  ASSERT_TRUE(search->WriteString("", "/data/contextsearch.htm").ok());
  ASSERT_TRUE(search->WriteDword("Contexts", 0x30).ok());
  auto links = root.CreateSubKey("Another", Access::kAll);
  ASSERT_TRUE(links->WriteString("", "http://127.0.0.1/x.html").ok());
  // This key gets no default value and must be missing from the result, so two of the three
  // entries remain.
  ASSERT_TRUE(root.CreateSubKey("No page", Access::kAll).ok());
  const auto entries = ContextMenuEntries();
  ASSERT_EQ(entries.size(), 2u);
  // "Another" was created after "Word Search" and comes first, which shows the sorting. It has no
  // "Contexts" value either, so its bits must read as 0.
  EXPECT_EQ(entries[0].name, "Another");
  EXPECT_EQ(entries[0].contexts, 0u);
  EXPECT_EQ(entries[1].name, "Word Search");
  EXPECT_EQ(entries[1].page, "/data/contextsearch.htm");
  EXPECT_EQ(entries[1].contexts, menu_context::kTextSelection | menu_context::kAnchor);
}

TEST(EntryOffered, ByTheContextsBits) {
  struct Case {
    std::uint32_t contexts;
    bool selection, link, offered;
  };
  // With both bits (0x30) either a selection or a link is enough, but a click on neither offers
  // nothing. A single bit ignores the other condition: 0x10 on a bare link is refused. 0x01 and
  // 0x00 hold neither known bit and are refused even with both present.
  const Case cases[] = {
      {0x30, true, false, true},  {0x30, false, true, true}, {0x30, false, false, false},
      {0x10, false, true, false}, {0x10, true, true, true},  {0x20, true, false, false},
      {0x20, false, true, true},  {0x01, true, true, false}, {0x00, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryOffered(c.contexts, c.selection, c.link), c.offered)
        << std::hex << c.contexts << " selection=" << c.selection << " link=" << c.link;
  }
}

TEST(EntryPageAddress, HandsOverSelectionAndLinkAndRefusesOtherSchemes) {
  // The space in the path stays as it is, while the selection's space and '&' are encoded; a raw
  // '&' would start a new parameter. "link=" is there even with nothing to hand over.
  EXPECT_EQ(EntryPageAddress("/d/search page.htm", "red & blue", "").value(),
            "file:///d/search page.htm?selection=red%20%26%20blue&link=");
  // The page has a query already, so the new parameters follow with '&', and "#top" is gone. The
  // link's own '?' and '=' are encoded and cannot be mistaken for the page's.
  EXPECT_EQ(EntryPageAddress("http://127.0.0.1:9/p?x=1#top", "", "http://a.test/?q=1").value(),
            "http://127.0.0.1:9/p?x=1&selection=&link=http%3A%2F%2Fa.test%2F%3Fq%3D1");
  // Refused are another scheme, a path that does not start at the root, and an empty page.
  EXPECT_FALSE(EntryPageAddress("javascript:alert(1)", "x", "").has_value());
  EXPECT_FALSE(EntryPageAddress("relative/page.htm", "x", "").has_value());
  EXPECT_FALSE(EntryPageAddress("", "x", "").has_value());
}

}  // namespace
}  // namespace ostrin_browser
