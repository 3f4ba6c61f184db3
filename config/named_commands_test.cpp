#include "config/named_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedCommands, KnownNamesAnswerTheirIdentifiers) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"AboutBox", 32771},
      {"CheckForUpdates", 32777},
      {"Uninstall", 32773},
      {"ClearHistory", 32769},
      {"ToolbarSettings", 32768},
      {"ToggleSitePopupBlocking", 514},
      {"TogglePopupBlockingEnabled", 32764},
      {"PopupBlockerSettings", 32765},
      {"PopupBlockerClearCount", 32763},
      {"SetHomePage", 32760},
      {"SetAutoSearch", 32761},
      {"SetSearchBar", 32762},
      {"ToggleTickerEnabled", 32755},
      {"TickerSettings", 32756},
      {"ManageHeadlines", 32757},
      {"AddHeadlines", 32758},
      {"MyHeadlinesPage", 32759},
      {"MyNewsTicker", 32759},
      {"WeatherButton", 32753},
      {"HoroscopesButton", 32751},
      {"FeedInfoPage", 32749},
  };
  for (const auto& [name, id] : cases) {
    EXPECT_EQ(LookupCommand(name), id) << name;
  }
}

TEST(NamedCommands, LookupIsExactAndCaseSensitive) {
  for (const char* name : {"aboutbox", "AboutBox ", "", "About", "WeatherButtons"}) {
    EXPECT_FALSE(LookupCommand(name).has_value()) << "'" << name << "'";
  }
}

}  // namespace
