#include "config/named_commands.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 21> kNamedCommands = {{
    {"AboutBox", kCmdAboutBox},
    {"CheckForUpdates", kCmdCheckForUpdates},
    {"Uninstall", kCmdUninstall},
    {"ClearHistory", kCmdClearHistory},
    {"ToolbarSettings", kCmdToolbarSettings},
    {"ToggleSitePopupBlocking", kCmdToggleSitePopupBlocking},
    {"TogglePopupBlockingEnabled", kCmdTogglePopupBlockingEnabled},
    {"PopupBlockerSettings", kCmdPopupBlockerSettings},
    {"PopupBlockerClearCount", kCmdPopupBlockerClearCount},
    {"SetHomePage", kCmdSetHomePage},
    {"SetAutoSearch", kCmdSetAutoSearch},
    {"SetSearchBar", kCmdSetSearchBar},
    {"ToggleTickerEnabled", kCmdToggleTickerEnabled},
    {"TickerSettings", kCmdTickerSettings},
    {"ManageHeadlines", kCmdManageHeadlines},
    {"AddHeadlines", kCmdAddHeadlines},
    {"MyHeadlinesPage", kCmdMyHeadlinesPage},
    {"MyNewsTicker", kCmdMyHeadlinesPage},
    {"WeatherButton", kCmdWeatherButton},
    {"HoroscopesButton", kCmdHoroscopesButton},
    {"FeedInfoPage", kCmdFeedInfoPage},
}};

}  // namespace

std::optional<std::uint32_t> LookupCommand(std::string_view name) {
  for (const auto& [command_name, id] : kNamedCommands) {
    if (command_name == name) return id;
  }
  return std::nullopt;
}
