#include <libxml/parser.h>

#include <string>

#include <benchmark/benchmark.h>

#include "platform/xml/document.h"

namespace {

// An RSS feed of about 1 MB: many items with the usual children, some entities and CDATA.
const std::string& MegabyteFeed() {
  static const std::string feed = [] {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
        "  <title>Benchmark feed</title>\n  <link>http://example.org/</link>\n";
    for (int i = 0; text.size() < (1u << 20); ++i) {
      const std::string n = std::to_string(i);
      text += "  <item>\n    <title>Headline number " + n + " &amp; more</title>\n" +
              "    <link>http://example.org/articles/" + n + "</link>\n" +
              "    <description><![CDATA[<p>Summary of article " + n +
              " with <b>markup</b>.</p>]]></description>\n" +
              "    <pubDate>Mon, 06 Sep 2010 16:45:00 +0000</pubDate>\n  </item>\n";
    }
    return text + "</channel>\n</rss>\n";
  }();
  return feed;
}

// The baseline: libxml2 parsing the same bytes from memory with default options.
void BM_BareLibxml2ReadMemory(benchmark::State& state) {
  const std::string& feed = MegabyteFeed();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(feed.data(), static_cast<int>(feed.size()), nullptr, nullptr, 0);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_BareLibxml2ReadMemory)->Unit(benchmark::kMillisecond);

// The service: safe settings, namespace check and dropping of whitespace-only text.
void BM_DocumentLoadBytes(benchmark::State& state) {
  const std::string& feed = MegabyteFeed();
  auto document = platform::xml::Document::Create().value();
  for (auto _ : state) {
    const bool loaded = document->LoadBytes(feed);
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}
BENCHMARK(BM_DocumentLoadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
