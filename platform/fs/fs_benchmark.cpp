#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/fs/file_system.h"
#include "platform/fs/temp_beside.h"
#include "testing/sandbox.h"

namespace platform::fs {
namespace {

const std::string kContent(2048, 'x');

// A data folder with `others` files beside the one that is saved, as the user data folder holds
// cache files and pages next to the feed list.
std::string FolderWith(testing_support::Sandbox& sandbox, int others) {
  const std::string folder = sandbox.Path("data" + std::to_string(others));
  std::filesystem::create_directories(folder);
  for (int i = 0; i < others; ++i) {
    testing_support::WriteFile(folder + "/cache" + std::to_string(i) + ".xml", "x");
  }
  return folder;
}

// The save as every rewritten file goes: the temporary file beside it (locked, with the removal
// of what killed writers left), flushed, renamed.
void BM_ReplaceFileAtomically(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const std::string target = FolderWith(sandbox, static_cast<int>(state.range(0))) + "/list.xml";
  for (auto _ : state) {
    if (!ReplaceFileAtomically(target, kContent).ok()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ReplaceFileAtomically)->Arg(0)->Arg(300);

// The look for what killed writers left, alone: one pass over the folder's names.
void BM_RemoveStaleTempFiles(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const std::string target = FolderWith(sandbox, static_cast<int>(state.range(0))) + "/list.xml";
  for (auto _ : state) benchmark::DoNotOptimize(RemoveStaleTempFiles(target));
}
BENCHMARK(BM_RemoveStaleTempFiles)->Arg(0)->Arg(300);

// The baseline: the bare steps of an atomic save (make, write, flush, rename), nothing else.
void BM_BareWriteFlushRename(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const std::string target = FolderWith(sandbox, static_cast<int>(state.range(0))) + "/list.xml";
  for (auto _ : state) {
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    const bool ok =
        fd >= 0 &&
        ::write(fd, kContent.data(), kContent.size()) == static_cast<ssize_t>(kContent.size()) &&
        ::fsync(fd) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_BareWriteFlushRename)->Arg(0)->Arg(300);

}  // namespace
}  // namespace platform::fs
