/*
 * Tests write brand XML into a sandboxed user data folder, let a BrandConfiguration read it, and
 * compare its accessors and the resulting user options with literal values. Within one test the
 * fixture keeps a single sandbox and a single options object, while each ReadFresh call replaces
 * the configuration, because a configuration takes settings.xml in just once. References obtained
 * after one ReadFresh therefore end at the next. The last two tests build their own configuration
 * to check concurrent reads and the retry of the main menu.
 */
#include "config/brand_configuration.h"

#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "config/brand_test_support.h"

namespace {

struct BrandTest : ::testing::Test {
  // Reads the sandbox's settings.xml through a fresh configuration, as a new process would.
  BrandConfiguration& ReadFresh() {
    // The assignment destroys the previous configuration, so references to its buttons, feeds or
    // settings dangle from here on.
    configuration = std::make_unique<BrandConfiguration>(files.folder());
    configuration->Read(options);
    return *configuration;
  }
  // The reference points into `configuration` and holds until the next ReadFresh or Buttons call.
  const ContentButtons& Buttons() { return ReadFresh().content_buttons(); }

  // Declared first, so the sandbox is set up before the other members and torn down after them.
  BrandSandbox files;
  // Kept across ReadFresh calls, so a value set before a read shows whether that read resets it.
  UserOptions options;
  // Null until the first ReadFresh; a test that uses it directly must read first.
  std::unique_ptr<BrandConfiguration> configuration;
};

// A content button that passes every rule, with `extra` attributes and `body`.
std::string Button(const std::string& id, const std::string& extra = "",
                   const std::string& body = "") {
  return "<contentbutton id=\"" + id + "\" url=\"http://b/" + id +
         "\" buttontext=\"B\" flybyhelp=\"h\" icon=\"b.ico\" " + extra + ">" + body +
         "</contentbutton>";
}

TEST_F(BrandTest, FlagsAreTrueOnlyWhenTheTextBeginsWithOne) {
  // The "10" row tells a first-character test from a comparison of the whole text, and "true"
  // shows that words do not count.
  const std::pair<const char*, bool> cases[] = {
      {"showbuttontext=\"true\"", false}, {"showbuttontext=\"1\"", true},
      {"showbuttontext=\"10\"", true},    {"showbuttontext=\"0\"", false},
      {"showbuttontext=\"\"", false},     {"", true},  // absent: the built-in default
  };
  for (const auto& [attribute, expected] : cases) {
    files.WriteSettings(std::string("<defaults ") + attribute + "/>");
    // Every row needs a new configuration: a second Read on the same object would leave the
    // options as they are.
    ReadFresh();
    EXPECT_EQ(options.Snapshot().ShowButtonText, expected) << attribute;
  }
}

TEST_F(BrandTest, KeywordDefaultsAreCaseSensitiveAndOthersLeaveTheValue) {
  struct Case {
    const char* attributes;
    std::uint32_t size, speed, direction;
  };
  // The last row runs after "small" and "slow" have set 1 and 1. Its expected 2 and 2 show that an
  // unknown keyword leaves the built-in default, not the value from the row before.
  const Case cases[] = {
      {"tickersize=\"large\" tickerspeed=\"fast\" tickerdirection=\"vertical\"", 3, 3, 2},
      {"tickersize=\"small\" tickerspeed=\"slow\" tickerdirection=\"horizontal\"", 1, 1, 1},
      {"tickersize=\"Large\" tickerspeed=\"FAST\" tickerdirection=\"up\"", 2, 2, 1},
  };
  for (const auto& c : cases) {
    files.WriteSettings(std::string("<defaults ") + c.attributes + "/>");
    ReadFresh();
    Options o = options.Snapshot();
    EXPECT_EQ(o.TickerSize, c.size) << c.attributes;
    EXPECT_EQ(o.TickerSpeed, c.speed) << c.attributes;
    EXPECT_EQ(o.TickerScrollDirection, c.direction) << c.attributes;
  }
}

TEST_F(BrandTest, RootAttributesAndTheFirstDefaultsElement) {
  // The nested defaults element opens before the outer one, so it wins although it lies deeper;
  // its "0" and "web" are the values expected below.
  files.WriteSettings(
      "<group><defaults showseparators=\"0\" defaultsearchid=\"web\"/></group>"
      "<defaults showseparators=\"1\" defaultsearchid=\"second\"/>",
      "brandhomepageurl=\"http://home/\" blockedpopupdefaultsound=\"block.wav\" "
      "popupblockedicon=\"\" showautosearchoption=\"true\" featureexcludeticker=\"1\"");
  const BrandSettings& s = ReadFresh().settings();
  EXPECT_EQ(s.brandhomepageurl, "http://home/");
  EXPECT_EQ(s.blockedpopupdefaultsound, files.folder() + "block.wav");
  EXPECT_EQ(s.popupblockedicon, "");  // an empty file name is not made into the folder
  // The built-in value is true, but the text "true" does not begin with 1, so the attribute
  // switches the option off.
  EXPECT_FALSE(s.showautosearchoption);
  EXPECT_TRUE(s.featureexcludeticker);
  // An absent attribute keeps the member's initial value.
  EXPECT_FALSE(s.featureexcludepopupblocker);
  Options o = options.Snapshot();
  EXPECT_EQ(o.BlockedPopupSoundFilename, files.folder() + "block.wav");
  EXPECT_FALSE(o.ShowSeparators);  // the first defaults element in document order
  EXPECT_EQ(o.DefaultSearchId, "web");
}

TEST_F(BrandTest, MissingOrMalformedSettingsLeaveBuiltInDefaults) {
  // The null entry stands for no file at all. The cast gives both entries the type const char*,
  // without which the list's element type could not be deduced.
  for (const char* content : {static_cast<const char*>(nullptr), "<settings><defaults"}) {
    // On the first pass there is nothing to remove; std::filesystem::remove then returns false and
    // does not throw.
    std::filesystem::remove(files.folder() + "settings.xml");
    if (content) files.Write("settings.xml", content);
    // Moves the option away from its default first, otherwise the last check would pass even if
    // the read reset nothing.
    options.Update([](Options& o) { o.ShowButtonText = false; });
    BrandConfiguration& c = ReadFresh();
    EXPECT_TRUE(c.content_buttons().empty());
    EXPECT_TRUE(c.brand_feeds().empty());
    EXPECT_TRUE(c.settings().showautosearchoption);
    EXPECT_TRUE(options.Snapshot().ShowButtonText);  // reset to the built-in default
  }
}

TEST_F(BrandTest, ContentButtonsCountOnlyAcceptedButtons) {
  // The counter starts at 14000 and moves by 2 for each accepted button: "a" takes 14000,
  // "no-caption" is refused and uses nothing, "empty-bitmap" takes 14002, "b" uses up 14004
  // although it carries its command's identifier, and "c" gets 14006.
  files.WriteSettings(Button("a") +
                      "<contentbutton id=\"no-caption\" url=\"u\" icon=\"i\" flybyhelp=\"h\"/>" +
                      "<contentbutton id=\"empty-bitmap\" url=\"u\" buttontext=\"B\" "
                      "flybyhelp=\"h\" bitmap=\"\"/>" +
                      Button("b", "feature=\"WeatherButton\"") + Button("c", "feature=\"Nope\""));
  const ContentButtons& buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0].id, "a");
  EXPECT_EQ(buttons[0].commandId, 14000u);
  EXPECT_EQ(buttons[1].id, "empty-bitmap");  // present though empty: a bitmap is enough
  EXPECT_EQ(buttons[1].commandId, 14002u);
  EXPECT_EQ(buttons[2].commandId, 32753u);  // the named command's identifier...
  EXPECT_EQ(buttons[2].feature, "WeatherButton");
  EXPECT_EQ(buttons[3].commandId, 14006u);  // ...and the counter still advanced past it
  EXPECT_EQ(buttons[3].feature, "");        // an unknown feature is ignored
  // Addresses are compared, so the lookup must return the element in the configuration's own list
  // and not a copy.
  EXPECT_EQ(configuration->FindContentButton("WeatherButton"), &buttons[2]);
  // Buttons "a" and "c" have an empty feature, yet an empty name must not find them.
  EXPECT_EQ(configuration->FindContentButton(""), nullptr);
}

