/*
 * Checks style-sheet transforms end to end: the text they return, the local files document() may
 * read, and the error codes for refused or broken input. The tests build sheets from strings, or
 * write them into a sandbox folder when relative addresses must resolve, and compare what
 * Transform returns. For refusals the error code is not enough, so a loopback listener and checks
 * for absent files also show that nothing happened outside the process.
 */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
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

// Left unclosed on purpose: the helpers below append a body and the end tag.
const char kXslOpen[] =
    "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>";

// The body lands directly under xsl:stylesheet, so it must consist of top-level elements such as
// xsl:output and xsl:template.
std::unique_ptr<Document> StyleSheet(const std::string& body) {
  return ParsedDocument(std::string(kXslOpen) + body + "</xsl:stylesheet>");
}

// A style sheet written to `path` and loaded from there, so relative document() calls resolve
// against its folder.
std::unique_ptr<Document> StyleSheetFile(const std::string& path, const std::string& body) {
  testing_support::WriteFile(path, std::string(kXslOpen) + body + "</xsl:stylesheet>");
  auto document = NewDocument();
  EXPECT_TRUE(document->Load(path));
  return document;
}

TEST(Transform, OutputSettingsShapeTheString) {
  auto feed = NewDocument();
  ASSERT_TRUE(feed->Load(CraftedFeed("rss_two_channels.xml")));
  const std::string items =
      "<xsl:template match='/'><ul><xsl:for-each select='rss/channel/item'>"
      "<li><xsl:value-of select='title'/></li></xsl:for-each></ul></xsl:template>";
  // The template stays the same and only xsl:output varies. The ISO-8859-1 case expects a UTF-8
  // declaration because Transform replaces whatever encoding the sheet names, and the html case
  // expects the line breaks that the HTML serializer adds.
  const struct {
    const char* output;
    const char* expected;
  } cases[] = {
      {"<xsl:output method='xml' omit-xml-declaration='yes'/>",
       "<ul><li>a</li><li>b</li><li>c</li></ul>\n"},
      {"<xsl:output method='xml' encoding='ISO-8859-1'/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ul><li>a</li><li>b</li><li>c</li></ul>\n"},
      {"<xsl:output method='html'/>", "<ul>\n<li>a</li>\n<li>b</li>\n<li>c</li>\n</ul>\n"},
  };
  for (const auto& c : cases) {
    auto result = feed->Transform(*StyleSheet(std::string(c.output) + items));
    ASSERT_TRUE(result.ok()) << c.output;
    EXPECT_EQ(*result, c.expected) << c.output;
  }
  // The lone space reaches the output because blank text inside xsl:text is kept when the sheet is
  // parsed, while other blank text is dropped. The character reference 233 must come out as the
  // UTF-8 form of U+00E9, with no XML declaration in front.
  auto text = feed->Transform(
      *StyleSheet("<xsl:output method='text'/><xsl:template match='/'><xsl:value-of "
                  "select='rss/channel[2]/title'/>:<xsl:text> </xsl:text>&#233;</xsl:template>"));
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "second channel: \u00e9");
}

TEST(Transform, DocumentFunctionReadsLocalFiles) {
  testing_support::Sandbox sandbox;
  testing_support::WriteFile(sandbox.Path("brand/cache/feed1.xml"),
                             "<rss><channel><title>relative feed</title></channel></rss>");
  testing_support::WriteFile(sandbox.Path("elsewhere/feed2.xml"),
                             "<rss><channel><title>absolute feed</title></channel></rss>");
  // Four results separated by bars: a path relative to the sheet, a full path, a file that does
  // not exist, and a value from the source document. With the sheet at brand/page.xsl,
  // "cache/feed1.xml" means brand/cache/feed1.xml.
  auto style =
      StyleSheetFile(sandbox.Path("brand/page.xsl"),
                     "<xsl:output method='text'/><xsl:template match='/'>"
                     "<xsl:value-of select=\"document('cache/feed1.xml')/rss/channel/title\"/>|"
                     "<xsl:value-of select=\"document('" +
                         sandbox.Path("elsewhere/feed2.xml") +
                         "')/rss/channel/title\"/>|"
                         "<xsl:value-of select=\"count(document('cache/missing.xml'))\"/>|"
                         "<xsl:value-of select='/list/name'/></xsl:template>");
  auto source = ParsedDocument("<list><name>mine</name></list>");
  auto result = source->Transform(*style);
  ASSERT_TRUE(result.ok()) << result.code();
  // The 0 shows that a missing file gives an empty node set and leaves the transform successful.
  EXPECT_EQ(*result, "relative feed|absolute feed|0|mine");
}

