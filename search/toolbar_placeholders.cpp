#include "search/toolbar_placeholders.h"

#include <array>

#include "config/options.h"
#include "search/placeholder.h"

namespace {

// Each month's boundary: days up to `last_of_first` belong to `first`, later days up to
// `days_in_month` to `second`; days beyond the month have no sign.
struct MonthSigns {
  std::uint32_t last_of_first;
  const char* first;
  const char* second;
  std::uint32_t days_in_month;
};

constexpr std::array<MonthSigns, 12> kMonths = {{
    {19, "capricorn", "aquarius", 31},
    {18, "aquarius", "pisces", 29},
    {20, "pisces", "aries", 31},
    {19, "aries", "taurus", 30},
    {20, "taurus", "gemini", 31},
    {21, "gemini", "cancer", 30},
    {22, "cancer", "leo", 31},
    {22, "leo", "virgo", 31},
    {22, "virgo", "libra", 30},
    {22, "libra", "scorpio", 31},
    {21, "scorpio", "sagittarius", 30},
    {21, "sagittarius", "capricorn", 31},
}};

}  // namespace

std::string StarSign(std::uint32_t month, std::uint32_t day) {
  if (month < 1 || month > kMonths.size()) return "";
  const MonthSigns& signs = kMonths[month - 1];
  if (day <= signs.last_of_first) return signs.first;
  return day <= signs.days_in_month ? signs.second : "";
}

std::string FillPlaceholders(std::string_view address, const Options& options) {
  std::string filled = ReplacePlaceholder(address, "%TOOLBAR_ID%", options.tid);
  filled = ReplacePlaceholder(filled, "%TOOLBAR_ZIPCODE%", options.MyZip);
  return ReplacePlaceholder(filled, "%TOOLBAR_ZODIAC_SIGN%",
                            StarSign(options.MyBirthMonth, options.MyBirthDay));
}

std::string FillPlaceholders(std::string_view address) {
  return FillPlaceholders(address, ProcessOptions().Snapshot());
}
