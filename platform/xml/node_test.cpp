/*
 * Tests Node through documents parsed from literals or loaded from crafted feeds. Paths, tag
 * searches, child walks and attributes are checked by comparing lists of texts, names or ids, so
 * that order and number of matches count as well as content. Changes are checked on the XML
 * written afterwards, in one case after parsing it again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xml/document.h"
#include "platform/xml/test_documents.h"

namespace platform::xml {
namespace {

using testing_docs::CraftedFeed;
using testing_docs::NewDocument;
using testing_docs::ParsedDocument;

// Text() trims, so the expected strings carry no white space at their ends.
std::vector<std::string> Texts(const NodeList& nodes) {
  std::vector<std::string> texts;
  for (const Node& node : nodes) texts.push_back(node.Text());
  return texts;
}

std::vector<std::string> Names(const NodeList& nodes) {
  std::vector<std::string> names;
  for (const Node& node : nodes) names.push_back(node.Name());
  return names;
}

using Strings = std::vector<std::string>;

// An empty `texts` says that the path must match nothing, which the loop also uses to expect a
// null first node.
struct PathCase {
  const char* file;
  const char* path;
  Strings texts;  // of every match, in order
};

// The cases come in pairs around one spelling: /rdf:RDF/item finds the unprefixed item, while
// /RDF/item and /rdf:rdf/item find nothing, since a missing prefix or another letter case is
// another name. The two-channel feed shows that matches under different parents come in document
// order.
TEST(NodePaths, QualifiedNamesAsWritten) {
  const std::vector<PathCase> cases = {
      // Default namespaces play no part; prefixes are literal.
      {"rdf_default_ns_mixed.xml", "/rdf:RDF/item/title", {"root item"}},
      {"rdf_default_ns_mixed.xml", "/rdf:RDF/channel/title", {"RDF mixed"}},
      {"rdf_default_ns_mixed.xml", "/rdf:RDF/rss:item/rss:title", {"prefixed item is not an item"}},
      {"rdf_default_ns_mixed.xml", "/rdf:RDF/item/dc:date", {"2003-06-10T04:00:00Z"}},
      {"rdf_default_ns_mixed.xml", "/RDF/item", {}},
      {"rdf_default_ns_mixed.xml", "/rdf:rdf/item", {}},
      {"rdf_other_prefix.xml", "/rdf:RDF/item", {}},
      {"rdf_other_prefix.xml", "/RDF:RDF/item/title", {"x"}},
      {"rss_prefixed_root.xml", "/rss/channel", {}},
      {"rss_prefixed_root.xml", "/r:rss/channel/title", {"prefixed root"}},
      {"rss_prefixed_channel.xml", "/rss/channel", {}},
      {"rss_prefixed_channel.xml", "/rss/x:channel/x:title", {"prefixed channel"}},
      {"atom_prefixed_root.xml", "/feed", {}},
      {"atom10_default_ns.xml", "/feed/entry/summary", {"Summary 1.0"}},
      {"atom10_default_ns.xml", "/feed/a:entry/a:title", {"prefixed entry is not an entry"}},
      // Document order across parents, and "*".
      {"rss_two_channels.xml", "/rss/channel/item/title", {"a", "b", "c"}},
      {"rss_two_channels.xml", "rss/channel/ttl", {"5", "9"}},
      {"rss_two_channels.xml", "/*/*/title", {"first channel", "second channel"}},
      {"rss_two_channels.xml", "/rss/./channel/./ttl", {"5", "9"}},
  };
  for (const PathCase& c : cases) {
    auto document = NewDocument();
    // A failed load ends the whole test, so the cases after it do not run.
    ASSERT_TRUE(document->Load(CraftedFeed(c.file))) << c.file;
    EXPECT_EQ(Texts(document->SelectNodes(c.path)), c.texts) << c.file << " " << c.path;
    // Both calls must agree: the single node is null exactly when the list is empty, and otherwise
    // has the text of the first match.
    Node first = document->SelectSingleNode(c.path);
    EXPECT_EQ(first.IsNull(), c.texts.empty()) << c.path;
    if (!c.texts.empty()) {
      EXPECT_EQ(first.Text(), c.texts.front()) << c.path;
    }
  }
}

