#include "config/named_objects.h"

#include <atomic>

#include "config/named_objects_testing.h"
#include "platform/base/paths.h"

namespace {

// -1 until the first call has read the setting. Two first calls at once both read it and agree.
std::atomic<int> terminal_server_answer{-1};

}  // namespace

bool IsTerminalServer() {
  int answer = terminal_server_answer.load();
  if (answer < 0) {
    answer = platform::PlatformSetting("terminal_server", "0") == "1" ? 1 : 0;
    terminal_server_answer.store(answer);
  }
  return answer == 1;
}

void ResetTerminalServerForTesting() {
  terminal_server_answer.store(-1);
}

std::string NamedObjectName(const std::string& name) {
  return IsTerminalServer() ? "Global\\" + name : name;
}

std::unique_ptr<platform::sync::NamedMutex> CreateNamedMutex(const std::string& name) {
  auto mutex = platform::sync::NamedMutex::Create(NamedObjectName(name));
  return mutex.ok() ? std::move(*mutex) : nullptr;
}
