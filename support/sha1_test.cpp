/*
 * Checks CSHA1 through its public methods against known digests, both in one call and with the
 * message cut into pieces. HexOf gives the one-call result that the table and the split test
 * compare with. The remaining tests cover reuse after Reset, the raw digest bytes, the decimal
 * format and the way reports treat text already in the caller's buffer.
 */
#include "support/sha1.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string HexOf(const std::string& message) {
  CSHA1 sha;
  sha.Update(message.data(), message.size());
  sha.Final();
  // Holds 40 digits and the terminator, and must start empty because the report is appended.
  char text[41] = "";
  sha.ReportHash(text, CSHA1::REPORT_HEX);
  return text;
}

TEST(CSHA1, ReportsTheStandardDigestsInUpperCaseHex) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      // 55, 56 and 64 bytes: the padding fits the block, spills into a second one, or starts one.
      {std::string(55, 'x'), "CEF734BA81A024479E09EB5A75B6DDAE62E6ABF1"},
      {std::string(56, 'x'), "901305367C259952F4E7AF8323F480D59F81335B"},
      {std::string(64, 'x'), "BB2FA3EE7AFB9F54C6DFB5D021F14B1FFE40C163"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexOf(c.message), c.digest) << c.message.size() << " bytes";
  }
}

TEST(CSHA1, SplitUpdatesEqualOneUpdate) {
  std::string message;
  // 300 bytes make four full blocks and 44 bytes more. The values step by 7 modulo 256 and so do
  // not repeat within a block, which lets a misplaced byte show in the digest.
  for (int i = 0; i < 300; ++i) message += static_cast<char>(i * 7 + 3);
  const std::string whole = HexOf(message);
  // Sizes just below, at and above 64 exercise a buffer that fills up exactly, one that is topped
  // up from the next piece, and blocks hashed without buffering.
  for (std::size_t piece : {1u, 3u, 63u, 64u, 65u, 127u}) {
    CSHA1 sha;
    for (std::size_t at = 0; at < message.size(); at += piece) {
      sha.Update(message.data() + at, std::min(piece, message.size() - at));
    }
    sha.Final();
    char text[41] = "";
    sha.ReportHash(text);
    EXPECT_EQ(text, whole) << "pieces of " << piece;
  }
  CSHA1 sha;
  sha.Update("a", 1);
  sha.Update("b", 1);
  // An empty update with a null pointer between two others must leave both the count and the
  // buffer as they were.
  sha.Update(static_cast<const char*>(nullptr), 0);
  sha.Update("c", 1);
  sha.Final();
  char text[41] = "";
  sha.ReportHash(text);
  EXPECT_STREQ(text, "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(CSHA1, ResetStartsAFreshMessage) {
  CSHA1 sha;
  sha.Update("something else", 14);
  sha.Final();
  // Needed because Final has cleared the state; "abc" would otherwise be hashed from zeros.
  sha.Reset();
  sha.Update("abc", 3);
  sha.Final();
  unsigned char digest[20];
  sha.GetHash(digest);
  const unsigned char expected[20] = {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                                      0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};
  EXPECT_EQ(std::memcmp(digest, expected, 20), 0);
}

TEST(CSHA1, DecimalReportAndUnknownType) {
  CSHA1 sha;
  sha.Update("abc", 3);
  sha.Final();
  char text[100] = "";
  sha.ReportHash(text, CSHA1::REPORT_DIGIT);
  EXPECT_STREQ(text, "169 153 62 54 71 6 129 106 186 62 37 113 120 80 194 108 156 208 216 157");

  char prefixed[100] = "name=";
  sha.ReportHash(prefixed, CSHA1::REPORT_HEX);
  EXPECT_STREQ(prefixed, "name=A9993E364706816ABA3E25717850C26C9CD0D89D") << "reports append";

  char error[100] = "previous text";
  // 2 is neither report type, so the earlier text is replaced rather than appended to.
  sha.ReportHash(error, 2);
  EXPECT_STREQ(error, "Error: Unknown report type!");
}

}  // namespace
