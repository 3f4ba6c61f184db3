/*
 * Runs arbitrary bytes as a path through a document's selection methods and traps when the
 * single-node and list answers disagree. The document is built on the first run and shared by
 * later ones, so a run may only read it.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/xml/document.h"

namespace {

// Elements named item reach urn:rss both by default namespace and by prefix, and x nests in
// itself, so the paths meet both cases.
constexpr std::string_view kDocument =
    "<rdf:RDF xmlns:rdf='urn:rdf' xmlns='urn:rss' xmlns:dc='urn:dc'>"
    "<channel><title>c</title><item><title>in channel</title></item></channel>"
    "<item><title>a</title><dc:date>d</dc:date></item><item><title>b</title></item>"
    "<rss:item xmlns:rss='urn:rss'/><x><x><x><item/></x></x></x></rdf:RDF>";

platform::xml::Document& Fixture() {
  static std::unique_ptr<platform::xml::Document> document = [] {
    auto created = platform::xml::Document::Create();
    // An unloaded fixture would let the checks pass on empty results, so it stops the run.
    if (!created || !(*created)->LoadBytes(kDocument)) __builtin_trap();
    return std::move(created).value();
  }();
  return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  platform::xml::Document& document = Fixture();
  const auto all = document.SelectNodes(path);
  const auto first = document.SelectSingleNode(path);
  // The first match and the list must agree whatever the path.
  if (all.empty() != first.IsNull()) __builtin_trap();
  if (!all.empty() && !(all.front() == first)) __builtin_trap();
  const auto relative = document.DocumentElement().SelectNodes(path);
  for (const auto& node : relative) (void)node.Name();
  (void)document.GetElementsByTagName(path).size();
  return 0;
}
