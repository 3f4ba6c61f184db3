/*
 * Loads documents from crafted files, byte strings and web addresses, then checks whether each
 * load succeeds and what can be read afterwards. A table covers the yes-or-no outcome for the
 * crafted files, and separate tests look at encodings, blank text, entities, failed reloads and
 * the choice between disk and fetcher. Tests create their own document, so no tree carries over
 * from one test to another. Where a later step reads nodes, the load before it is usually an
 * ASSERT, because an empty document would only add misleading failures.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "platform/xml/test_documents.h"
#include "testing/sandbox.h"

namespace platform::xml {
namespace {

using testing_docs::CraftedFeed;
using testing_docs::NewDocument;
using testing_docs::ParsedDocument;

// For a file that must not load, root is ignored and the test expects an empty name. The root is
// compared as written, prefix included, so "RDF:RDF" and "rdf:RDF" are different expectations.
struct CraftedCase {
  const char* file;
  bool loads;
  const char* root;  // expected document element when it loads
};

class CraftedCorpus : public ::testing::TestWithParam<CraftedCase> {};

// Load's answer, IsEmpty and the root name are checked together, so a refused file cannot leave a
// partial tree behind. DocumentElement() must also be callable on an empty document, giving a node
// whose name is empty.
TEST_P(CraftedCorpus, LoadsOrFailsAsNamed) {
  const CraftedCase& c = GetParam();
  auto document = NewDocument();
  EXPECT_EQ(document->Load(CraftedFeed(c.file)), c.loads);
  EXPECT_EQ(document->IsEmpty(), !c.loads);
  EXPECT_EQ(document->DocumentElement().Name(), c.loads ? c.root : "");
}

// What counts is whether the file parses, not whether it is a feed: the OPML file loads, while the
// HTML page and the plain text do not. A file that is missing gives the same plain false as a
// malformed one.
INSTANTIATE_TEST_SUITE_P(
    Files, CraftedCorpus,
    ::testing::Values(CraftedCase{"atom03_links.xml", true, "feed"},
                      CraftedCase{"atom10_default_ns.xml", true, "feed"},
                      CraftedCase{"atom_prefixed_root.xml", true, "atom:feed"},
                      CraftedCase{"empty_file.xml", false, ""},
                      CraftedCase{"external_entity.xml", true, "rss"},
                      CraftedCase{"html_page.html", false, ""},
                      CraftedCase{"internal_subset_entities.xml", true, "rss"},
                      CraftedCase{"not_wellformed_bad_utf8.xml", false, ""},
                      CraftedCase{"not_wellformed_mismatched.xml", false, ""},
                      CraftedCase{"not_wellformed_two_roots.xml", false, ""},
                      CraftedCase{"not_wellformed_undefined_entity.xml", false, ""},
                      CraftedCase{"opml_not_a_feed.xml", true, "opml"},
                      CraftedCase{"plain_text.txt", false, ""},
                      CraftedCase{"rdf_default_ns_mixed.xml", true, "rdf:RDF"},
                      CraftedCase{"rdf_items_in_channel_only.xml", true, "rdf:RDF"},
                      CraftedCase{"rdf_other_prefix.xml", true, "RDF:RDF"},
                      CraftedCase{"rdf_utf-8_bom.xml", true, "rdf:RDF"},
                      CraftedCase{"rss091_iso-8859-1.xml", true, "rss"},
                      CraftedCase{"rss20_utf-16be_bom.xml", true, "rss"},
                      CraftedCase{"rss20_utf-16le_bom.xml", true, "rss"},
                      CraftedCase{"rss20_whitespace_layout.xml", true, "rss"},
                      CraftedCase{"rss_prefixed_root.xml", true, "r:rss"},
                      CraftedCase{"rss_two_channels.xml", true, "rss"},
                      CraftedCase{"does_not_exist.xml", false, ""}),
    [](const auto& test_info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so
      // "rdf_utf-8_bom.xml" becomes "rdf_utf_8_bom_xml". Names must also stay unique after this,
      // so two files that differ only in punctuation, such as "a-b.xml" and "a_b.xml", would
      // clash.
      std::string name = test_info.param.file;
      for (char& c : name) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for a non-ASCII byte.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(DocumentLoad, EncodingsGiveTheSameText) {
  const struct {
    const char* file;
    const char* title;
  } cases[] = {
      {"rss20_utf-16le_bom.xml", "UTF-16 \u65e5\u672c\u8a9e \u00e9"},
      {"rss20_utf-16be_bom.xml", "UTF-16 \u65e5\u672c\u8a9e \u00e9"},
      {"rss091_iso-8859-1.xml", "Caf\u00e9 cr\u00e8me \u00bd \u00e0 la carte"},
  };
  // Both UTF-16 byte orders must give one and the same title, and the Latin-1 file must come out
  // in the same form as the others, so readers never need to know the source encoding.
  for (const auto& c : cases) {
    auto document = NewDocument();
    ASSERT_TRUE(document->Load(CraftedFeed(c.file))) << c.file;
    EXPECT_EQ(document->SelectSingleNode("/rss/channel/title").Text(), c.title) << c.file;
  }
  auto bom = NewDocument();
  ASSERT_TRUE(bom->Load(CraftedFeed("rdf_utf-8_bom.xml")));
  EXPECT_EQ(bom->DocumentElement().Name(), "rdf:RDF");
}

TEST(DocumentLoad, WhitespaceOnlyTextIsNotKept) {
  auto document = NewDocument();
  ASSERT_TRUE(document->Load(CraftedFeed("rss20_whitespace_layout.xml")));
  // Every child walk sees elements only: the layout's indentation is gone.
  for (Node element : document->GetElementsByTagName("*")) {
    for (Node child = element.FirstChild(); child; child = child.NextSibling()) {
      if (child.Type() == NodeType::kText) {
        EXPECT_NE(child.Text(), "") << "blank text under " << element.Name();
      }
    }
  }
  Node channel = document->SelectSingleNode("/rss/channel");
  EXPECT_EQ(channel.FirstChild().Name(), "title");
  // A line break kept between the two elements would be a text node and would turn up here in
  // place of link.
  EXPECT_EQ(channel.FirstChild().NextSibling().Name(), "link");
  // Dropping blank nodes must not touch text that has content, so the runs of three spaces inside
  // the title stay.
  EXPECT_EQ(channel.SelectSingleNode("title").Text(), "Spaced   Out   Channel");
  EXPECT_EQ(channel.SelectSingleNode("link").Text(), "http://example.org/spaced");
  EXPECT_EQ(channel.SelectSingleNode("ttl").Text(), "42");
  const NodeList items = channel.SelectNodes("item");
  // Stops the test here on a wrong count, since the lines below index items directly.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].SelectSingleNode("description").Text(), "cdata with spaces");
  EXPECT_EQ(items[1].SelectSingleNode("title").Text(), "");
  EXPECT_TRUE(items[1].SelectSingleNode("title").FirstChild().IsNull());
}

TEST(DocumentLoad, TextConcatenatesDescendantsAndExpandsEntities) {
  auto document = NewDocument();
  ASSERT_TRUE(document->Load(CraftedFeed("rss_mixed_text_nodes.xml")));
  Node channel = document->SelectSingleNode("/rss/channel");
  EXPECT_EQ(channel.SelectSingleNode("title").Text(), "CDATA part  plain part  bold tail");
  EXPECT_EQ(channel.SelectSingleNode("description").Text(), "");
  Node item = channel.SelectSingleNode("item");
  EXPECT_EQ(item.SelectSingleNode("title").Text(), "A & B <c> \xC3\xA9\xE2\x82\xAC \"q\" 's'");
  // The tags and "&amp;" in the expected value are plain characters of the text. A second round of
  // decoding would turn "&amp;" into "&" and fail here.
  EXPECT_EQ(item.SelectSingleNode("description").Text(), "before<p>html &amp; stuff</p>after");
  EXPECT_EQ(item.SelectSingleNode("link").Text(), "http://example.org/cdata-link");
  EXPECT_EQ(item.SelectSingleNode("pubDate").Text(), "2003-06-10");

  auto entities = NewDocument();
  ASSERT_TRUE(entities->Load(CraftedFeed("internal_subset_entities.xml")));
  // The bytes C2 A0 are a no-break space in UTF-8, which must not be turned into an ordinary
  // space.
  EXPECT_EQ(entities->SelectSingleNode("/rss/channel/title").Text(), "Example & Co\xC2\xA0news");
  EXPECT_EQ(entities->SelectSingleNode("/rss/channel/item/link").Text(),
            "http://example.org/Example & Co");
}

TEST(DocumentLoad, ExternalEntityReadsNothing) {
  auto document = NewDocument();
  ASSERT_TRUE(document->Load(CraftedFeed("external_entity.xml")));
  const std::string hostname = testing_support::ReadFile("/etc/hostname");
  const std::string title = document->SelectSingleNode("/rss/channel/title").Text();
  // The two spaces are those on either side of the reference, which itself adds nothing.
  EXPECT_EQ(title, "before  after");
  EXPECT_EQ(document->SelectSingleNode("/rss/channel/description").Text(), "internal text");
  // The name is cut at its line break so that the search also finds it in the middle of a line.
  // Searching the serialized document covers places that the title's text would not show.
  EXPECT_EQ(document->Xml().find(hostname.substr(0, hostname.find('\n'))), std::string::npos);
}

TEST(DocumentLoad, ExternalSubsetAndParameterEntitiesAreNotRead) {
  testing_support::Sandbox sandbox;
  testing_support::WriteFile(sandbox.Path("secret.txt"), "TOPSECRET");
  // The secret is two steps away: the DTD has to be read to declare the entity, then the entity's
  // own file. The document names the DTD both as its external subset and through a parameter
  // entity, so either route would expose it.
  testing_support::WriteFile(sandbox.Path("evil.dtd"),
                             "<!ENTITY leak SYSTEM \"file://" + sandbox.Path("secret.txt") + "\">");
  const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"" +
                          sandbox.Path("evil.dtd") + "\" [<!ENTITY % p SYSTEM \"" +
                          sandbox.Path("evil.dtd") + "\"> %p;]><r>[&leak;]</r>";
  auto document = NewDocument();
  // With the subset unread the entity is merely unknown, which a document with external
  // declarations may have; had either been read, the secret would be in the text.
  ASSERT_TRUE(document->LoadBytes(xml));
  EXPECT_EQ(document->DocumentElement().Text(), "[]");
  EXPECT_EQ(document->Xml().find("TOPSECRET"), std::string::npos);
}

TEST(DocumentLoad, BillionLaughsIsRefusedQuickly) {
  std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int level = 1; level <= 9; ++level) {
    xml += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) {
      // Level 1 refers to "&lol;" and level 2 to "&lol1;", ten times each. By level 9 that is 10^9
      // copies of three bytes, about 3 GB from a very short document.
      xml += "&lol" + (level == 1 ? std::string() : std::to_string(level - 1)) + ";";
    }
    xml += "\">";
  }
  xml += "]><lolz>&lol9;</lolz>";
  auto document = NewDocument();
  EXPECT_FALSE(document->LoadBytes(xml));  // libxml2's amplification limit stops it
  EXPECT_TRUE(document->IsEmpty());
  // Modest nesting stays allowed and reads expanded.
  ASSERT_TRUE(
      document->LoadBytes("<!DOCTYPE r [<!ENTITY a 'xy'><!ENTITY b '&a;&a;&a;'>]><r>&b;-&b;</r>"));
  // Here b is three times "xy", and r holds b twice around a dash. The load also shows that a
  // document can be used again after a refusal.
  EXPECT_EQ(document->DocumentElement().Text(), "xyxyxy-xyxyxy");
}

TEST(DocumentLoad, XmlSpacePreserveKeepsBlankText) {
  auto document =
      ParsedDocument("<a xml:space='preserve'> <b> </b><c xml:space='default'> <d/> </c></a>");
  Node a = document->DocumentElement();
  EXPECT_EQ(a.FirstChild().Type(), NodeType::kText);
  EXPECT_EQ(a.SelectSingleNode("b").FirstChild().Type(), NodeType::kText);
  // The inner xml:space='default' overrides the inherited 'preserve', so the blanks on both sides
  // of d are dropped.
  EXPECT_EQ(a.SelectSingleNode("c").FirstChild().Name(), "d");
  EXPECT_TRUE(a.SelectSingleNode("c/d").NextSibling().IsNull());
}

TEST(DocumentLoad, FailedLoadLeavesTheDocumentEmpty) {
  auto document = NewDocument();
  // A good load comes first, so the emptiness below can only come from the failed one, which must
  // discard the old tree and its location too.
  ASSERT_TRUE(document->Load(CraftedFeed("rss_two_channels.xml")));
  EXPECT_FALSE(document->Load(CraftedFeed("not_wellformed_mismatched.xml")));
  EXPECT_TRUE(document->IsEmpty());
  EXPECT_TRUE(document->SelectNodes("/rss/channel").empty());
  EXPECT_EQ(document->Location(), "");
}

TEST(DocumentLoad, UndeclaredPrefixIsNotWellFormed) {
  auto document = NewDocument();
  EXPECT_FALSE(document->LoadBytes("<a><x:b/></a>"));
  EXPECT_TRUE(document->LoadBytes("<a xmlns:x='urn:x'><x:b/></a>"));
}

struct AddressCase {
  const char* name;
  platform::Result<FetchedBody> answer;
  bool loads;
};

TEST(DocumentLoad, AddressesGoThroughTheFetcher) {
  const std::string feed = "<rss><channel><title>net</title></channel></rss>";
  // Apart from the broken body, each answer with a status carries the same well-formed feed, so a
  // refusal of 302, 404 or 500 rests on the status alone. The 204 case shows that a body is still
  // parsed with a success status other than 200.
  const std::vector<AddressCase> cases = {
      {"ok", FetchedBody{200, feed}, true},
      {"no content status range", FetchedBody{204, feed}, true},
      {"not found", FetchedBody{404, feed}, false},
      {"redirect not followed", FetchedBody{302, feed}, false},
      {"server error", FetchedBody{500, feed}, false},
      {"broken body", FetchedBody{200, "<rss><channel>"}, false},
      {"network failure", platform::Result<FetchedBody>(kErrorInternetCannotConnect), false},
  };
  for (const AddressCase& c : cases) {
    std::vector<std::string> asked;
    auto document = NewDocument([&](const std::string& address) {
      asked.push_back(address);
      return c.answer;
    });
    EXPECT_EQ(document->Load("HTTPS://feeds.example/rss"), c.loads) << c.name;
    // One entry means one request, with no retry after a failure. The upper-case scheme is
    // recognized as a web address and reaches the fetcher unchanged.
    EXPECT_EQ(asked, std::vector<std::string>{"HTTPS://feeds.example/rss"}) << c.name;
    EXPECT_EQ(document->IsEmpty(), !c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(document->SelectSingleNode("/rss/channel/title").Text(), "net");
    }
  }
}

TEST(DocumentLoad, OtherSchemesAndFileAddresses) {
  int fetches = 0;
  auto document = NewDocument([&](const std::string&) -> platform::Result<FetchedBody> {
    ++fetches;
    return FetchedBody{200, "<a/>"};
  });
  EXPECT_FALSE(document->Load("ftp://example.org/feed.xml"));
  // The path exists, as the load without a host below shows, so it is the foreign host that gets
  // this refused.
  EXPECT_FALSE(document->Load("file://otherhost" + CraftedFeed("rss_two_channels.xml")));
  EXPECT_EQ(fetches, 0);
  EXPECT_TRUE(document->Load("file://" + CraftedFeed("rss_two_channels.xml")));
  // The fetcher would have answered with a root named "a", so "rss" proves that the file came from
  // disk.
  EXPECT_EQ(document->DocumentElement().Name(), "rss");
}

}  // namespace
}  // namespace platform::xml
