#include "platform/office/add_in_host.h"

#include <utility>

#include "platform/com/activation.h"
#include "platform/registry/registry.h"

namespace platform::office {
namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;

std::optional<com::Guid> ClassOfProgId(const std::string& prog_id) {
  auto key = Key::Open(Hive::kClassesRoot, prog_id + "\\CLSID", Access::kQueryValue);
  if (!key) return std::nullopt;
  auto text = key->ReadString("");
  if (!text) return std::nullopt;
  return com::ParseGuid(*text);
}

RegisteredAddIn ReadAddIn(const Key& add_ins, const std::string& prog_id) {
  RegisteredAddIn add_in;
  add_in.prog_id = prog_id;
  add_in.clsid = ClassOfProgId(prog_id);
  auto key = add_ins.OpenSubKey(prog_id, Access::kQueryValue);
  if (!key) return add_in;
  if (auto name = key->ReadString("FriendlyName")) add_in.friendly_name = *name;
  (void)key->ReadDword("LoadBehavior", &add_in.load_behavior);
  return add_in;
}

}  // namespace

std::vector<RegisteredAddIn> ListRegisteredAddIns() {
  std::vector<RegisteredAddIn> found;
  auto add_ins = Key::Open(Hive::kCurrentUser, kAddInsKey, Access::kRead);
  if (!add_ins) return found;
  for (std::uint32_t index = 0;; ++index) {
    auto name = add_ins->EnumSubKey(index);
    if (!name) break;
    found.push_back(ReadAddIn(*add_ins, *name));
  }
  return found;
}

AddInHost::AddInHost(com::ComPtr<com::Unknown> application)
    : application_(std::move(application)) {}

AddInHost::~AddInHost() {
  DisconnectAll(DisconnectMode::kHostShutdown);
}

std::vector<AddInOutcome> AddInHost::ConnectStartupAddIns() {
  std::vector<AddInOutcome> outcomes;
  for (RegisteredAddIn& registered : ListRegisteredAddIns()) {
    if (!(registered.load_behavior & kLoadAtStartup)) continue;
    AddInOutcome outcome{registered.prog_id, com::REGDB_E_CLASSNOTREG};
    com::ComPtr<AddIn> add_in;
    if (registered.clsid) outcome.result = com::CreateInstance(*registered.clsid, &add_in);
    if (add_in) outcome.result = Connect(add_in, registered.prog_id, ConnectMode::kStartup);
    outcomes.push_back(std::move(outcome));
  }
  for (const Connected& connected : add_ins_) (void)connected.add_in->OnStartupComplete();
  return outcomes;
}

com::HRESULT AddInHost::Connect(com::ComPtr<AddIn> add_in, std::string prog_id, ConnectMode mode) {
  if (!add_in) return com::E_POINTER;
  add_ins_.push_back({std::move(prog_id), add_in});
  return add_in->OnConnection(application_.get(), mode, nullptr);
}

void AddInHost::DisconnectAll(DisconnectMode mode) {
  std::vector<Connected> add_ins = std::exchange(add_ins_, {});
  if (mode == DisconnectMode::kHostShutdown) {
    for (const Connected& connected : add_ins) (void)connected.add_in->OnBeginShutdown();
  }
  for (auto it = add_ins.rbegin(); it != add_ins.rend(); ++it) {
    (void)it->add_in->OnDisconnection(mode);
  }
}

}  // namespace platform::office