// The filter sees each document document() reads, with its path, before the style sheet does.
TEST(Transform, ReadDocumentsPassTheFilterFirst) {
  testing_support::Sandbox sandbox;
  testing_support::WriteFile(sandbox.Path("a.xml"), "<r><v>original</v></r>");
  auto style = StyleSheetFile(sandbox.Path("page.xsl"),
                              "<xsl:output method='text'/><xsl:template match='/'>"
                              "<xsl:value-of select=\"document('a.xml')/r/v\"/></xsl:template>");
  std::vector<std::string> seen;
  auto result =
      ParsedDocument("<x/>")->Transform(*style, [&](Node document, const std::string& path) {
        seen.push_back(path);
        // Changing the text in the filter makes the order visible: had the sheet read the tree
        // first, the output would be "original".
        EXPECT_TRUE(document.SelectSingleNode("/r/v").SetText("filtered"));
      });
  ASSERT_TRUE(result.ok()) << result.code();
  EXPECT_EQ(*result, "filtered");
  // Exactly one entry: the filter ran once, for a.xml, and was not called for the source or the
  // style sheet.
  EXPECT_EQ(seen, std::vector<std::string>{sandbox.Path("a.xml")});
}

TEST(Transform, DocumentFunctionTakesPathsWithSpacesAndAccents) {
  // The My Content shape: an index of cached feeds by full path, and a style sheet beside it.
  testing_support::Sandbox sandbox;
  // The folder name holds both spaces and non-ASCII letters, so a path that is escaped on its way
  // through libxslt must be unescaped exactly once before the file is opened.
  const std::string folder = sandbox.Path("user data \u00e9t\u00e9");
  testing_support::WriteFile(folder + "/cache/feed one.xml",
                             "<rss><channel><title>first</title></channel></rss>");
  testing_support::WriteFile(folder + "/cache/feed2.xml",
                             "<rss><channel><title>second</title></channel></rss>");
  // One href is a full path with a raw space, the other is relative. Index and style sheet share
  // the folder, so the relative one names the same file whichever of the two serves as its base.
  testing_support::WriteFile(folder + "/mycontent.xml",
                             "<news><feed href=\"" + folder +
                                 "/cache/feed one.xml\" />"
                                 "<feed href=\"cache/feed2.xml\" /></news>");
  auto index = NewDocument();
  ASSERT_TRUE(index->Load(folder + "/mycontent.xml"));
  auto style = StyleSheetFile(folder + "/mycontent.xslt",
                              "<xsl:output method='text'/><xsl:template match='/'>"
                              "<xsl:for-each select='news/feed'>"
                              "[<xsl:value-of select='document(@href)/rss/channel/title'/>]"
                              "</xsl:for-each>"
                              "<xsl:value-of select=\"document('cache/feed one.xml')//title\"/>"
                              "</xsl:template>");
  auto result = index->Transform(*style);
  ASSERT_TRUE(result.ok()) << result.code();
  EXPECT_EQ(*result, "[first][second]first");
}

TEST(Transform, DocumentFunctionParsesSafely) {
  testing_support::Sandbox sandbox;
  testing_support::WriteFile(sandbox.Path("secret.txt"), "TOPSECRET");
  // The entity points at a file that exists and is readable, so an empty result below comes from
  // the parser's settings and not from a missing file.
  testing_support::WriteFile(
      sandbox.Path("evil.xml"),
      "<!DOCTYPE r [<!ENTITY s SYSTEM 'file://" + sandbox.Path("secret.txt") + "'>]><r>[&s;]</r>");
  auto style = StyleSheetFile(sandbox.Path("page.xsl"),
                              "<xsl:output method='text'/><xsl:template match='/'>"
                              "<xsl:value-of select=\"document('evil.xml')/r\"/></xsl:template>");
  auto result = ParsedDocument("<x/>")->Transform(*style);
  ASSERT_TRUE(result.ok());
  // The brackets prove that evil.xml itself was read and its r element found; only the entity
  // between them contributes no text. An unread document would have given an empty string.
  EXPECT_EQ(*result, "[]");
}

