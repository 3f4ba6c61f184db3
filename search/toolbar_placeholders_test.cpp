#include "search/toolbar_placeholders.h"

#include <gtest/gtest.h>

#include "config/options.h"

namespace {

TEST(StarSign, BoundariesOfTheTable) {
  struct Case {
    std::uint32_t month;
    std::uint32_t day;
    const char* sign;
  };
  const Case cases[] = {
      {3, 21, "aries"},     {3, 20, "pisces"},     {2, 29, "pisces"},
      {2, 30, ""},          {12, 22, "capricorn"}, {12, 21, "sagittarius"},
      {1, 19, "capricorn"}, {1, 20, "aquarius"},   {4, 0, "aries"},
      {4, 30, "taurus"},    {4, 31, ""},           {13, 1, ""},
      {0, 5, ""},           {6, 22, "cancer"},     {11, 31, ""},
      {1, 32, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StarSign(c.month, c.day), c.sign) << c.month << "/" << c.day;
  }
}

TEST(FillPlaceholders, EveryOccurrenceOfEachPlaceholder) {
  Options options;
  options.tid = "ID7";
  options.MyZip = "94110";
  options.MyBirthMonth = 8;
  options.MyBirthDay = 23;
  EXPECT_EQ(FillPlaceholders("z=%TOOLBAR_ZIPCODE%&again=%TOOLBAR_ZIPCODE%&t=%TOOLBAR_ID%&s="
                             "%TOOLBAR_ZODIAC_SIGN%",
                             options),
            "z=94110&again=94110&t=ID7&s=virgo");
  // A value is not scanned again for its own placeholder; case counts.
  options.tid = "%TOOLBAR_ID%";
  options.MyBirthMonth = 2;
  options.MyBirthDay = 30;
  EXPECT_EQ(FillPlaceholders("%TOOLBAR_ID%|%TOOLBAR_ZODIAC_SIGN%|%toolbar_id%", options),
            "%TOOLBAR_ID%||%toolbar_id%");
}

}  // namespace
