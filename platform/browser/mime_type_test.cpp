/*
 * Checks MimeTypeDescription against a table of content types, text starts and expected
 * descriptions. Each row becomes a test of its own, and FeedContentTypeOf is exercised through the
 * text/plain rows.
 */
#include "platform/browser/mime_type.h"

#include <gtest/gtest.h>

namespace platform::browser {
namespace {

// The strings are read up to their terminating null, so a row cannot hold text with an embedded
// null character.
struct MimeCase {
  const char* content_type;
  const char* text;
  const char* description;
};

class MimeTypeDescriptionTest : public ::testing::TestWithParam<MimeCase> {};

TEST_P(MimeTypeDescriptionTest, MapsShownTypeToDescription) {
  const MimeCase& c = GetParam();
  // The input is printed on failure, as all rows share one test body.
  EXPECT_EQ(MimeTypeDescription(c.content_type, c.text), c.description)
      << c.content_type << " / " << c.text;
}

// The rows that stay "Text Document" mark the limits of detection: a longer name that merely
// begins with "rss", a declaration cut off before its end, and a tag behind ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MimeTypeDescriptionTest,
    ::testing::Values(
        MimeCase{"text/html", "", "HTML Document"},
        MimeCase{"text/html; charset=utf-8", "", "HTML Document"},
        MimeCase{"TEXT/XML", "<rss>", "XML Document"},
        MimeCase{"application/xml", "", "XML Document"},
        MimeCase{"application/rss+xml", "", "RSS File"},
        MimeCase{"application/rdf+xml", "", "RDF File"},
        MimeCase{"application/atom+xml", "", "ATOM File"},
        // Feeds the engine shows as plain text are told apart by their root element, behind
        // whatever prolog they carry.
        MimeCase{"text/plain",
                 "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c --><rss version=\"2.0\">",
                 "RSS File"},
        MimeCase{"text/plain", "<!DOCTYPE x><rdf:RDF xmlns:rdf=\"r\">", "RDF File"},
        MimeCase{"text/plain", "  <feed xmlns=\"http://www.w3.org/2005/Atom\">", "ATOM File"},
        MimeCase{"text/plain", "<atom:feed>", "ATOM File"},
        MimeCase{"text/plain", "<rssx>", "Text Document"},
        MimeCase{"text/plain", "<?xml version=\"1.0\"", "Text Document"},
        MimeCase{"text/plain", "hello <rss>", "Text Document"},
        MimeCase{"image/png", "", "PNG Image"},
        MimeCase{"application/pdf", "", "application/pdf"}));

}  // namespace
}  // namespace platform::browser