TEST_F(BrandTest, ContentButtonRequirements) {
  struct Case {
    const char* label;
    std::string element;
    bool accepted;
  };
  const std::string menu = "<menuitem text=\"t\" flybyhelp=\"h\" url=\"http://m/\"/>";
  // Each refused row breaks a single requirement, so the label of a failing row names the rule
  // concerned. A number that does not convert counts as missing.
  const Case cases[] = {
      {"no id", "<contentbutton url=\"u\" buttontext=\"B\" flybyhelp=\"h\" icon=\"i\"/>", false},
      {"no url, no menu", "<contentbutton id=\"x\" buttontext=\"B\" flybyhelp=\"h\" icon=\"i\"/>",
       false},
      {"menu instead of url",
       "<contentbutton id=\"x\" buttontext=\"B\" flybyhelp=\"h\" bitmap=\"b\">" + menu +
           "</contentbutton>",
       true},
      {"no flybyhelp", "<contentbutton id=\"x\" url=\"u\" buttontext=\"B\" icon=\"i\"/>", false},
      {"no icon or bitmap", "<contentbutton id=\"x\" url=\"u\" buttontext=\"B\" flybyhelp=\"h\"/>",
       false},
      {"browser without size", Button("x", "buttonstyle=\"browser\" buttoncontenturl=\"c\""),
       false},
      {"browser size not a number",
       Button("x", "buttonstyle=\"browser\" size=\"wide\" buttoncontenturl=\"c\""), false},
      {"browser without content url", Button("x", "buttonstyle=\"browser\" size=\"90\""), false},
      {"browser complete",
       Button("x", "buttonstyle=\"browser\" size=\"90\" buttoncontenturl=\"c\""), true},
      {"regular without size", Button("x", "buttonstyle=\"regular\""), true},
      {"cached without ttl", Button("x", "cachelocal=\"1\" cachefilename=\"f.htm\""), false},
      {"cached ttl not a number",
       Button("x", "cachelocal=\"1\" cachettl=\"abc\" cachefilename=\"f.htm\""), false},
      {"cached without file", Button("x", "cachelocal=\"1\" cachettl=\"5\""), false},
      {"cached complete", Button("x", "cachelocal=\"1\" cachettl=\"5\" cachefilename=\"f\""), true},
      {"cache flag \"true\" is off", Button("x", "cachelocal=\"true\""), true},
  };
  for (const auto& c : cases) {
    // The row's element is the only button in the file, so the list holds one entry or none.
    files.WriteSettings(c.element);
    EXPECT_EQ(Buttons().size(), c.accepted ? 1u : 0u) << c.label;
  }
}

