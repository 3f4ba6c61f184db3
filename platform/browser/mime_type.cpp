/*
 * Turns a content type into the description a document reports, looking into the text when the
 * type is text/plain. The type is stripped to its bare lower-case form, then possibly replaced by
 * a feed type found from the root element, and finally looked up in a table. The root is found by
 * a small scan over string views, not by an XML parser, so cut-off text is acceptable.
 */
#include "platform/browser/mime_type.h"

#include <array>
#include <utility>

#include "platform/base/text.h"

namespace platform::browser {
namespace {

// Names must be in lower case, because BareType lowers the type and the lookup compares exactly.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kDescriptions{{
    {"text/html", "HTML Document"},
    {"application/xhtml+xml", "HTML Document"},
    {"text/xml", "XML Document"},
    {"application/xml", "XML Document"},
    {"application/rss+xml", "RSS File"},
    {"application/rdf+xml", "RDF File"},
    {"application/atom+xml", "ATOM File"},
    {"text/plain", "Text Document"},
    {"image/png", "PNG Image"},
    {"image/jpeg", "JPEG Image"},
    {"image/gif", "GIF Image"},
}};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops parameters ("; charset=...") and surrounding blanks.
std::string BareType(std::string_view content_type) {
  content_type = content_type.substr(0, content_type.find(';'));
  while (!content_type.empty() && IsSpace(content_type.front())) content_type.remove_prefix(1);
  while (!content_type.empty() && IsSpace(content_type.back())) content_type.remove_suffix(1);
  return AsciiLower(content_type);
}

// Skips what may come before the root element: a byte order mark, blanks, the XML declaration
// and other processing instructions, comments and a document type declaration. Answers false
// when the text ends (or is cut off) before the root element.
bool SkipProlog(std::string_view& text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  for (;;) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    std::string_view end_marker;
    // "<!--" has to be tested before "<!", or a comment would end at the first ">" inside it.
    if (text.starts_with("<?")) {
      end_marker = "?>";
    } else if (text.starts_with("<!--")) {
      end_marker = "-->";
    } else if (text.starts_with("<!")) {
      end_marker = ">";
    } else {
      return text.starts_with("<");
    }
    // Starting at 2 keeps the opening mark from doubling as part of the end marker: the "?" of
    // "<?>" does not close it.
    const std::size_t end = text.find(end_marker, 2);
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + end_marker.size());
  }
}

std::string_view RootName(std::string_view text) {
  if (!SkipProlog(text)) return {};
  // SkipProlog answered true, so the text starts with "<" and one character can be dropped.
  text.remove_prefix(1);
  std::size_t length = 0;
  while (length < text.size() && !IsSpace(text[length]) && text[length] != '>' &&
         text[length] != '/') {
    ++length;
  }
  return text.substr(0, length);
}

std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

std::string FeedContentTypeOf(std::string_view text_start) {
  const std::string_view root = RootName(text_start);
  // "rss" must match in full, while the other two roots may carry any prefix: "atom:feed" is a
  // feed, "x:rss" is not. Case matters in all three.
  if (root == "rss") return "application/rss+xml";
  if (LocalName(root) == "RDF") return "application/rdf+xml";
  if (LocalName(root) == "feed") return "application/atom+xml";
  return {};
}

std::string MimeTypeDescription(std::string_view content_type, std::string_view text_start) {
  std::string type = BareType(content_type);
  // Other types are taken at their word, so text/xml with an rss root stays "XML Document".
  if (type == "text/plain") {
    std::string feed = FeedContentTypeOf(text_start);
    if (!feed.empty()) type = std::move(feed);
  }
  for (const auto& [name, description] : kDescriptions) {
    if (name == type) return std::string(description);
  }
  // An unlisted type is answered as its bare name, without parameters.
  return type;
}

}  // namespace platform::browser
