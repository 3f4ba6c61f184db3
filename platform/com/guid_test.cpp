/*
 * Checks the parser, the formatter and MakeGuid against one shared sample value, then the bits
 * NewGuid must set and the mapping of error numbers to result codes.
 */
#include "platform/com/guid.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/com/hresult.h"

namespace platform::com {
namespace {

// All sixteen bytes differ, so a swapped or misplaced field cannot go unnoticed.
constexpr Guid kSample{
    0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

TEST(GuidParse, AcceptsBracedAndBareInEitherCase) {
  for (const char* text : {
           "{00112233-4455-6677-8899-AABBCCDDEEFF}",
           "{00112233-4455-6677-8899-aabbccddeeff}",
           "00112233-4455-6677-8899-AABBCCDDEEFF",
           "00112233-4455-6677-8899-aAbBcCdDeEfF",
       }) {
    SCOPED_TRACE(text);
    const std::optional<Guid> guid = ParseGuid(text);
    ASSERT_TRUE(guid.has_value());
    EXPECT_EQ(*guid, kSample);
  }
}

// Most of these break a single rule. Lengths other than 36 and 38 fail at once, as with one brace
// (37 characters). The moved dash keeps the length at 38 and fails because position 8 inside the
// braces holds a 3.
TEST(GuidParse, RejectsAnythingElse) {
  for (const char* text : {
           "", "{}",
           "{00112233-4455-6677-8899-AABBCCDDEEF}",    // one digit short
           "{00112233-4455-6677-8899-AABBCCDDEEFF0}",  // one digit long
           "00112233-4455-6677-8899-AABBCCDDEEFF}",    // closing brace only
           "{00112233-4455-6677-8899-AABBCCDDEEFF",    // opening brace only
           "(00112233-4455-6677-8899-AABBCCDDEEFF)",   // other brackets
           "{00112233-4455-6677-8899-AABBCCDDEEFG}",   // not hex
           "{0011223-34455-6677-8899-AABBCCDDEEFF}",   // dash moved
           "{00112233+4455-6677-8899-AABBCCDDEEFF}",   // other separator
           "{00112233-4455-6677-88990AABBCCDDEEFF}",   // dash missing
           " 00112233-4455-6677-8899-AABBCCDDEEFF",    // leading space
           "00112233-4455-6677-8899-AABBCCDDEEFF ",    // trailing space
           "{+0112233-4455-6677-8899-AABBCCDDEEFF}",   // sign that strtoul would take
           "{0x112233-4455-6677-8899-AABBCCDDEEFF}",   // prefix that strtoul would take
           "0011223344556677-8899-AABBCCDDEEFF",       // dashes dropped
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseGuid(text).has_value());
  }
  // A zero inside the text must not end it early.
  EXPECT_FALSE(ParseGuid(std::string_view("{00112233-4455-6677-8899-AABBCCDDEE\0F}", 38)));
}

TEST(GuidFormat, UpperCaseBracedOrBareAndRoundTrips) {
  EXPECT_EQ(FormatGuid(kSample), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
  EXPECT_EQ(FormatGuid(kSample, GuidFormat::kBare), "00112233-4455-6677-8899-AABBCCDDEEFF");
  EXPECT_EQ(FormatGuid(kNullGuid), "{00000000-0000-0000-0000-000000000000}");
  // The largest value of every field. ReadHex reports errors as -1, and eight F digits would look
  // the same in 32 bits; its 64-bit result keeps 0xFFFFFFFF positive.
  const Guid high{0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(ParseGuid(FormatGuid(high)), high);
}

TEST(GuidMake, ConstantEqualsParsedText) {
  // constexpr forces the parse to happen during compilation, here with lower-case digits.
  constexpr Guid constant = MakeGuid("00112233-4455-6677-8899-aabbccddeeff");
  EXPECT_EQ(constant, kSample);
  EXPECT_NE(constant, kNullGuid);
}

TEST(GuidNew, RandomVersionFourIdentifiers) {
  std::set<Guid> seen;
  for (int i = 0; i < 64; ++i) {
    const Guid guid = NewGuid();
    // The version is the top four bits of data3, the variant the top two bits of data4[0]. That
    // byte lies between 0x80 and 0xBF, and shifted right by 6 gives 2.
    EXPECT_EQ(guid.data3 >> 12, 4) << FormatGuid(guid);
    EXPECT_EQ(guid.data4[0] >> 6, 2) << FormatGuid(guid);
    EXPECT_EQ(ParseGuid(FormatGuid(guid)), guid);
    seen.insert(guid);
  }
  // With 122 random bits a repeat among 64 draws is practically impossible, so a smaller set
  // points to a broken random source.
  EXPECT_EQ(seen.size(), 64u);
}

TEST(ResultCodes, ErrorNumbersMapToTheirFailureCodes) {
  struct Case {
    platform::ErrorCode error;
    HRESULT expected;
  };
  // The number lands in the low 16 bits below 0x8007: 14 is 0x0E and gives 0x8007000E, 126 is 0x7E
  // and gives 0x8007007E. Success is the exception and stays 0.
  for (const Case& c :
       {Case{platform::kSuccess, S_OK}, Case{platform::kErrorAccessDenied, E_ACCESSDENIED},
        Case{platform::kErrorInvalidParameter, E_INVALIDARG}, Case{14, E_OUTOFMEMORY},
        Case{platform::kErrorFileNotFound, static_cast<HRESULT>(0x80070002)},
        Case{126, kModuleNotFound}}) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(HResultFromError(c.error), c.expected);
  }
  // S_FALSE is 1, not 0, yet counts as success, because only the sign decides. Comparing with S_OK
  // would treat it as a failure.
  EXPECT_TRUE(Succeeded(S_FALSE));
  EXPECT_TRUE(Failed(E_FAIL));
  EXPECT_TRUE(Failed(HResultFromError(platform::kErrorFileNotFound)));
}

}  // namespace
}  // namespace platform::com
