#include "platform/net/offline.h"

#include <cstdint>

#include "platform/registry/registry.h"

namespace platform::net {

namespace {

constexpr const char* kBrowserKey = "Software\\Ostrin\\Platform\\Browser";
constexpr const char* kWorkOfflineValue = "WorkOffline";

}  // namespace

bool IsOffline() {
  auto key =
      registry::Key::Open(registry::Hive::kCurrentUser, kBrowserKey, registry::Access::kQueryValue);
  if (!key) return false;
  std::uint32_t value = 0;
  return key->ReadDword(kWorkOfflineValue, &value).ok() && value != 0;
}

platform::Status SetWorkOffline(bool offline) {
  auto key =
      registry::Key::Create(registry::Hive::kCurrentUser, kBrowserKey, registry::Access::kSetValue);
  if (!key) return key.status();
  return key->WriteDword(kWorkOfflineValue, offline ? 1 : 0);
}

}  // namespace platform::net
