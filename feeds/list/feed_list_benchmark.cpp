// Changing one feed of a list of N, as the feed settings do: Modify reads the whole list, the
// change renames one entry, and the list is written back.
#include <string>

#include <benchmark/benchmark.h>

#include "feeds/list/feed_list.h"
#include "testing/sandbox.h"
#include "testing/scale_benchmark.h"

namespace {

void BM_FeedListModifyOneOfN(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("feedlist.xml");
  std::string text = "<FeedList>";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    text += "<Entry><Url>http://feeds.example/" + std::to_string(i) + ".xml</Url><Name>Feed " +
            std::to_string(i) + "</Name><TimeToLive>60</TimeToLive><Disabled>false</Disabled>" +
            "</Entry>";
  }
  testing_support::WriteFile(path, text + "</FeedList>");
  auto list = CFeedList::Create(path);
  if (!list.ok()) {
    state.SkipWithError("no feed list");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    const platform::Status saved = (*list)->Modify([&](std::vector<CFeedListEntry>& entries) {
      entries[entries.size() / 2].Name = "Renamed " + std::to_string(++round);
      return true;
    });
    if (!saved.ok() || (*list)->entries().size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("the list was not saved whole");
    }
  }
  testing_support::ReportItems(state, state.range(0));
}
// 10, 1,000 and 100,000 feeds: one load, change and save of the whole list each time.
BENCHMARK(BM_FeedListModifyOneOfN)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

}  // namespace
