// Documents whose cost is out of proportion to their size: refused at load, quickly, and the
// process lives on.
#include <string>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "platform/xml/document_limits.h"
#include "platform/xml/test_documents.h"

namespace platform::xml {
namespace {

using testing_docs::NewDocument;

std::string Repeat(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// <rss> with one internal entity of `entity_bytes` referenced `references` times in each of
// `items` items.
std::string EntityFeed(std::size_t entity_bytes, std::size_t references, std::size_t items) {
  return "<!DOCTYPE rss [<!ENTITY big \"" + std::string(entity_bytes, 'x') + "\">]><rss><channel>" +
         Repeat("<item><title>" + Repeat("&big;", references) + "</title></item>", items) +
         "</channel></rss>";
}

std::string Attributes(std::size_t count) {
  std::string tag = "<rss";
  for (std::size_t i = 0; i < count; ++i) tag += " a" + std::to_string(i) + "=\"\"";
  return tag + "/>";
}

// An entity whose text is an element with `count` attributes, the "=" and "<" spelled as
// character references, referenced once.
std::string EntityAttributes(std::size_t count) {
  std::string text = "&#60;a";
  for (std::size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "&#61;''";
  return "<!DOCTYPE r [<!ENTITY e \"" + text + "/>\">]><r>&e;</r>";
}

// UTF-16 little endian with a byte order mark, from ASCII text.
std::string Utf16Le(std::string_view ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

struct BoundCase {
  const char* label;
  std::string text;
  bool loads;
};

class DocumentBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DocumentBounds, LoadsOnlyWithinTheBounds) {
  auto document = NewDocument();
  EXPECT_EQ(document->LoadBytes(GetParam().text), GetParam().loads);
  EXPECT_EQ(document->IsEmpty(), !GetParam().loads);
  // What a reader of the document does: nothing past the bound is ever expanded.
  (void)document->AsNode().Text();
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, DocumentBounds,
    ::testing::Values(
        // One 1 MB entity 8,000 times: 8 GB of text from a 1 MB feed.
        BoundCase{"EntityReferencedThousandsOfTimes", EntityFeed(1u << 20, 8000, 1), false},
        // 9 MB in one title, though the document in all stays under its bound.
        BoundCase{"OneNodeOverItsBound", EntityFeed(100000, 90, 1), false},
        // 40 titles of 1 MB each: every node within its bound, the document over.
        BoundCase{"DocumentOverItsBound", EntityFeed(100000, 10, 40), false},
        BoundCase{"EntityWithinTheBounds", EntityFeed(1000, 100, 10), true},
        // Entities in attribute values count too.
        BoundCase{"EntityInAttributes",
                  "<!DOCTYPE r [<!ENTITY big \"" + std::string(1u << 20, 'x') + "\">]><r>" +
                      Repeat("<a v=\"" + Repeat("&big;", 8) + "\"/>", 5) + "</r>",
                  false},
        BoundCase{"AttributesAtTheBound", Attributes(kMaxAttributesPerElement), true},
        BoundCase{"AttributesOverTheBound", Attributes(100000), false},
        BoundCase{"QuotedEqualsAreNotAttributes",
                  "<r a=\"" + std::string(5000, '=') + "\"><!-- " + std::string(5000, '=') +
                      " --><![CDATA[" + std::string(5000, '=') + "]]></r>",
                  true},
        BoundCase{"AttributesOverTheBoundInUtf16", Utf16Le(Attributes(5000)), false},
        // Attributes spelled with character references inside an entity, parsed where it is
        // referenced.
        BoundCase{"AttributesInAnEntityOverTheBound", EntityAttributes(5000), false},
        BoundCase{"AttributesInAnEntityWithinTheBound", EntityAttributes(10), true},
        BoundCase{"AttributesWithinTheBoundInUtf16", Utf16Le(Attributes(10)), true},
        BoundCase{"SevenBitEncodingIsRefused", "<?xml version=\"1.0\" encoding=\"UTF-7\"?><r/>",
                  false},
        BoundCase{"LatinEncodingLoads", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
                  true}),
    [](const auto& test_info) { return std::string(test_info.param.label); });

// A document that style sheets read through document() is held to the same bounds.
TEST(DocumentBoundsTransform, DocumentFunctionRefusesAnOversizedDocument) {
  testing_support::Sandbox sandbox;
  const std::string hostile = sandbox.Path("hostile.xml");
  testing_support::WriteFile(hostile, EntityFeed(1u << 20, 8000, 1));
  auto source = NewDocument();
  ASSERT_TRUE(source->LoadBytes("<news><feed href=\"" + hostile + "\"/></news>"));
  auto sheet = NewDocument();
  ASSERT_TRUE(sheet->LoadBytes(
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
      "[<xsl:value-of select=\"string-length(document(news/feed/@href))\"/>]"
      "</xsl:template></xsl:stylesheet>"));
  auto text = source->Transform(*sheet);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "[0]");
}

}  // namespace
}  // namespace platform::xml
