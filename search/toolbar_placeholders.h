#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Options;

// The lower-case star sign word of a birth month and day, "" when there is none (month outside
// 1..12, or a day the month does not have). Day 0 counts as the first of the month.
std::string StarSign(std::uint32_t month, std::uint32_t day);

// `address` with every "%TOOLBAR_ID%" replaced by the option tid, every "%TOOLBAR_ZIPCODE%" by
// MyZip and every "%TOOLBAR_ZODIAC_SIGN%" by the star sign of MyBirthMonth and MyBirthDay, in
// that order. Any thread.
std::string FillPlaceholders(std::string_view address, const Options& options);
// The same with the process options (ProcessOptions().Snapshot()).
std::string FillPlaceholders(std::string_view address);
