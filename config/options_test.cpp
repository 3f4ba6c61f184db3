#include "config/options.h"

#include <sys/stat.h>

#include <variant>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "resources/ostrin/strings.h"
#include "testing/sandbox.h"

namespace {

namespace reg = platform::registry;

// A stored value: a DWORD or a text.
using Stored = std::variant<std::uint32_t, std::string>;

void Store(reg::Hive hive, const std::string& name, const Stored& value) {
  auto key = reg::Key::Create(hive, OptionsKeyPath("Options"), reg::Access::kAll);
  ASSERT_TRUE(key.ok());
  if (auto* number = std::get_if<std::uint32_t>(&value)) {
    ASSERT_TRUE(key->WriteDword(name, *number).ok());
  } else {
    ASSERT_TRUE(key->WriteString(name, std::get<std::string>(value)).ok());
  }
}

struct OptionsTest : ::testing::Test {
  Options LoadFrom(const Options& defaults, const std::string& first_brand_feed = "") {
    UserOptions options;
    options.ResetToDefaults(defaults, first_brand_feed);
    options.Load();
    return options.Snapshot();
  }
  testing_support::Sandbox sandbox;
};

TEST(OptionsKeyPath, BuildsTheBrandRoot) {
  EXPECT_EQ(OptionsKeyPath("Options"), "Software\\Nexaro\\TrevantToolbar\\Options");
  EXPECT_EQ(OptionsKeyPath("Options\\Whitelist"),
            "Software\\Nexaro\\TrevantToolbar\\Options\\Whitelist");
}

TEST_F(OptionsTest, StoredValuesAndTheirChecks) {
  struct Case {
    const char* label;
    reg::Hive hive;
    const char* name;
    Stored stored;
    // What to look at after loading over the built-in defaults, and what it should be.
    std::function<std::string(const Options&)> observe;
    std::string expected;
  };
  auto number = [](std::uint32_t Options::*m) {
    return [m](const Options& o) { return std::to_string(o.*m); };
  };
  auto flag = [](bool Options::*m) {
    return [m](const Options& o) { return std::string(o.*m ? "true" : "false"); };
  };
  auto text = [](std::string Options::*m) { return [m](const Options& o) { return o.*m; }; };
  const auto user = reg::Hive::kCurrentUser;
  const auto machine = reg::Hive::kLocalMachine;
  const Case cases[] = {
      {"month 13", user, "MyBirthMonth", 13u, number(&Options::MyBirthMonth), "0"},
      {"month 12", user, "MyBirthMonth", 12u, number(&Options::MyBirthMonth), "12"},
      {"month as text", user, "MyBirthMonth", std::string("5"), number(&Options::MyBirthMonth),
       "0"},
      {"day 32", user, "MyBirthDay", 32u, number(&Options::MyBirthDay), "0"},
      {"day 31", user, "MyBirthDay", 31u, number(&Options::MyBirthDay), "31"},
      {"ticker size 0", user, "TickerSize", 0u, number(&Options::TickerSize), "2"},
      {"ticker size 4", user, "TickerSize", 4u, number(&Options::TickerSize), "2"},
      {"ticker size 3", user, "TickerSize", 3u, number(&Options::TickerSize), "3"},
      {"ticker speed 1", user, "TickerSpeed", 1u, number(&Options::TickerSpeed), "1"},
      {"direction 3", user, "TickerScrollDirection", 3u, number(&Options::TickerScrollDirection),
       "1"},
      {"direction 2", user, "TickerScrollDirection", 2u, number(&Options::TickerScrollDirection),
       "2"},
      {"interval 0", user, "CycleFeedInterval", 0u, number(&Options::CycleFeedInterval), "2"},
      {"interval 9", user, "CycleFeedInterval", 9u, number(&Options::CycleFeedInterval), "9"},
      {"machine yes", machine, "CycleFeeds", std::string("yes"), flag(&Options::CycleFeeds),
       "true"},
      {"machine dword", machine, "ShowSeparators", 0u, flag(&Options::ShowSeparators), "false"},
      {"user text 0", user, "ShowButtonText", std::string("0"), flag(&Options::ShowButtonText),
       "false"},
      {"user text other", user, "ShowButtonText", std::string("off"),
       flag(&Options::ShowButtonText), "true"},
      {"zip text", user, "MyZip", std::string("90210"), text(&Options::MyZip), "90210"},
      {"zip as number", user, "MyZip", 90210u, text(&Options::MyZip), ""},
      {"tid", user, "tid", std::string("{X}"), text(&Options::tid), "{X}"},
      {"default search", user, "DefaultSearchId", std::string("web"),
       text(&Options::DefaultSearchId), "web"},
      {"text only under machine", machine, "MyZip", std::string("1"), text(&Options::MyZip), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing_support::Sandbox fresh;  // each case over empty stores
    Store(c.hive, c.name, c.stored);
    EXPECT_EQ(c.observe(LoadFrom(Options{})), c.expected);
  }
}

TEST_F(OptionsTest, UserValueWinsOverMachineAndBrandDefaultsHoldOtherwise) {
  Store(reg::Hive::kLocalMachine, "ShowHighlightButton", std::string("no"));
  Store(reg::Hive::kCurrentUser, "ShowHighlightButton", 1u);
  Store(reg::Hive::kCurrentUser, "TickerSize", 4u);
  Options brand;
  brand.TickerSize = 3;
  brand.KeepSearchHistory = false;
  brand.ShowBtn = {{"weather", true}, {"news", false}};
  Store(reg::Hive::kLocalMachine, "ShowBtnnews", std::string("TRUE"));
  Options o = LoadFrom(brand);
  EXPECT_TRUE(o.ShowHighlightButton);
  EXPECT_EQ(o.TickerSize, 3u);  // out of range keeps the brand's value
  EXPECT_FALSE(o.KeepSearchHistory);
  EXPECT_TRUE(o.IsButtonShown("weather"));
  EXPECT_TRUE(o.IsButtonShown("news"));
}

TEST_F(OptionsTest, TickerFeedFallsBackToTheFirstBrandFeed) {
  // A window that switched feeds holds another address; the options key exists, the value not.
  Options brand;
  brand.TickerSelectedFeedUrl = "http://previous/";
  Store(reg::Hive::kCurrentUser, "MyZip", std::string("1"));
  EXPECT_EQ(LoadFrom(brand, "http://brand/first").TickerSelectedFeedUrl, "http://brand/first");
  EXPECT_EQ(LoadFrom(brand, "").TickerSelectedFeedUrl, "http://previous/");
  Store(reg::Hive::kCurrentUser, "TickerSelectedFeedUrl", std::string("http://chosen/"));
  EXPECT_EQ(LoadFrom(brand, "http://brand/first").TickerSelectedFeedUrl, "http://chosen/");
}

TEST_F(OptionsTest, SaveWritesEveryValueWithVersionFirst) {
  UserOptions options;
  Options changed;
  changed.ShowBtn = {{"weather", false}};
  changed.MyBirthMonth = 7;
  changed.MyZip = "12345";
  changed.CycleFeeds = true;
  options.ResetToDefaults(changed, "");
  options.Save();
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  ASSERT_TRUE(key.ok());
  auto first = key->EnumValue(0);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first->name, "Version");
  EXPECT_EQ(key->ReadString("Version").value_or(""),
            resources::ostrin::ResourceString(resources::ostrin::kIdsVersion));
  auto info = key->QueryInfo();
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->values, 33u);  // Version, 31 options, one ShowBtn value
  std::uint32_t flag = 99;
  EXPECT_TRUE(key->ReadDword("ShowBtnweather", &flag).ok());
  EXPECT_EQ(flag, 0u);
  EXPECT_TRUE(key->ReadDword("RunInitialSetup", &flag).ok());  // a default is written too
  EXPECT_EQ(flag, 1u);

  // What was saved loads back over different defaults.
  Options reloaded = LoadFrom(Options{});
  EXPECT_EQ(reloaded.MyBirthMonth, 7u);
  EXPECT_EQ(reloaded.MyZip, "12345");
  EXPECT_TRUE(reloaded.CycleFeeds);
}

TEST_F(OptionsTest, SaveIntoAReadOnlyStoreChangesNothing) {
  Store(reg::Hive::kCurrentUser, "MyZip", std::string("old"));
  const std::string store = reg::StoreFile(reg::Hive::kCurrentUser);
  ASSERT_EQ(::chmod(store.c_str(), 0444), 0);
  UserOptions options;
  Options changed;
  changed.MyZip = "new";
  options.ResetToDefaults(changed, "");
  options.Save();
  ::chmod(store.c_str(), 0644);
  EXPECT_EQ(LoadFrom(Options{}).MyZip, "old");
}

}  // namespace
