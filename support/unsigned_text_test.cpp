/*
 * Checks ParseUnsigned against a table of texts, each paired with its number or with nullopt when
 * it must not convert.
 */
#include "support/unsigned_text.h"

#include <gtest/gtest.h>

namespace support {
namespace {

TEST(ParseUnsigned, ConvertsDecimalTextUpToTheLargest32BitValue) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> value;
  };
  // 4294967295 and 4294967296 sit on either side of the limit; the long row of nines exceeds even
  // 64 bits, so it needs the range check inside the digit loop.
  const Case cases[] = {
      {"0", 0u},
      {"42", 42u},
      {"  42\t", 42u},
      {"\n7 ", 7u},
      {"007", 7u},
      {"4294967295", 4294967295u},
      {"4294967296", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1 2", std::nullopt},
      {"12px", std::nullopt},
      {"0x10", std::nullopt},
      {"1.0", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseUnsigned(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace support
