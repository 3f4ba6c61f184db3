/*
 * Checks the XML readers on literal texts and a small in-memory document, and ShortenText on
 * strings around its limit of a hundred characters. Outputs start from marker values, so a reader
 * that writes on failure is noticed.
 */
#include "feeds/parse/xml_readers.h"

#include <string>

#include <gtest/gtest.h>

#include "feeds/parse/shorten_text.h"
#include "platform/xml/document.h"

namespace {

using platform::xml::Document;

struct IntCase {
  const char* text;
  bool read;
  std::int32_t value;  // what the output holds afterwards; it starts as -7
};

TEST(XmlReadersTest, DecimalIntegersReadAsTheFormatScanReadsThem) {
  // The 32-bit edges are covered from both sides: 2147483647 reads and 2147483648 fails. "0x10"
  // reads 0 because the scan stops at the x.
  const IntCase cases[] = {
      {"15", true, 15},          {"  42", true, 42},
      {"15abc", true, 15},       {"+7 minutes", true, 7},
      {"-30", true, -30},        {"abc", false, -7},
      {"", false, -7},           {"+-3", false, -7},
      {"- 3", false, -7},        {"2147483647", true, 2147483647},
      {"2147483648", false, -7}, {"-2147483648", true, -2147483647 - 1},
      {"0x10", true, 0},
  };
  for (const IntCase& c : cases) {
    std::int32_t value = -7;
    EXPECT_EQ(ScanDecimalInt(c.text, &value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(XmlReadersTest, ReadersLeaveTheOutputAloneWhenThereIsNothing) {
  auto document = Document::Create();
  ASSERT_TRUE((*document)->LoadBytes(
      "<root><item><ttl>20 min</ttl><ttl>5</ttl><link href=\"h1\"/><link href=\"h2\"/>"
      "<link/><empty/></item></root>"));
  auto item = (*document)->SelectSingleNode("/root/item");
  std::string text = "unchanged";
  std::int32_t number = -1;
  // Of the two ttl elements the first is selected, and the scan of "20 min" stops at the blank.
  EXPECT_TRUE(ReadChildInt(item, "ttl", &number));
  EXPECT_EQ(number, 20);
  // An element that is present but empty counts as read, while ReadChildInt fails on it further
  // down for want of digits.
  EXPECT_TRUE(ReadChildText(item, "empty", &text));
  EXPECT_EQ(text, "");
  text = "unchanged";
  EXPECT_FALSE(ReadChildText(item, "missing", &text));
  EXPECT_FALSE(ReadChildInt(item, "empty", &number));
  EXPECT_EQ(number, 20);
  EXPECT_TRUE(ReadChildAttribute(item, "link", "href", &text));
  EXPECT_EQ(text, "h1");
  EXPECT_FALSE(ReadChildAttribute(item, "empty", "href", &text));
  EXPECT_FALSE(ReadChildAttribute(item, "missing", "href", &text));
  // The item has no href of its own; those of its link children do not count.
  EXPECT_FALSE(ReadAttribute(item, "href", &text));
  EXPECT_EQ(text, "h1");
  EXPECT_TRUE(ReadChildText((*document)->AsNode(), "/root/item/ttl", &text));
  EXPECT_EQ(text, "20 min");
}

TEST(ShortenTextTest, CutsAfterAHundredCharactersWithoutSplittingOne) {
  const std::string hundred(100, 'a');
  EXPECT_EQ(ShortenText(""), "");
  EXPECT_EQ(ShortenText(hundred), hundred);
  EXPECT_EQ(ShortenText(hundred + "b"), hundred + "...");
  EXPECT_EQ(ShortenText("A & B"), "A & B");

  std::string umlauts;
  for (int i = 0; i < 100; ++i) umlauts += "\xC3\xBC";  // 100 characters, 200 bytes
  EXPECT_EQ(ShortenText(umlauts), umlauts);
  // The euro sign is character 101 and is dropped with all three of its bytes.
  EXPECT_EQ(ShortenText(umlauts + "\xE2\x82\xAC"), umlauts + "...");
  // Here the euro sign is character 100, so it stays whole and the kept part is 102 bytes long.
  const std::string euro_at_end = std::string(99, 'a') + "\xE2\x82\xAC";
  EXPECT_EQ(ShortenText(euro_at_end + "tail"), euro_at_end + "...");
  // Bytes that start no valid sequence count one each.
  const std::string stray(100, '\xFF');
  EXPECT_EQ(ShortenText(stray + "\xFF"), stray + "...");
  // An incomplete sequence counts byte by byte: 99 letters and \xE2 make a hundred, and \x82 is
  // cut as the next one.
  const std::string cut_sequence = std::string(99, 'a') + "\xE2\x82";
  EXPECT_EQ(ShortenText(cut_sequence), std::string(99, 'a') + "\xE2...");
}

}  // namespace