TEST_F(BrandTest, ContentButtonFields) {
  files.WriteSettings(Button("w",
                             "offline=\"off.htm\" bitmap=\"w.bmp\" bitmapmask=\"m.bmp\" "
                             "showbydefault=\"1\" buttonstyle=\"rightdropdown\" size=\"120\" "
                             "cachelocal=\"1\" cachettl=\"30\" cachefilename=\"w.htm\" "
                             "cachexslt=\"w.xslt\"",
                             "<menuitem text=\"a&amp;b\" flybyhelp=\"h\" url=\"http://m/\"/>") +
                      Button("plain", "buttonstyle=\"Browser\""));
  const ContentButtons& b = Buttons();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].offline, files.folder() + "off.htm");
  EXPECT_EQ(b[0].icon, "b.ico");  // file names other than offline stay as written
  EXPECT_EQ(b[0].bitmap, "w.bmp");
  EXPECT_EQ(b[0].bitmapmask, "m.bmp");
  EXPECT_TRUE(b[0].shown);
  EXPECT_EQ(b[0].style, ButtonStyle::kRightDropDown);
  EXPECT_EQ(b[0].size, 120u);
  EXPECT_TRUE(b[0].cachelocal);
  EXPECT_EQ(b[0].cachettl, 30u);
  EXPECT_EQ(b[0].cachefilename, "w.htm");
  EXPECT_EQ(b[0].cachexslt, "w.xslt");
  ASSERT_EQ(b[0].menu.size(), 1u);
  // The XML parser turns "a&amp;b" into "a&b", and the menu reader then doubles the ampersand.
  EXPECT_EQ(b[0].menu[0].text, "a&&b");
  EXPECT_FALSE(b[1].shown);
  EXPECT_EQ(b[1].style, ButtonStyle::kRegular);  // keywords are case-sensitive
  // The options start from each button's showbydefault.
  Options o = options.Snapshot();
  ASSERT_EQ(o.ShowBtn.size(), 2u);
  EXPECT_TRUE(o.IsButtonShown("w"));
  // The stored false for "plain" prevails over the true passed as second argument.
  EXPECT_FALSE(o.IsButtonShown("plain", true));
}

