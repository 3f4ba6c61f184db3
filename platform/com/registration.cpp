/*
 * Keeps in-process server registrations in the registry under HKEY_CLASSES_ROOT and looks them up
 * again. The register, unregister and find functions all build their key from ClassKeyPath, so
 * they agree on where a class lives. Registry failures are turned into HRESULTs here, and a
 * missing key is given a meaning of its own: success when removing, class not registered when
 * finding.
 */
#include "platform/com/registration.h"

#include "platform/registry/registry.h"

namespace platform::com {

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

constexpr char kInprocServerKey[] = "InprocServer32";
constexpr char kThreadingModelValue[] = "ThreadingModel";

HRESULT FromStatus(platform::Status status) {
  return HResultFromError(status.code());
}

}  // namespace

std::string ClassKeyPath(const Guid& clsid) {
  return "CLSID\\" + FormatGuid(clsid);
}

HRESULT RegisterInprocServer(const InprocServerRegistration& registration) {
  // Replaced whole, so that nothing of an earlier registration (another path, a stale subkey)
  // survives a new one.
  const HRESULT removed = UnregisterInprocServer(registration.clsid);
  // A first registration passes here too, since removing an absent key counts as success. On a
  // real failure nothing new is written.
  if (Failed(removed)) return removed;
  platform::Result<Key> class_key =
      Key::Create(Hive::kClassesRoot, ClassKeyPath(registration.clsid), Access::kAll);
  if (!class_key) return HResultFromError(class_key.code());
  if (platform::Status s = class_key->WriteString("", registration.description); !s) {
    return FromStatus(s);
  }
  platform::Result<Key> server = class_key->CreateSubKey(kInprocServerKey, Access::kAll);
  if (!server) return HResultFromError(server.code());
  if (platform::Status s = server->WriteString("", registration.module_path); !s) {
    return FromStatus(s);
  }
  // The result of this last write is the result of the whole registration.
  return FromStatus(server->WriteString(kThreadingModelValue, registration.threading_model));
}

HRESULT UnregisterInprocServer(const Guid& clsid) {
  const platform::Status status =
      platform::registry::DeleteTree(Hive::kClassesRoot, ClassKeyPath(clsid));
  // Makes removal repeatable, and RegisterInprocServer depends on it for classes not registered
  // before.
  if (status.code() == platform::kErrorFileNotFound) return S_OK;
  return FromStatus(status);
}

HRESULT FindInprocServer(const Guid& clsid, std::string* module_path) {
  if (!module_path) return E_POINTER;
  // Cleared first, so a failed lookup leaves an empty string and not the caller's old value.
  module_path->clear();
  platform::Result<Key> server = Key::Open(
      Hive::kClassesRoot, ClassKeyPath(clsid) + "\\" + kInprocServerKey, Access::kQueryValue);
  if (!server) {
    // A missing class key and a missing InprocServer32 subkey give the same answer. Other errors
    // keep their own code, so a registry failure is not mistaken for an unregistered class.
    return server.code() == platform::kErrorFileNotFound ? REGDB_E_CLASSNOTREG
                                                         : HResultFromError(server.code());
  }
  platform::Result<std::string> path = server->ReadString("");
  // A missing, empty or non-text default value registers no server.
  if (!path || path->empty()) {
    // kSuccess occurs here when the value was read but is empty, so it has to count as absent;
    // converting it would report success without a path.
    const platform::ErrorCode code = path.code();
    const bool absent = code == platform::kSuccess || code == platform::kErrorFileNotFound ||
                        code == platform::kErrorInvalidData;
    return absent ? REGDB_E_CLASSNOTREG : HResultFromError(code);
  }
  *module_path = std::move(*path);
  return S_OK;
}

}  // namespace platform::com
