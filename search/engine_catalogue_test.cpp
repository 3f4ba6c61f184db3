/*
 * Exercises the catalogue reader and the menu data built from it. Most tests turn small XML
 * fragments into engines in memory through the helpers Engine, Engines and Fields, then compare
 * the parsed values, so they need neither file nor lock. The tests on CatalogueFileTest go through
 * Load and a real searchengines.xml instead, to check that a filled catalogue is not read again,
 * even when several threads load at once. The menu test keeps its engine vectors alive in named
 * variables, because the menu data holds pointers into them.
 */
#include "search/engine_catalogue.h"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "config/data_folders.h"
#include "search/engine_menu.h"
#include "testing/sandbox.h"

namespace {

// Wraps the items in one root element, so a caller can pass several siblings or none.
std::vector<SearchEngine> Engines(const std::string& items) {
  auto document = platform::xml::Document::Create();
  EXPECT_TRUE(document.ok());
  EXPECT_TRUE((*document)->LoadBytes("<searchengines>" + items + "</searchengines>"));
  return EngineCatalogue::ReadEngines(**document);
}

// `extra` lands inside the start tag and `fields` between the tags. The id also serves as the
// text, and both go in unescaped, so a caller writes "Q&amp;A" to get an ampersand.
std::string Engine(const std::string& id, const std::string& extra = "",
                   const std::string& fields = "") {
  return "<menuitem id=\"" + id + "\" text=\"" + id + "\" buttontext=\"B\" flybyhelp=\"h\" " +
         "url=\"http://s/?q=%s\" " + extra + ">" + fields + "</menuitem>";
}

// One engine with the given fields; answers its fields.
std::vector<SearchFieldSpec> Fields(const std::string& fields) {
  // The engine itself must survive even when its fields are rejected; an empty result here
  // therefore means "no fields", not "no engine".
  auto engines = Engines(Engine("e", "", fields));
  EXPECT_EQ(engines.size(), 1u);
  return engines.empty() ? std::vector<SearchFieldSpec>{} : engines[0].fields;
}

// Traces the numbering: "web" takes 10000, the separator takes none, the entry without a url uses
// up 10001 although it is dropped, and "images" gets 10002. The last item yields no entry, since
// "true" does not count as a separator flag and the item lacks an engine's attributes.
TEST(EngineCatalogue, IdentifiersSeparatorsAndRejectedEntries) {
  auto engines = Engines(Engine("web") + "<menuitem separator=\"1\" id=\"sep\" text=\"x\"/>" +
                         "<menuitem id=\"no-url\" text=\"t\" buttontext=\"b\" flybyhelp=\"h\"/>" +
                         Engine("images") + "<menuitem separator=\"true\"/>");
  ASSERT_EQ(engines.size(), 3u);
  EXPECT_EQ(engines[0].commandId, 10000);
  EXPECT_TRUE(engines[1].separator);
  EXPECT_EQ(engines[1].commandId, 0);
  EXPECT_EQ(engines[1].id, "");  // a separator reads nothing else
  EXPECT_EQ(engines[2].id, "images");
  EXPECT_EQ(engines[2].commandId, 10002);  // the rejected entry and "true" used one each
}

// The two engines contrast fallback with explicit values. A width that is no number ("wide") gives
// 30 and a missing button text gives "Go". Flags are read as numbers, not words: "true" leaves
// canbedefault off, while "1x" turns it on. The ampersand is doubled in the text but stays single
// in the id, which is compared byte for byte elsewhere.
TEST(EngineCatalogue, EngineAttributesAndDefaults) {
  auto engines = Engines(Engine("Q&amp;A", "gobuttonsize=\"wide\" canbedefault=\"true\"") +
                         Engine("b",
                                "gobuttonsize=\"44\" gobuttontext=\"Find\" canbedefault=\"1x\" "
                                "icon=\"b.ico\" bitmap=\"b.bmp\" bitmapmask=\"m.bmp\""));
  ASSERT_EQ(engines.size(), 2u);
  EXPECT_EQ(engines[0].text, "Q&&A");
  EXPECT_EQ(engines[0].id, "Q&A");
  EXPECT_EQ(engines[0].gobuttonsize, 30u);
  EXPECT_EQ(engines[0].gobuttontext, "Go");
  EXPECT_FALSE(engines[0].canbedefault);
  EXPECT_EQ(engines[1].gobuttonsize, 44u);
  EXPECT_EQ(engines[1].gobuttontext, "Find");
  EXPECT_TRUE(engines[1].canbedefault);
  EXPECT_EQ(engines[1].icon, "b.ico");
  EXPECT_EQ(engines[1].bitmapmask, "m.bmp");
  // No field element at all: the one default query field.
  ASSERT_EQ(engines[0].fields.size(), 1u);
  // The substitute %s matches the placeholder in the url that Engine() writes, so an engine
  // without field elements still has somewhere to put the typed terms.
  const SearchFieldSpec& terms = engines[0].fields[0];
  EXPECT_EQ(terms.name, "terms");
  EXPECT_EQ(terms.type, FieldType::Textbox);
  EXPECT_EQ(terms.size, 150u);
  EXPECT_EQ(terms.urlsubstitute, "%s");
  EXPECT_EQ(terms.historysize, 20u);
  EXPECT_TRUE(terms.required && terms.primary);
  EXPECT_FALSE(terms.persistlast);
  EXPECT_EQ(terms.flags, 0u);
}

TEST(EngineCatalogue, FieldRequirements) {
  const std::string combo_items = "<comboitem value=\"v\"/>";
  const std::string drop_items =
      "<droplistitem value=\"v\" text=\"t\" buttontext=\"b\" icon=\"i\"/>";
  // Each rejected row departs from the accepted row of its type in one respect, so a failure
  // points at a single rule. Type names are case-sensitive, text and combo boxes need a size that
  // is a positive number, and a drop list needs none. Combo boxes and drop lists need item
  // elements.
  const std::pair<std::string, bool> cases[] = {
      {"<field name=\"q\" type=\"textbox\" urlsubstitute=\"%q\" size=\"100\"/>", true},
      {"<field type=\"textbox\" urlsubstitute=\"%q\" size=\"100\"/>", false},
      {"<field name=\"\" type=\"textbox\" urlsubstitute=\"%q\" size=\"100\"/>", false},
      {"<field name=\"q\" type=\"TextBox\" urlsubstitute=\"%q\" size=\"100\"/>", false},
      {"<field name=\"q\" type=\"textbox\" urlsubstitute=\"\" size=\"100\"/>", false},
      {"<field name=\"q\" type=\"textbox\" urlsubstitute=\"%q\"/>", false},
      {"<field name=\"q\" type=\"textbox\" urlsubstitute=\"%q\" size=\"0\"/>", false},
      {"<field name=\"q\" type=\"textbox\" urlsubstitute=\"%q\" size=\"big\"/>", false},
      {"<field name=\"c\" type=\"combobox\" urlsubstitute=\"%c\" size=\"80\">" + combo_items +
           "</field>",
       true},
      {"<field name=\"c\" type=\"combobox\" urlsubstitute=\"%c\">" + combo_items + "</field>",
       false},
      {"<field name=\"c\" type=\"combobox\" urlsubstitute=\"%c\" size=\"80\"/>", false},
      {"<field name=\"d\" type=\"droplist\" urlsubstitute=\"%d\">" + drop_items + "</field>", true},
      {"<field name=\"d\" type=\"droplist\" urlsubstitute=\"%d\"/>", false},
  };
  for (const auto& [xml, accepted] : cases) {
    // Printing the XML names the failing row, as the loop shares one expectation.
    EXPECT_EQ(Fields(xml).size(), accepted ? 1u : 0u) << xml;  // never the default field
  }
}

TEST(EngineCatalogue, FieldContentFlagsAndChoices) {
  // Four fields, each mixing usable and unusable children, so that dropping a child is seen not to
  // drop its field.
  auto fields = Fields(
      "<field name=\"who\" type=\"textbox\" urlsubstitute=\"%w\" size=\"120\" "
      "defaultvalue=\"d\" flybyhelp=\"f\" historysize=\"7\" emptytext=\"Name\" required=\"1\" "
      "primary=\"1\" persistlast=\"1\" lastcommafirst=\"1\" nourlencode=\"10\">"
      "<smartmatch pattern=\"[?&amp;]q=([^&amp;]*)\"/><smartmatch numdecodes=\"2\"/>"
      "<smartmatch pattern=\"p\" numdecodes=\"3\"/></field>"
      "<field name=\"c\" type=\"combobox\" urlsubstitute=\"%c\" size=\"80\" "
      "lastcommafirst=\"true\"><comboitem display=\"x\"/><comboitem value=\"1\"/>"
      "<comboitem value=\"2\" display=\"Two\"/></field>"
      "<field name=\"none\" type=\"combobox\" urlsubstitute=\"%n\" size=\"80\">"
      "<comboitem display=\"no value\"/></field>"
      "<field name=\"d\" type=\"droplist\" urlsubstitute=\"%d\" nourlencode=\"1\">"
      "<droplistitem value=\"a\" text=\"A\" buttontext=\"AA\" icon=\"a.ico\"/>"
      "<droplistitem value=\"b\" text=\"B\" buttontext=\"BB\"/>"
      "<droplistitem value=\"c\" text=\"C\" buttontext=\"CC\" icon=\"\"/>"
      "<droplistitem text=\"D\" buttontext=\"DD\" icon=\"d.ico\"/></field>");
  ASSERT_EQ(fields.size(), 4u);
  const SearchFieldSpec& who = fields[0];
  EXPECT_EQ(who.defaultvalue, "d");
  EXPECT_EQ(who.historysize, 7u);
  EXPECT_EQ(who.emptytext, "Name");
  EXPECT_TRUE(who.required && who.primary && who.persistlast);
  // "10" switches a flag on just as "1" does; the combo box below shows that "true" does not.
  EXPECT_EQ(who.flags, kFieldLastCommaFirst | kFieldNoUrlEncode);
  // Three smartmatch elements go in and two come out: the middle one has no pattern. The first
  // gives no numdecodes and gets 1.
  ASSERT_EQ(who.smartMatch.size(), 2u);
  EXPECT_EQ(who.smartMatch[0].pattern, "[?&]q=([^&]*)");
  EXPECT_EQ(who.smartMatch[0].numdecodes, 1u);
  EXPECT_EQ(who.smartMatch[1].numdecodes, 3u);
  const SearchFieldSpec& combo = fields[1];
  EXPECT_EQ(combo.flags, 0u);
  ASSERT_EQ(combo.comboItems.size(), 2u);
  EXPECT_EQ(combo.comboItems[0].display, "1");  // the value when no display is given
  EXPECT_EQ(combo.comboItems[1].display, "Two");
  // Differs from a combo box without any item element, which FieldRequirements expects to be
  // rejected outright.
  EXPECT_TRUE(fields[2].comboItems.empty());  // kept, with no choices
  const SearchFieldSpec& drop = fields[3];
  EXPECT_EQ(drop.flags, kFieldNoUrlEncode);
  // Of four items one remains: the second has no icon, the third an empty one and the fourth no
  // value.
  ASSERT_EQ(drop.droplistItems.size(), 1u);
  EXPECT_EQ(drop.droplistItems[0].buttontext, "AA");
  EXPECT_EQ(drop.droplistItems[0].icon, "a.ico");
}

// The default query field stands in for absent field elements, not for rejected ones: here an
// unknown type leaves the engine with no field at all.
TEST(EngineCatalogue, EngineWhoseFieldsAreAllRejectedHasNone) {
  EXPECT_TRUE(Fields("<field name=\"q\" type=\"text\" urlsubstitute=\"%q\" size=\"9\"/>").empty());
}

// The identifiers here are 10000, 0 for the separator, 10001 and 10002. The id "web" occurs twice
// on purpose, to show which duplicate is chosen.
TEST(EngineMenu, LabelsRangeAndStartingEngine) {
  auto engines =
      Engines(Engine("web") + "<menuitem separator=\"1\"/>" + Engine("news") + Engine("web"));
  EngineMenuData menu = MakeEngineMenuData(engines);
  ASSERT_EQ(menu.entries.size(), 4u);
  EXPECT_EQ(menu.entries[0].label, "  web");
  EXPECT_TRUE(menu.entries[1].separator);
  EXPECT_EQ(menu.lowest_command, 0);  // the separator counts with 0
  EXPECT_EQ(menu.highest_command, 10002);
  EXPECT_EQ(menu.engine_order.size(), 3u);
  EXPECT_EQ(menu.engines_by_command.at(10001)->id, "news");
  // Compares addresses, not contents: the menu refers to the catalogue's own element.
  EXPECT_EQ(menu.first_engine, &engines[0]);
  EXPECT_EQ(ChooseStartingEngine(menu, "web"), 10002);  // the last match wins
  EXPECT_EQ(ChooseStartingEngine(menu, "news"), 10001);
  EXPECT_EQ(ChooseStartingEngine(menu, "WEB"), 10000);  // exact bytes; else the first item
  // The menu points into the catalogue, which must outlive it.
  const std::vector<SearchEngine> separator_catalogue =
      Engines("<menuitem separator=\"1\"/>" + Engine("web"));
  EngineMenuData separator_first = MakeEngineMenuData(separator_catalogue);
  // A leading separator is not skipped in favour of the engine behind it, so an unmatched id
  // selects 0.
  EXPECT_EQ(separator_first.first_engine, nullptr);
  EXPECT_EQ(ChooseStartingEngine(separator_first, "other"), 0);
  EXPECT_EQ(ChooseStartingEngine(MakeEngineMenuData({}), "web"), 0);
}

struct CatalogueFileTest : ::testing::Test {
  void Write(const std::string& items) {
    testing_support::WriteFile(folder + "searchengines.xml",
                               "<searchengines>" + items + "</searchengines>");
  }
  // Declared before `folder`, so the sandbox is already constructed when UserDataFolder() is
  // called.
  testing_support::Sandbox sandbox;
  std::string folder = UserDataFolder().value_or("");
};

TEST_F(CatalogueFileTest, LoadsOnceAndRetriesAfterAFailure) {
  EngineCatalogue catalogue;
  // No file has been written yet: this load fails, and the next must still be able to fill the
  // catalogue.
  catalogue.Load(folder, nullptr);
  EXPECT_TRUE(catalogue.empty());
  Write(Engine("web"));
  catalogue.Load(folder, nullptr);
  ASSERT_EQ(catalogue.entries().size(), 1u);
  // The file now holds two engines, but the filled catalogue keeps its one.
  Write(Engine("web") + Engine("news"));
  catalogue.Load(folder, nullptr);
  EXPECT_EQ(catalogue.entries().size(), 1u);
}

TEST_F(CatalogueFileTest, ConcurrentLoadsUnderTheOptionsMutexReadOnce) {
  std::string items;
  for (int i = 0; i < 30; ++i) items += Engine("e" + std::to_string(i));
  Write(items);
  auto mutex = platform::sync::NamedMutex::Create("catalogue-test-options");
  ASSERT_TRUE(mutex.ok());
  EngineCatalogue catalogue;
  std::vector<std::thread> windows;
  // Sized before the threads start, so each writes its own element and the vector never
  // reallocates under them.
  std::vector<std::size_t> seen(6);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // `i` is captured by value because the loop goes on changing it; the rest is captured by
    // reference and outlives the threads, which are joined below.
    windows.emplace_back([&, i] {
      catalogue.Load(folder, mutex->get());
      seen[i] = catalogue.entries().size();
    });
  }
  for (auto& window : windows) window.join();
  // A thread that returned early would see fewer than 30, and a second read that appended would
  // give more.
  for (std::size_t count : seen) EXPECT_EQ(count, 30u);
}

}  // namespace
