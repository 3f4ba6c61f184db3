#include <libxml/parser.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// A copy of the feed on disk, for the loads that start from a file.
const std::string& MegabyteFeedFile() {
  static const std::string path = [] {
    const char* temp = std::getenv("TMPDIR");
    std::string file = std::string(temp != nullptr ? temp : "/tmp") + "/xml_benchmark_" +
                       std::to_string(::getpid()) + ".xml";
    std::ofstream(file, std::ios::binary) << MegabyteFeed();
    return file;
  }();
  return path;
}

void ParseBare(benchmark::State& state, int options) {
  const std::string& feed = MegabyteFeed();
  for (auto _ : state) {
    xmlDocPtr doc =
        xmlReadMemory(feed.data(), static_cast<int>(feed.size()), nullptr, nullptr, options);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * feed.size()));
}

// Baselines: libxml2 parsing the same bytes from memory, with its defaults (white-space text
// kept) and with blanks dropped as the service drops them.
void BM_BareReadMemory(benchmark::State& state) {
  ParseBare(state, 0);
}
BENCHMARK(BM_BareReadMemory)->Unit(benchmark::kMillisecond);

void BM_BareReadMemoryNoBlanks(benchmark::State& state) {
  ParseBare(state, XML_PARSE_NOBLANKS);
}
BENCHMARK(BM_BareReadMemoryNoBlanks)->Unit(benchmark::kMillisecond);

// The service from memory: safe settings, namespace check, every blank text node dropped.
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

// From a file: libxml2 reading the file itself, against the service reading it and parsing.
void BM_BareReadFile(benchmark::State& state) {
  const std::string& path = MegabyteFeedFile();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, 0);
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_BareReadFile)->Unit(benchmark::kMillisecond);

void BM_DocumentLoadFile(benchmark::State& state) {
  const std::string& path = MegabyteFeedFile();
  auto document = platform::xml::Document::Create().value();
  for (auto _ : state) {
    const bool loaded = document->Load(path);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_DocumentLoadFile)->Unit(benchmark::kMillisecond);

// Building a document as the feed list and the download queue are saved: an element per entry
// made, appended and given its text. Every made element stays on the document's list, so the
// cost per entry must stay flat as the list grows (items per second at 10 entries is the
// baseline).
void BM_BuildDocumentEntries(benchmark::State& state) {
  const auto entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto document = platform::xml::Document::Create().value();
    platform::xml::Node root = document->CreateElement("FeedList");
    (void)document->SetDocumentElement(root);
    for (int i = 0; i < entries; ++i) {
      platform::xml::Node entry = document->CreateElement("Entry");
      (void)root.AppendChild(entry);
      platform::xml::Node url = document->CreateElement("Url");
      (void)entry.AppendChild(url);
      (void)url.SetText("http://example.org/feeds/" + std::to_string(i));
    }
    benchmark::DoNotOptimize(document);
  }
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_BuildDocumentEntries)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One SetText on a document that holds `range` made elements outside its tree (0: the baseline).
void BM_SetTextBesideUnattachedNodes(benchmark::State& state) {
  auto document = platform::xml::Document::Create().value();
  platform::xml::Node root = document->CreateElement("r");
  (void)document->SetDocumentElement(root);
  for (int64_t i = 0; i < state.range(0); ++i) (void)document->CreateElement("loose");
  for (auto _ : state) (void)root.SetText("text");
}
BENCHMARK(BM_SetTextBesideUnattachedNodes)->Arg(0)->Arg(1000)->Arg(100000);

}  // namespace

// Removes the feed file once the runs are over.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(MegabyteFeedFile().c_str());
  return 0;
}
