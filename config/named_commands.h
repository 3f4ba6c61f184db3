#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The commands that brand files may name in the `feature` attribute of menu items and content
// buttons, with the identifiers the toolbar window dispatches. The table is fixed at build time,
// so any thread may look names up at any moment without the table having been "built" first.

inline constexpr std::uint32_t kCmdToggleSitePopupBlocking = 514;
inline constexpr std::uint32_t kCmdToolbarSettings = 32768;
inline constexpr std::uint32_t kCmdClearHistory = 32769;
inline constexpr std::uint32_t kCmdAboutBox = 32771;
inline constexpr std::uint32_t kCmdUninstall = 32773;
inline constexpr std::uint32_t kCmdCheckForUpdates = 32777;
inline constexpr std::uint32_t kCmdSetHomePage = 32760;
inline constexpr std::uint32_t kCmdSetAutoSearch = 32761;
inline constexpr std::uint32_t kCmdSetSearchBar = 32762;
inline constexpr std::uint32_t kCmdPopupBlockerClearCount = 32763;
inline constexpr std::uint32_t kCmdTogglePopupBlockingEnabled = 32764;
inline constexpr std::uint32_t kCmdPopupBlockerSettings = 32765;
inline constexpr std::uint32_t kCmdToggleTickerEnabled = 32755;
inline constexpr std::uint32_t kCmdTickerSettings = 32756;
inline constexpr std::uint32_t kCmdManageHeadlines = 32757;
inline constexpr std::uint32_t kCmdAddHeadlines = 32758;
// MyHeadlinesPage and MyNewsTicker share one identifier: the ticker button opens the page.
inline constexpr std::uint32_t kCmdMyHeadlinesPage = 32759;
inline constexpr std::uint32_t kCmdWeatherButton = 32753;
inline constexpr std::uint32_t kCmdHoroscopesButton = 32751;
inline constexpr std::uint32_t kCmdFeedInfoPage = 32749;

// The identifier of the named command `name` (exact, case-sensitive), or nullopt for a name
// that is not in the table. Any thread.
std::optional<std::uint32_t> LookupCommand(std::string_view name);
