#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/xml/document.h"

namespace {

// Touches what callers read of a document: child walks, text, attributes, tag searches and the
// paths the feed, queue and update readers use.
void Walk(platform::xml::Node node, int depth) {
  for (platform::xml::Node child = node.FirstChild(); child; child = child.NextSibling()) {
    (void)child.Name();
    (void)child.Text();
    (void)child.GetAttribute("href");
    if (depth < 64) Walk(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto created = platform::xml::Document::Create(
      [](const std::string&) -> platform::Result<platform::xml::FetchedBody> {
        return platform::kErrorInternetCannotConnect;
      });
  if (!created) return 0;
  auto& document = *created;
  if (!document->LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  Walk(document->AsNode(), 0);
  (void)document->GetElementsByTagName("item").size();
  (void)document->GetElementsByTagName("*").size();
  for (const char* path :
       {"/rss/channel", "/rdf:RDF/item", "/feed", "/rss/channel/item", "channel/title", "/*/*"}) {
    for (const auto& node : document->SelectNodes(path)) (void)node.Text();
  }
  (void)document->Xml();
  return 0;
}
