// Private memory of the browser with 5 windows, with the Trevant toolbar in each (its ticker and
// content buttons show local pages in engine views of their own) and without it, alternately in
// the same run; and again with the ticker as a plain button, where the toolbar has no page. Private
// memory is the sum of Private_Clean and Private_Dirty of the browser and every process below it
// (the engine's zygotes and renderers); the renderer count comes along.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ostrin/toolbar_benchmark_support.h"
#include "testing/e2e/browser_session.h"
#include "testing/http_server/http_server.h"

namespace {

using namespace toolbar_benchmark;

struct ProcessTreeMemory {
  double private_mb = 0;
  int renderers = 0;
};

// Every process's parent, from /proc.
std::map<int, int> Parents() {
  std::map<int, int> parents;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return parents;
  while (dirent* entry = readdir(proc)) {
    const int pid = atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The command name is in parentheses and may hold spaces: the fields follow the last ")".
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    parents[pid] = parent;
  }
  closedir(proc);
  return parents;
}

bool Below(int pid, int ancestor, const std::map<int, int>& parents) {
  for (int hops = 0; pid > 1 && hops < 64; ++hops) {
    auto found = parents.find(pid);
    if (found == parents.end()) return false;
    if (found->second == ancestor) return true;
    pid = found->second;
  }
  return false;
}

bool IsZygote(int pid) {
  std::ifstream command("/proc/" + std::to_string(pid) + "/cmdline");
  const std::string text((std::istreambuf_iterator<char>(command)), {});
  return text.find("--type=zygote") != std::string::npos;
}

// The processes below this one: the browser it started and the browser's engine processes.
ProcessTreeMemory MeasureChildren() {
  ProcessTreeMemory memory;
  const std::map<int, int> parents = Parents();
  for (const auto& [pid, parent] : parents) {
    if (!Below(pid, getpid(), parents)) continue;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    std::getline(rollup, line);  // the address range the figures cover
    while (std::getline(rollup, line)) {
      std::istringstream fields(line);
      std::string name;
      double kb = 0;
      if ((fields >> name >> kb) && (name == "Private_Clean:" || name == "Private_Dirty:")) {
        memory.private_mb += kb / 1024;
      }
    }
    // Renderers are forked from the engine's zygote and keep its command line.
    if (IsZygote(pid) && IsZygote(parents.at(pid))) ++memory.renderers;
  }
  return memory;
}

// With `ticker_as_button` the toolbar shows its ticker as a plain button, so that no toolbar page
// needs an engine view: what remains is the cost of the toolbar without pages of its own.
void PrivateMemoryWithWindows(benchmark::State& state, int windows, bool ticker_as_button) {
  InstalledToolbar toolbar;
  if (ticker_as_button) {
    auto options =
        reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kAll);
    if (!options.ok() || !options->WriteBool("TickerAsButtonOnly", true).ok()) {
      state.SkipWithError("cannot set the ticker option");
      return;
    }
  }
  // The windows show a web site, as users' windows mostly do (the toolbar's pages are local).
  testing_support::WriteFile(toolbar.sandbox().Path("site/start.html"), kWindowPage);
  testing_support::HttpServer server;
  server.ServeFolder("/", toolbar.sandbox().Path("site"));
  if (!server.Start()) {
    state.SkipWithError("no test server");
    return;
  }
  const std::string page = server.Url("/start.html");
  int renderers[2] = {0, 0};
  Interleave(state, toolbar, [&](bool with_toolbar) -> std::optional<double> {
    auto browser = OpenWindows(state, page, windows, with_toolbar);
    if (!browser) return std::nullopt;
    // The toolbar's pages load after the window's first page; give them time to settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const ProcessTreeMemory memory = MeasureChildren();
    renderers[with_toolbar] = memory.renderers;
    browser->Quit();
    // Reported in the time column as milliseconds stand for megabytes.
    return memory.private_mb;
  });
  state.counters["bare_renderers"] = renderers[0];
  state.counters["toolbar_renderers"] = renderers[1];
  // The shared interleaving names its sums after times; here they are megabytes.
  for (const char* which : {"bare", "toolbar"}) {
    const std::string ms = std::string(which) + "_ms";
    if (auto sum = state.counters.find(ms); sum != state.counters.end()) {
      state.counters[std::string(which) + "_private_mb"] = sum->second;
      state.counters.erase(ms);
    }
  }
}

BENCHMARK_CAPTURE(PrivateMemoryWithWindows, windows_5, 5, false)
    ->UseManualTime()
    ->Iterations(QuickRun() ? 1 : 3)
    ->Unit(benchmark::kMillisecond);
// Not in the quick pass: a figure for comparison only.
[[maybe_unused]] const bool kTickerAsButtonRegistered =
    !QuickRun() &&
    benchmark::RegisterBenchmark("PrivateMemoryWithWindows/windows_5_ticker_as_button",
                                 PrivateMemoryWithWindows, 5, true)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond) != nullptr;

}  // namespace