TEST(NodePaths, RelativeAndAbsoluteFromAnElement) {
  auto document = ParsedDocument(
      "<popupblockerwhitelist><allow>a.example</allow><deny>x</deny><allow>b.example</allow>"
      "<group><allow>nested</allow></group></popupblockerwhitelist>");
  // From the document the first step names the root element; from the root element below, the same
  // nodes are found by "allow" alone. The nested allow stays out of both, because a step looks at
  // direct children only.
  EXPECT_EQ(Texts(document->SelectNodes("popupblockerwhitelist/allow")),
            (Strings{"a.example", "b.example"}));
  Node root = document->DocumentElement();
  EXPECT_EQ(Texts(root.SelectNodes("allow")), (Strings{"a.example", "b.example"}));
  EXPECT_EQ(Texts(root.SelectNodes("group/allow")), (Strings{"nested"}));
  // An absolute path starts at the document whatever the context node.
  Node group = root.SelectSingleNode("group");
  // group has no such descendants, so a match here proves that the leading slash left the context
  // node behind.
  EXPECT_EQ(Texts(group.SelectNodes("/popupblockerwhitelist/allow")),
            (Strings{"a.example", "b.example"}));
  EXPECT_EQ(group.SelectSingleNode(".").Name(), "group");
  // A lone slash selects the document node itself, not the root element.
  EXPECT_EQ(document->SelectSingleNode("/").Type(), NodeType::kDocument);
}

// Many entries are a valid path with one thing wrong: "a/b" would match twice, but " a/b", "a/b "
// and "a/b[1]" must match nothing. Other XPath forms such as "//b", "a/@c" and "count(a)" have to
// answer empty as well, without an error.
TEST(NodePaths, OutsideTheLanguageMatchesNothing) {
  auto document = ParsedDocument("<a><b c='1'>x</b><b>y</b></a>");
  for (const char* path : {"",      "a//b",    "//b",  "a/",       "a/b[1]", "a/@c",  "a/b/text()",
                           "a/..",  "a | a/b", " a/b", "a/b ",     "a::b",   ":a",    "a:",
                           "a:b:c", "1a",      "a/*b", "count(a)", "a/\xff", "/a\n/b"}) {
    EXPECT_TRUE(document->SelectNodes(path).empty()) << path;
    EXPECT_TRUE(document->SelectSingleNode(path).IsNull()) << path;
  }
  // The null node has no tree to search and answers an empty list.
  EXPECT_TRUE(Node().SelectNodes("a").empty());
}

TEST(NodeElements, GetElementsByTagNameInDocumentOrder) {
  auto document = ParsedDocument(
      "<r><item id='1'><item id='2'/></item><x:item xmlns:x='urn:x' id='3'/>"
      "<other><item id='4'><deep><item id='5'/></deep></item></other><Item id='6'/></r>");
  // An element without an id shows up as "?", so a wrong match changes the list and is not lost.
  auto ids = [](const NodeList& nodes) {
    Strings values;
    for (const Node& node : nodes) values.push_back(node.GetAttribute("id").value_or("?"));
    return values;
  };
  // Item 2 lies inside item 1 and follows it directly, then the walk climbs out and goes down to 4
  // and 5. Item 3 is missing because its name is "x:item", and 6 because of its capital letter.
  EXPECT_EQ(ids(document->GetElementsByTagName("item")), (Strings{"1", "2", "4", "5"}));
  EXPECT_EQ(ids(document->GetElementsByTagName("x:item")), (Strings{"3"}));
  EXPECT_EQ(ids(document->GetElementsByTagName("Item")), (Strings{"6"}));
  Node other = document->DocumentElement().SelectSingleNode("other");
  EXPECT_EQ(ids(other.GetElementsByTagName("item")), (Strings{"4", "5"}));
  // The search must stop at the end of other: the element with id 6 is its next sibling and may
  // not appear.
  EXPECT_EQ(Names(other.GetElementsByTagName("*")), (Strings{"item", "deep", "item"}));
  // r, the four item elements, x:item, other, deep and Item make nine.
  EXPECT_EQ(document->GetElementsByTagName("*").size(), 9u);  // the root too
  EXPECT_TRUE(document->GetElementsByTagName("missing").empty());
}

