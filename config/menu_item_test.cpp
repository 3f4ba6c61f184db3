#include "config/menu_item.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/xml/document.h"

namespace {

std::vector<MenuItem> Read(const std::string& items, bool* appended = nullptr) {
  auto document = platform::xml::Document::Create();
  EXPECT_TRUE(document.ok());
  EXPECT_TRUE((*document)->LoadBytes("<menu>" + items + "</menu>"));
  std::vector<MenuItem> list;
  bool any = ReadMenuItems((*document)->DocumentElement(), &list);
  if (appended) *appended = any;
  return list;
}

TEST(MenuItems, AcceptanceOrderCommandThenSubmenuThenUrl) {
  auto items = Read(
      "<menuitem text=\"About\" flybyhelp=\"h\" feature=\"AboutBox\" url=\"http://ignored/\">"
      "<menuitem text=\"child\" flybyhelp=\"h\" url=\"http://child/\"/></menuitem>"
      "<menuitem text=\"More\" flybyhelp=\"h\" url=\"http://ignored/\">"
      "<menuitem text=\"child\" flybyhelp=\"h\" url=\"http://child/\"/></menuitem>"
      "<menuitem text=\"Site\" flybyhelp=\"h\" url=\"http://site/\"/>");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].hasCommand);
  EXPECT_EQ(items[0].commandId, 32771u);
  EXPECT_EQ(items[0].url, "");  // a command reads neither url nor children
  EXPECT_TRUE(items[0].submenu.empty());
  EXPECT_FALSE(items[1].hasCommand);
  ASSERT_EQ(items[1].submenu.size(), 1u);
  EXPECT_EQ(items[1].submenu[0].url, "http://child/");
  EXPECT_EQ(items[1].url, "");  // a submenu wins over the url
  EXPECT_EQ(items[2].url, "http://site/");
  EXPECT_EQ(items[2].commandId, 0u);
}

TEST(MenuItems, RejectedItems) {
  const std::pair<const char*, const char*> cases[] = {
      {"unknown feature with url",
       "<menuitem text=\"t\" flybyhelp=\"h\" feature=\"NoSuch\" url=\"http://u/\"/>"},
      {"no text", "<menuitem flybyhelp=\"h\" url=\"http://u/\"/>"},
      {"no flybyhelp", "<menuitem text=\"t\" url=\"http://u/\"/>"},
      {"nothing to do", "<menuitem text=\"t\" flybyhelp=\"h\"/>"},
      {"only rejected children",
       "<menuitem text=\"t\" flybyhelp=\"h\"><menuitem text=\"c\" flybyhelp=\"h\"/></menuitem>"},
      {"not a direct child", "<group><menuitem text=\"t\" flybyhelp=\"h\" url=\"u\"/></group>"},
      {"other tag", "<MenuItem text=\"t\" flybyhelp=\"h\" url=\"u\"/>"},
  };
  for (const auto& [label, xml] : cases) {
    bool appended = true;
    EXPECT_TRUE(Read(xml, &appended).empty()) << label;
    EXPECT_FALSE(appended) << label;
  }
}

TEST(MenuItems, SeparatorsAndAmpersands) {
  bool appended = false;
  auto items = Read(
      "<menuitem separator=\"1\" text=\"ignored\" url=\"u\"/>"
      "<menuitem separator=\"true\" text=\"R&amp;D &amp;&amp; more\" flybyhelp=\"h\" url=\"u\"/>",
      &appended);
  EXPECT_TRUE(appended);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].separator);
  EXPECT_EQ(items[0].text, "");
  EXPECT_EQ(items[0].url, "");
  EXPECT_FALSE(items[1].separator);  // "true" is not a flag
  EXPECT_EQ(items[1].text, "R&&D &&&& more");
}

}  // namespace
