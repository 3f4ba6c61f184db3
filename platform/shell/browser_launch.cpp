/*
 * Picks a browser executable and starts it with the address as its single argument. Both open
 * functions settle on a program by looking at the file system first and then hand it to
 * StartDetached, so a missing program is answered without a spawn. No shell takes part, and nobody
 * waits for the browser or learns its exit code.
 */
#include "platform/shell/browser_launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/base/paths.h"
#include "platform/shell/module.h"
#include "platform/shell/process.h"

namespace platform::shell {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a program passes; a folder is refused even though it
  // usually has the execute bit.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// A program name is looked up in PATH the way the spawn will look it up; a path is taken as is.
bool ProgramExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const auto colon = folders.find(':');
    std::string candidate(colon == 0 ? std::string_view(".") : folders.substr(0, colon));
    candidate.append("/").append(program);
    if (IsExecutableFile(candidate)) return true;
    if (colon == std::string_view::npos) return false;
    folders.remove_prefix(colon + 1);
  }
}

// The Process object dies on return. That leaves a running browser alone and hands its exit to a
// background thread, so the status tells just whether the start worked.
Status StartDetached(const std::string& program, const std::string& url) {
  auto started = Process::Start(program, {url});
  return started ? Status::Ok() : started.status();
}

}  // namespace

Result<std::string> PlatformBrowserPath() {
  std::vector<std::string> candidates;
  std::string configured = platform::PlatformSetting("browser_program", "");
  if (!configured.empty()) candidates.push_back(std::move(configured));
  // A folder that cannot be found merely drops its candidate; the others are still tried.
  if (auto folder = ExecutableFolder()) {
    candidates.push_back(*folder + "/" + kPlatformBrowserProgram);
  }
  // This code lives in the platform library; the browser is installed in the bin folder beside
  // the library folder.
  if (auto folder = ModuleFolder(reinterpret_cast<const void*>(&PlatformBrowserPath))) {
    candidates.push_back(*folder + "/../bin/" + kPlatformBrowserProgram);
  }
  for (const std::string& candidate : candidates) {
    // A configured program that is missing or not executable falls through to the installed
    // places.
    if (IsExecutableFile(candidate)) return candidate;
  }
  return Status(kErrorFileNotFound);
}

Status OpenInPlatformBrowser(const std::string& url) {
  auto browser = PlatformBrowserPath();
  if (!browser) return browser.status();
  return StartDetached(*browser, url);
}

Status OpenInDefaultBrowser(const std::string& url) {
  if (const char* browsers = std::getenv("BROWSER"); browsers && *browsers) {
    std::string_view list = browsers;
    while (!list.empty()) {
      const auto colon = list.find(':');
      const std::string program(list.substr(0, colon));
      // The file check decides, not a successful start: a program that is found but fails to start
      // ends the search with its error.
      if (ProgramExists(program)) return StartDetached(program, url);
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  if (ProgramExists("xdg-open")) return StartDetached("xdg-open", url);
  return kErrorFileNotFound;
}

}  // namespace platform::shell