// A listening socket on 127.0.0.1 that tells whether anyone tried to connect.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Bound to loopback with port 0, which lets the kernel pick a free port; getsockname below
    // then reads back the number chosen.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The kernel completes connections into this backlog by itself, so the test needs no accept
    // call and no second thread.
    EXPECT_EQ(::listen(fd_, 8), 0);
    EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size), 0);
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { ::close(fd_); }
  int port() const { return port_; }
  bool Contacted(int timeout_ms) const {
    pollfd entry{fd_, POLLIN, 0};
    // A waiting connection makes the listening socket readable. When nobody connects, the call
    // lasts the full timeout, so each negative check costs that long.
    return ::poll(&entry, 1, timeout_ms) > 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(Transform, NetworkReadsAreRefused) {
  Listener listener;
  const std::string address = "http://127.0.0.1:" + std::to_string(listener.port()) + "/feed.xml";
  // The address is used while the transform runs, so the refusal is recorded in the transform's
  // state.
  auto style = StyleSheet("<xsl:template match='/'><xsl:copy-of select=\"document('" + address +
                          "')\"/></xsl:template>");
  auto result = ParsedDocument("<x/>")->Transform(*style);
  // Transform tests the refused flag before it looks at the result, hence access denied and not
  // invalid data.
  EXPECT_EQ(result.code(), kErrorAccessDenied);
  EXPECT_FALSE(listener.Contacted(300));

  // An import from the network cannot even compile.
  auto importing = ParsedDocument(std::string(kXslOpen) + "<xsl:import href='" + address +
                                  "'/></xsl:stylesheet>");
  // Imports are fetched while the sheet is compiled, before a transform context exists to hold a
  // refused flag. The loader answers with no document, compilation fails, and the code is
  // therefore invalid data.
  EXPECT_EQ(ParsedDocument("<x/>")->Transform(*importing).code(), kErrorInvalidData);
  EXPECT_FALSE(listener.Contacted(300));
}

TEST(Transform, StyleSheetsWriteNoFiles) {
  testing_support::Sandbox sandbox;
  const std::string template_open = "<xsl:template match='/'>";
  // Three instructions by which libxslt can write extra output files. Each case spells out its
  // whole sheet because the version and the extension namespaces on the root element differ. The
  // first target lies in a folder that does not exist, so writing it would also mean creating a
  // directory.
  const struct {
    const char* name;
    std::string sheet;
  } writers[] = {
      {"exsl:document into a new folder",
       "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
       "xmlns:exsl='http://exslt.org/common' extension-element-prefixes='exsl'>" +
           template_open + "<exsl:document href='" + sandbox.Path("out/exsl.txt") +
           "'>x</exsl:document></xsl:template></xsl:stylesheet>"},
      {"xsl:document",
       "<xsl:stylesheet version='1.1' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>" +
           template_open + "<xsl:document href='" + sandbox.Path("xsl.txt") +
           "'>x</xsl:document></xsl:template></xsl:stylesheet>"},
      {"saxon:output",
       "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
       "xmlns:saxon='http://icl.com/saxon' extension-element-prefixes='saxon'>" +
           template_open + "<saxon:output href='" + sandbox.Path("saxon.txt") +
           "'>x</saxon:output></xsl:template></xsl:stylesheet>"},
  };
  for (const auto& writer : writers) {
    auto result = ParsedDocument("<x/>")->Transform(*ParsedDocument(writer.sheet));
    // One refused write fails the whole transform, even though the rest of the sheet could have
    // produced a result.
    EXPECT_EQ(result.code(), kErrorAccessDenied) << writer.name;
  }
  // Tests the folder and not only the file in it, since a created but empty folder would also be a
  // side effect.
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("out")));
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("xsl.txt")));
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("saxon.txt")));
}

TEST(Transform, BadInputs) {
  auto source = ParsedDocument("<x/>");
  auto empty = NewDocument();
  auto style = StyleSheet("<xsl:template match='/'>ok</xsl:template>");
  // An empty document on either side is caught before anything is copied or compiled.
  EXPECT_EQ(source->Transform(*empty).code(), kErrorInvalidHandle);
  EXPECT_EQ(empty->Transform(*style).code(), kErrorInvalidHandle);
  // Well-formed XML, but neither an xsl:stylesheet nor a literal result element carrying
  // xsl:version, so it does not count as a style sheet.
  EXPECT_EQ(source->Transform(*ParsedDocument("<not-xsl/>")).code(), kErrorInvalidData);
  EXPECT_EQ(source
                ->Transform(*StyleSheet(
                    "<xsl:template match='/'><xsl:value-of select='(((('/></xsl:template>"))
                .code(),
            kErrorInvalidData);
  // This sheet compiles; the message stops it while it runs, which leaves the context in a state
  // other than OK.
  EXPECT_EQ(source
                ->Transform(*StyleSheet("<xsl:template match='/'><xsl:message terminate='yes'>stop"
                                        "</xsl:message></xsl:template>"))
                .code(),
            kErrorInvalidData);
  // The documents are left as they were and can be used again.
  auto again = source->Transform(*style);
  ASSERT_TRUE(again.ok());
  EXPECT_NE(again->find("ok"), std::string::npos);
  // Transform works on copies, so neither the successful run nor the failed ones above may show in
  // the source.
  EXPECT_EQ(source->Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x/>\n");
}

}  // namespace
}  // namespace platform::xml
