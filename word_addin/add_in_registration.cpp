/*
 * Writes and removes the registry keys through which the word processor finds the add-in and COM
 * loads it. RegisterAddIn goes from the ProgIDs to the class and then to the add-in list, stopping
 * at the first failure without undoing earlier steps, so a new list entry is written only once its
 * class is in place. UnregisterAddIn takes the opposite way, list entry first, and carries on past
 * failures. The helpers pass registry statuses on as HRESULTs, and FreshKey clears a key before it
 * is written again.
 */
#include "word_addin/add_in_registration.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/registration.h"
#include "platform/office/add_in_host.h"
#include "platform/registry/registry.h"
#include "word_addin/connect.h"

using platform::com::HRESULT;
using platform::com::HResultFromError;
using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

namespace {

constexpr char kProgIdDescription[] = "Connect Class";
constexpr char kClassDescription[] = "CConnect Class";

std::string AddInKeyPath() {
  return std::string(platform::office::kAddInsKey) + "\\" + kConnectVersionIndependentProgId;
}

// Success has to come out as a success code as well, because callers pass statuses through here
// without checking them first.
HRESULT FromStatus(platform::Status status) {
  return HResultFromError(status.code());
}

// Replaces the key at `path` with a fresh one and hands it back in `key`.
HRESULT FreshKey(Hive hive, const std::string& path, std::optional<Key>* key) {
  // A first registration finds nothing to delete, so "file not found" is not an error here; any
  // other failure returns before `key` is filled.
  if (HRESULT hr = FromStatus(platform::registry::DeleteTree(hive, path));
      platform::com::Failed(hr) && hr != HResultFromError(platform::kErrorFileNotFound)) {
    return hr;
  }
  auto created = Key::Create(hive, path, Access::kAll);
  if (!created) return FromStatus(created.status());
  key->emplace(std::move(*created));
  return platform::com::S_OK;
}

// Sets the default value of the sub key `name` of `key` ("" for the key itself).
HRESULT WriteDefault(Key& key, std::string_view name, std::string_view text) {
  if (name.empty()) return FromStatus(key.WriteString("", text));
  auto sub = key.CreateSubKey(name, Access::kAll);
  if (!sub) return FromStatus(sub.status());
  return FromStatus(sub->WriteString("", text));
}

// A null `current_version` leaves CurVer out, as for the versioned ProgID; the version-independent
// one names GlimmetWord.CConnect.1 there. `key` holds a value only if FreshKey succeeded, so each
// dereference waits for a success code.
HRESULT RegisterProgId(const std::string& prog_id, const std::string& clsid,
                       const char* current_version) {
  std::optional<Key> key;
  HRESULT hr = FreshKey(Hive::kClassesRoot, prog_id, &key);
  if (platform::com::Succeeded(hr)) hr = WriteDefault(*key, "", kProgIdDescription);
  if (platform::com::Succeeded(hr)) hr = WriteDefault(*key, "CLSID", clsid);
  if (platform::com::Succeeded(hr) && current_version) {
    hr = WriteDefault(*key, "CurVer", current_version);
  }
  return hr;
}

HRESULT RegisterClass(const std::string& module_path) {
  // Has to come first: the class key is opened below, not created, and the further sub keys are
  // added to what this call wrote.
  HRESULT hr = platform::com::RegisterInprocServer(
      {kConnectClsid, kClassDescription, module_path, "Apartment"});
  if (platform::com::Failed(hr)) return hr;
  auto key =
      Key::Open(Hive::kClassesRoot, platform::com::ClassKeyPath(kConnectClsid), Access::kAll);
  if (!key) return FromStatus(key.status());
  hr = WriteDefault(*key, "ProgID", kConnectProgId);
  if (platform::com::Succeeded(hr)) {
    hr = WriteDefault(*key, "VersionIndependentProgID", kConnectVersionIndependentProgId);
  }
  if (platform::com::Succeeded(hr)) {
    // Gets no default value; the presence of the key is all that is recorded.
    auto programmable = key->CreateSubKey("Programmable", Access::kAll);
    if (!programmable) hr = FromStatus(programmable.status());
  }
  if (platform::com::Succeeded(hr)) {
    hr = WriteDefault(*key, "TypeLib", platform::com::FormatGuid(kConnectTypeLib));
  }
  return hr;
}

HRESULT RegisterAddInEntry() {
  std::optional<Key> key;
  HRESULT hr = FreshKey(Hive::kCurrentUser, AddInKeyPath(), &key);
  if (platform::com::Failed(hr)) return hr;
  // The braced list performs all four writes, in order, before the loop looks at a status; the
  // earliest failure is the one returned.
  for (platform::Status status :
       {key->WriteString("FriendlyName", "Glimmet"),
        key->WriteString("Description", "Glimmet add-in for Word"),
        key->WriteDword("LoadBehavior", 3), key->WriteDword("CommandLineSafe", 1)}) {
    if (!status) return FromStatus(status);
  }
  return platform::com::S_OK;
}

}  // namespace

HRESULT RegisterAddIn(const std::string& module_path) {
  const std::string clsid = platform::com::FormatGuid(kConnectClsid);
  HRESULT hr = RegisterProgId(kConnectProgId, clsid, nullptr);
  if (platform::com::Succeeded(hr)) {
    hr = RegisterProgId(kConnectVersionIndependentProgId, clsid, kConnectProgId);
  }
  if (platform::com::Succeeded(hr)) hr = RegisterClass(module_path);
  if (platform::com::Succeeded(hr)) hr = RegisterAddInEntry();
  return hr;
}

HRESULT UnregisterAddIn() {
  HRESULT first_failure = platform::com::S_OK;
  // Keeps the earliest failure only: if the list entry and a ProgID both fail to go, the caller
  // gets the code for the list entry, and the remaining keys are still tried.
  auto note = [&first_failure](HRESULT hr) {
    if (platform::com::Failed(hr) && platform::com::Succeeded(first_failure)) first_failure = hr;
  };
  auto remove = [&note](Hive hive, const std::string& path) {
    const platform::Status status = platform::registry::DeleteTree(hive, path);
    if (status.code() != platform::kErrorFileNotFound) note(FromStatus(status));
  };
  remove(Hive::kCurrentUser, AddInKeyPath());
  note(platform::com::UnregisterInprocServer(kConnectClsid));
  remove(Hive::kClassesRoot, kConnectVersionIndependentProgId);
  remove(Hive::kClassesRoot, kConnectProgId);
  return first_failure;
}