// RecordMerge is a free function without access to the fixture, so it copies its arguments into
// these globals, where they outlast the call.
std::vector<BrandFeed> merged_feeds;
std::string merged_path;
void RecordMerge(const std::string& path, const std::vector<BrandFeed>& feeds) {
  merged_path = path;
  merged_feeds = feeds;
}

TEST_F(BrandTest, BrandFeeds) {
  // Of the eight entries only A, B and C count: the others lack a name or a url, have another
  // element name, sit inside a group, or belong to a second newsfeeds list.
  files.WriteSettings(
      "<newsfeeds>"
      "<feed name=\"A\" url=\"HTTP://a.example/rss\" ttl=\"15\" image=\"a.gif\"/>"
      "<feed name=\"B\" url=\"b.example/rss\" ttl=\"abc\" disabled=\"1\"/>"
      "<feed name=\"C\" url=\"https://c.example/\"/>"
      "<feed url=\"http://nameless/\"/><feed name=\"no url\"/>"
      "<other name=\"D\" url=\"http://d/\"/><group><feed name=\"E\" url=\"http://deep/\"/></group>"
      "</newsfeeds><newsfeeds><feed name=\"F\" url=\"http://second-list/\"/></newsfeeds>");
  // Must come before the read, which is what calls the merger.
  InstallBrandFeedMerger(&RecordMerge);
  const BrandConfiguration& c = ReadFresh();
  // Taken out again at once, so that reads in other tests do not reach RecordMerge.
  InstallBrandFeedMerger(nullptr);
  const auto& feeds = c.brand_feeds();
  ASSERT_EQ(feeds.size(), 3u);
  EXPECT_EQ(feeds[0].Url, "http://HTTP://a.example/rss");  // the scheme test is case-sensitive
  EXPECT_EQ(feeds[0].TimeToLive, 15u);
  EXPECT_FALSE(feeds[0].Disabled);
  EXPECT_EQ(feeds[1].Url, "http://b.example/rss");
  EXPECT_EQ(feeds[1].TimeToLive, 60u);  // "abc" does not convert
  EXPECT_TRUE(feeds[1].Disabled);
  EXPECT_EQ(feeds[2].Url, "https://c.example/");
  EXPECT_EQ(feeds[2].TimeToLive, 60u);
  // Only A names an image. The map's key is the completed address, not the text the brand wrote.
  EXPECT_EQ(c.brand_feed_images().size(), 1u);
  EXPECT_EQ(c.brand_feed_images().at("http://HTTP://a.example/rss"), "a.gif");
  EXPECT_EQ(merged_path, files.folder() + "feedlist.xml");
  EXPECT_EQ(merged_feeds.size(), 3u);
  // The first accepted feed becomes the ticker's selected feed, again under its completed address.
  EXPECT_EQ(options.Snapshot().TickerSelectedFeedUrl, "http://HTTP://a.example/rss");
}

