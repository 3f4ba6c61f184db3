#pragma once

#include <functional>
#include <string>

// The address of the feed a local document holds, by its path ("" when it is none or unknown).
using FeedAddressOf = std::function<std::string(const std::string& path)>;

// Loads the XML file and the XSLT style sheet (local files only), transforms the one with the
// other and writes the result text (UTF-8) to `output_path`. The output is replaced atomically:
// readers (a content control loading its page) see the old page or the new one, never a part.
//
// The XML file and every document the style sheet reads with document() are readied first by
// PrepareFeedForPage, against the feed address `feed_address_of` gives for their path: whatever a
// style sheet does, only web addresses become links on the page.
//
// False when either document does not load or parse, the transform fails or the file cannot be
// written; the old output file is then left as it was. Blocks; any thread.
bool TransformXmlFile(const std::string& xml_path, const std::string& output_path,
                      const std::string& style_sheet_path,
                      const FeedAddressOf& feed_address_of = {});
