/*
 * Checks the query encoder for each byte value against a rule restated here, then both directions
 * with fixed examples, and last a round trip over all 256 bytes. The restated rule shares no code
 * with the encoder, so an error in one shows up against the other.
 */
#include "search/encoder/query_encoder.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

// What one byte must become, worked out from the rule's three classes.
std::string ExpectedEncoding(int byte) {
  const bool letter_or_digit =
      (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  if (letter_or_digit) return std::string(1, static_cast<char>(byte));
  if (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r')
    return "+";
  // Four characters hold the percent sign, two digits and the terminating zero; the byte is at
  // most 255, so two digits are enough.
  char escape[4];
  std::snprintf(escape, sizeof escape, "%%%02X", byte);
  return escape;
}

TEST(EncodeQueryValue, EveryByteValue) {
  int kept = 0, spaces = 0, escaped = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string encoded = EncodeQueryValue(one);
    ASSERT_EQ(encoded, ExpectedEncoding(byte)) << "byte " << byte;
    // A lone "+" can only come from white space, because the plus sign itself is encoded as "%2B".
    if (encoded == "+") {
      ++spaces;
    } else if (encoded.size() == 3) {
      ++escaped;
      // Every escape reads back as the byte it came from.
      EXPECT_EQ(DecodeQueryValue(encoded), one) << "byte " << byte;
    } else {
      ++kept;
    }
  }
  // 26 upper-case letters, 26 lower-case letters and 10 digits make 62; with the 6 white-space
  // bytes taken off as well, 256 leaves 188 escapes.
  EXPECT_EQ(kept, 62);
  EXPECT_EQ(spaces, 6);
  EXPECT_EQ(escaped, 188);
}

TEST(EncodeQueryValue, Examples) {
  const struct {
    std::string text, encoded;
  } cases[] = {
      {"x&y z", "x%26y+z"},
      {"a+b", "a%2Bb"},
      {"-_.~", "%2D%5F%2E%7E"},
      {"caf\xC3\xA9", "caf%C3%A9"},  // UTF-8: one escape per byte
      {"caf\xE9", "caf%E9"},         // Latin-1
      {std::string("a\0b", 3), "a%00b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeQueryValue(c.text), c.encoded) << c.text;
}

// In "%%41" the first percent sign is followed by "%4", which is not two digits, so it stays; the
// scan resumes at the second one and reads "%41" as "A".
TEST(DecodeQueryValue, EscapesPlusAndAmpersand) {
  const struct {
    std::string text, decoded;
  } cases[] = {
      {"%41%4a%4A", "AJJ"},
      {"new+york", "new york"},
      {"a&b", "a\r\nb"},
      {"%26", "&"},  // an escaped ampersand is the character itself
      {"%2B", "+"},
      {"%2520", "%20"},  // one pass only
      {"%C3%A9", "\xC3\xA9"},
      {"%00", std::string(1, '\0')},
      {"%", "%"},
      {"%4", "%4"},
      {"ab%", "ab%"},
      {"ab%4", "ab%4"},
      {"%zz1", "%zz1"},  // not hexadecimal: the percent sign stays and the scan goes on
      {"%%41", "%A"},
      {"%4+", "%4 "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeQueryValue(c.text), c.decoded) << c.text;
}

TEST(DecodeQueryValue, ReversesTheEncoderExceptForWhiteSpace) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  std::string expected = all;
  // These five bytes are encoded as "+", like the space, and so come back as spaces. A literal "&"
  // survives, since the encoder turns it into "%26" and the decoder never sees it bare.
  for (char& c : expected) {
    if (c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') c = ' ';
  }
  EXPECT_EQ(DecodeQueryValue(EncodeQueryValue(all)), expected);
}

}  // namespace