TEST_F(BrandTest, AllowListAndPopupBlockerMenu) {
  // An allow element without a domain is skipped, and so is the one in the group, because only
  // direct children are taken.
  files.WriteSettings(
      "<popupblockerwhitelist><allow domain=\"a.example\"/><allow/><allow domain=\"b.example\"/>"
      "<group><allow domain=\"deep.example\"/></group></popupblockerwhitelist>"
      "<popupblockermenu><menuitem text=\"Settings\" flybyhelp=\"h\" "
      "feature=\"PopupBlockerSettings\"/></popupblockermenu>");
  const BrandConfiguration& c = ReadFresh();
  EXPECT_EQ(c.brand_allow_list(), (std::vector<std::string>{"a.example", "b.example"}));
  ASSERT_EQ(c.popup_blocker_menu().size(), 1u);
  EXPECT_EQ(c.popup_blocker_menu()[0].commandId, 32765u);
}

TEST_F(BrandTest, SettingsAreReadOncePerConfiguration) {
  files.WriteSettings(Button("first"), "brandhomepageurl=\"http://first/\"");
  BrandConfiguration& c = ReadFresh();
  // Set after the first read: applying the defaults again would turn it back to true.
  options.Update([](Options& o) { o.ShowButtonText = false; });
  // The file now holds two buttons and another address, so a repeated read would show in both
  // checks below.
  files.WriteSettings(Button("x") + Button("y"), "brandhomepageurl=\"http://changed/\"");
  c.Read(options);
  // With the file gone, a repeated read would fall back to empty lists and built-in values; the
  // third call must not do that either.
  std::filesystem::remove(files.folder() + "settings.xml");
  c.Read(options);
  EXPECT_EQ(c.content_buttons().size(), 1u);
  EXPECT_EQ(c.settings().brandhomepageurl, "http://first/");
  EXPECT_FALSE(options.Snapshot().ShowButtonText);  // a second read does not reset the options
}

TEST_F(BrandTest, WindowsStartingTogetherSeeOneCompleteRead) {
  std::string body;
  for (int i = 0; i < 40; ++i) body += Button("b" + std::to_string(i));
  files.WriteSettings(body);
  BrandConfiguration c(files.folder());
  // Sized before the threads start, so no element moves while they write; each thread writes its
  // own element and needs no lock.
  std::vector<std::size_t> seen(8);
  std::vector<std::thread> windows;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // `i` is captured by value because the loop changes it while the threads run. The rest is
    // captured by reference and outlives the threads, which are joined below.
    windows.emplace_back([&, i] {
      // One call does the reading. The others must not return before it is complete, or their
      // thread would count fewer than 40 buttons.
      c.Read(options);
      seen[i] = c.content_buttons().size();
    });
  }
  for (auto& window : windows) window.join();
  for (std::size_t count : seen) EXPECT_EQ(count, 40u);
  EXPECT_EQ(options.Snapshot().ShowBtn.size(), 40u);
}

TEST_F(BrandTest, MainMenuIsRetriedUntilItLoadsThenKept) {
  BrandConfiguration c(files.folder());
  // No mainmenu.xml exists yet. The result is an empty menu rather than a null pointer, and this
  // failure must not be remembered, since the next call has to find the new file.
  EXPECT_TRUE(c.LoadMainMenu()->items.empty());
  files.Write("mainmenu.xml",
              "<mainmenu buttontext=\"Trevant\"><menuitem text=\"Home\" flybyhelp=\"h\" "
              "url=\"http://home/\"/><menuitem separator=\"1\"/></mainmenu>");
  auto menu = c.LoadMainMenu();
  EXPECT_EQ(menu->buttontext, "Trevant");
  ASSERT_EQ(menu->items.size(), 2u);
  EXPECT_TRUE(menu->items[1].separator);
  std::filesystem::remove(files.folder() + "mainmenu.xml");
  // The file is gone, so getting an equal pointer means that the menu loaded earlier is handed out
  // again.
  EXPECT_EQ(c.LoadMainMenu(), menu);
}

}  // namespace
