#pragma once

#include <string>
#include <string_view>
#include <vector>

// The index the My Content page is made from: mycontent.xml lists the cache file of every
// enabled feed for the brand's style sheet, which reads each one as a local feed document.
//
// The text, byte for byte (CR LF line ends): the XML declaration, the style sheet instruction
// naming mycontent.xslt, <news>, one line `  <feed href="PATH" />` per path in the order given,
// </news>. Paths are written as they are (UTF-8) with the five XML special characters escaped.
std::string MyContentIndexXml(const std::vector<std::string>& cache_paths);

// `text` with & < > " ' as entities, for an attribute value between double quotes.
std::string EscapeXmlAttribute(std::string_view text);