TEST(NodeElements, ChildWalkAndNodeKinds) {
  auto document =
      ParsedDocument("<?xml version='1.0'?><!-- c0 --><r>t<![CDATA[c]]><!--c--><?pi d?><e/></r>");
  // The XML declaration is not a node, so the comment before the root comes first.
  Node first = document->AsNode().FirstChild();
  EXPECT_EQ(first.Type(), NodeType::kComment);
  EXPECT_EQ(first.NextSibling().Name(), "r");
  Strings kinds;
  // The loop ends when NextSibling answers the null node, which converts to false.
  for (Node child = document->DocumentElement().FirstChild(); child; child = child.NextSibling()) {
    kinds.push_back(child.Name());
  }
  EXPECT_EQ(kinds, (Strings{"#text", "#cdata-section", "#comment", "pi", "e"}));
  // Text and CDATA are joined; the comment's "c" and the processing instruction's "d" add nothing.
  EXPECT_EQ(document->DocumentElement().Text(), "tc");
  EXPECT_EQ(document->DocumentElement().FirstChild().Parent().Name(), "r");
}

TEST(NodeAttributes, PresentAbsentAndSet) {
  auto document = ParsedDocument(
      "<feed xmlns='urn:d' xmlns:x='urn:x'><link href='h1' rel='' x:type='t&amp;u'/></feed>");
  Node link = document->SelectSingleNode("/feed/link");
  EXPECT_EQ(link.GetAttribute("href"), "h1");
  EXPECT_EQ(link.GetAttribute("rel"), "");  // present and empty is not absent
  EXPECT_EQ(link.GetAttribute("x:type"), "t&u");
  // The link has only x:type, and a name without its prefix does not find it.
  EXPECT_EQ(link.GetAttribute("type"), std::nullopt);
  EXPECT_EQ(link.GetAttribute("HREF"), std::nullopt);
  EXPECT_EQ(link.GetAttribute("missing"), std::nullopt);
  // Namespace declarations are not in libxml2's attribute list, so these two take the second
  // lookup in GetAttribute.
  EXPECT_EQ(document->DocumentElement().GetAttribute("xmlns:x"), "urn:x");
  EXPECT_EQ(document->DocumentElement().GetAttribute("xmlns"), "urn:d");
  EXPECT_EQ(Node().GetAttribute("href"), std::nullopt);

  // The three calls cover a value that needs escaping, an existing prefixed attribute and a new
  // one.
  EXPECT_TRUE(link.SetAttribute("href", "h2 & <more>"));
  EXPECT_TRUE(link.SetAttribute("x:type", "changed"));
  EXPECT_TRUE(link.SetAttribute("new", "n"));
  EXPECT_EQ(link.SetAttribute("bad name", "v"), Status(kErrorInvalidParameter));
  EXPECT_EQ(Node().SetAttribute("a", "v"), Status(kErrorInvalidHandle));
  // Parsing the written XML again shows that the special characters were escaped on the way out
  // and that x:type kept its prefix.
  auto reread = ParsedDocument(document->Xml());
  Node again = reread->SelectSingleNode("/feed/link");
  EXPECT_EQ(again.GetAttribute("href"), "h2 & <more>");
  EXPECT_EQ(again.GetAttribute("x:type"), "changed");
  EXPECT_EQ(again.GetAttribute("new"), "n");
}

// Nodes the document made, parsed nodes and whole subtrees go with Remove and SetText exactly
// once: the document frees what is left when it goes (a double free would end the test).
TEST(NodeChanges, RemoveAndSetTextFreeEachNodeOnce) {
  auto document = ParsedDocument("<r><a><b>1</b></a><c>2</c><d/></r>");
  Node root = document->DocumentElement();
  Node made = document->CreateElement("made");
  Node inner = document->CreateElement("inner");
  // inner is linked while made is still outside the tree, so the next call moves a subtree of two
  // made nodes under d.
  ASSERT_TRUE(made.AppendChild(inner));
  ASSERT_TRUE(root.SelectSingleNode("d").AppendChild(made));
  Node loose = document->CreateElement("loose");
  ASSERT_TRUE(loose);
  Node a = root.SelectSingleNode("a");
  EXPECT_TRUE(a.Remove());
  EXPECT_TRUE(a.IsNull());
  // The handles made and inner are invalid from here on and are not used again.
  EXPECT_TRUE(root.SelectSingleNode("d").SetText("text"));  // frees made and inner
  EXPECT_EQ(root.Xml(), "<r><c>2</c><d>text</d></r>");
  // The document node is a refused kind, while a null handle is reported as such before its kind
  // is looked at.
  EXPECT_EQ(document->AsNode().Remove().code(), kErrorInvalidParameter);
  EXPECT_EQ(Node().Remove().code(), kErrorInvalidHandle);
  // A node without a parent can be removed too; the document must then no longer count it among
  // those it frees.
  EXPECT_TRUE(loose.Remove());
}

}  // namespace
}  // namespace platform::xml
