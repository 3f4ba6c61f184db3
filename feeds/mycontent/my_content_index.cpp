/*
 * Builds an XML index with one feed element per cache path, in the order given, escaping each path
 * for its attribute.
 */
#include "feeds/mycontent/my_content_index.h"

std::string EscapeXmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersands that the replacements bring in are not escaped
  // again: "A&B" grows from 3 characters to 7.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string MyContentIndexXml(const std::vector<std::string>& cache_paths) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<?xml-stylesheet href=\"mycontent.xslt\" type=\"text/xsl\" ?>\r\n"
      "<news>\r\n";
  for (const std::string& path : cache_paths) {
    xml += "  <feed href=\"" + EscapeXmlAttribute(path) + "\" />\r\n";
  }
  xml += "</news>\r\n";
  return xml;
}
