#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

// What the loader needs to find a class: HKCR\CLSID\{clsid} with `description` as its default
// value, and its InprocServer32 subkey with the module path as default value and ThreadingModel.
struct InprocServerRegistration {
  Guid clsid;
  std::string description;
  std::string module_path;
  std::string threading_model = "Apartment";
};

// "CLSID\{...}" under HKEY_CLASSES_ROOT, upper-case braced form.
std::string ClassKeyPath(const Guid& clsid);

// Replaces HKCR\CLSID\{clsid} whole with `registration`. S_OK, or the registry's error number as
// a result code (HResultFromError). Any thread.
HRESULT RegisterInprocServer(const InprocServerRegistration& registration);
// Deletes the tree HKCR\CLSID\{clsid}; S_OK also when it does not exist; other registry errors
// as result codes. The parent key CLSID stays.
HRESULT UnregisterInprocServer(const Guid& clsid);
// The registered module path of `clsid` (default value of its InprocServer32 key);
// REGDB_E_CLASSNOTREG when the class or the value is missing or empty.
HRESULT FindInprocServer(const Guid& clsid, std::string* module_path);

// The absolute path of the loaded file (program or module) that contains `address`; nothing for
// an address outside every loaded file.
std::optional<std::string> ModulePathOf(const void* address);

}  // namespace platform::com
