/*
 * Makes a page from a local XML file and a style sheet. The main document is prepared before the
 * transform starts, and the callback prepares the others as the style sheet reads them. Writing
 * comes last, so a failure in an earlier step never touches the output.
 */
#include "feeds/content/transform_xml_file.h"

#include "feeds/parse/feed_page_input.h"
#include "platform/fs/file_system.h"
#include "platform/xml/document.h"

namespace {

bool LoadLocal(platform::xml::Document& document, const std::string& path) {
  // Only files: a page is never made from a network address, whatever a brand file names.
  return !path.empty() && platform::fs::IsFile(path) && document.Load(path);
}

// The address function is optional, and calling an empty std::function throws, so its absence is
// turned into an empty address.
std::string AddressOf(const FeedAddressOf& feed_address_of, const std::string& path) {
  return feed_address_of ? feed_address_of(path) : std::string();
}

}  // namespace

bool TransformXmlFile(const std::string& xml_path, const std::string& output_path,
                      const std::string& style_sheet_path, const FeedAddressOf& feed_address_of) {
  auto xml = platform::xml::Document::Create();
  auto sheet = platform::xml::Document::Create();
  if (!xml.ok() || !sheet.ok()) return false;
  if (!LoadLocal(**xml, xml_path) || !LoadLocal(**sheet, style_sheet_path)) return false;
  PrepareFeedForPage((*xml)->AsNode(), AddressOf(feed_address_of, xml_path));
  auto text = (*xml)->Transform(
      **sheet, [&feed_address_of](platform::xml::Node document, const std::string& path) {
        PrepareFeedForPage(document, AddressOf(feed_address_of, path));
      });
  if (!text.ok()) return false;
  return platform::fs::ReplaceFileAtomically(output_path, *text).ok();
}
