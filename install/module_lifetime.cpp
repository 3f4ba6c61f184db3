#include "install/module_lifetime.h"

#include <memory>

#include "config/named_objects.h"
#include "resources/ostrin/strings.h"

namespace {

struct ModuleState {
  std::unique_ptr<platform::sync::NamedMutex> in_use;
};

// Lives for the whole process: the loader's detach may come after other statics are gone.
ModuleState& State() {
  static ModuleState* state = new ModuleState();
  return *state;
}

}  // namespace

std::string InUseMutexName() {
  return std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)) +
         "_DllInUse";
}

bool ToolbarModuleProcessAttach() {
  (void)BandClsid();
  State().in_use = CreateNamedMutex(InUseMutexName());
  return true;
}

void ToolbarModuleProcessDetach() {
  State().in_use.reset();
}

const platform::com::Guid& BandClsid() {
  static const platform::com::Guid clsid =
      platform::com::ParseGuid(std::string("{") +
                               resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid) +
                               "}")
          .value_or(platform::com::kNullGuid);
  return clsid;
}

bool HoldsInUseMutex() {
  return State().in_use != nullptr;
}
