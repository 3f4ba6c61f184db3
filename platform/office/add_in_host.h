#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/office/add_in.h"

namespace platform::office {

// Where the word processor finds its add-ins, under HKEY_CURRENT_USER: one subkey per add-in,
// named by the add-in's ProgID, with the DWORD "LoadBehavior" (bit 0: connected, bit 1: connect
// at start-up; 3 is the usual value) and the texts "FriendlyName" and "Description". The ProgID
// names the class through the default value of HKCR\<ProgID>\CLSID (a braced GUID).
inline constexpr char kAddInsKey[] = "Software\\Microsoft\\Office\\Word\\Addins";
inline constexpr std::uint32_t kLoadAtStartup = 0x2;

struct RegisteredAddIn {
  std::string prog_id;
  std::string friendly_name;
  std::uint32_t load_behavior = 0;
  std::optional<com::Guid> clsid;  // empty when the ProgID names no class
};

// The add-ins of the current user in the order the registry lists them. Missing or unreadable
// keys and values are left out or empty. Any thread.
std::vector<RegisteredAddIn> ListRegisteredAddIns();

// What happened to one add-in at start-up.
struct AddInOutcome {
  std::string prog_id;
  com::HRESULT result = com::S_OK;  // of the activation, or else of OnConnection
};

// The connected add-ins of one application object. Threads: the host's GUI thread only.
class AddInHost {
 public:
  // `application` is handed to each add-in's OnConnection; the host keeps a reference to it
  // while add-ins are connected.
  explicit AddInHost(com::ComPtr<com::Unknown> application);
  // Disconnects whatever is still connected (kHostShutdown).
  ~AddInHost();
  AddInHost(const AddInHost&) = delete;
  AddInHost& operator=(const AddInHost&) = delete;

  // Creates every registered add-in with the start-up bit by its CLSID (platform/com activation)
  // and connects it (kStartup); then tells every connected one that start-up is complete. An
  // add-in that cannot be created is skipped; one whose OnConnection fails stays connected, so
  // that it is disconnected like the others. Answers each attempt's outcome.
  std::vector<AddInOutcome> ConnectStartupAddIns();
  // Connects one add-in object (kAfterStartup unless said otherwise).
  com::HRESULT Connect(com::ComPtr<AddIn> add_in, std::string prog_id,
                       ConnectMode mode = ConnectMode::kAfterStartup);
  // Tells every add-in that the host ends, disconnects them in the reverse order of connection
  // and releases them.
  void DisconnectAll(DisconnectMode mode);

  std::size_t connected_count() const { return add_ins_.size(); }

 private:
  struct Connected {
    std::string prog_id;
    com::ComPtr<AddIn> add_in;
  };

  com::ComPtr<com::Unknown> application_;
  std::vector<Connected> add_ins_;
};

}  // namespace platform::office
