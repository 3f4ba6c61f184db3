#pragma once

#include "platform/com/unknown.h"

namespace platform::office {

// Why the host connects an add-in.
enum class ConnectMode { kAfterStartup, kStartup, kExternal, kCommandLine };
// Why the host disconnects it.
enum class DisconnectMode { kHostShutdown, kUserClosed };

// What a word-processor add-in implements. The host creates the add-in's class by CLSID, calls
// OnConnection once, the three notifications as they happen and OnDisconnection once before it
// lets the add-in go.
//
// Threads: every call comes from the host's GUI thread, and an add-in calls the host's objects
// from there only. Errors: the add-in's answer is reported by the host at most; a failing
// OnConnection leaves the add-in connected as far as the host is concerned (it still gets
// OnDisconnection).
class AddIn : public com::Unknown {
 public:
  static constexpr com::Guid kIid = com::MakeGuid("C5B1413F-B20E-4759-9276-3094D7673390");

  // `application` is the host's application object (ask it for office::Application);
  // `add_in_instance` is the host's object that stands for this add-in (may be null). The add-in
  // takes references of its own to what it keeps.
  virtual com::HRESULT OnConnection(com::Unknown* application, ConnectMode mode,
                                    com::Unknown* add_in_instance) = 0;
  // The add-in removes what it added to the host and releases every host object it holds.
  virtual com::HRESULT OnDisconnection(DisconnectMode mode) = 0;
  // The set of connected add-ins changed.
  virtual com::HRESULT OnAddInsUpdate() = 0;
  // The host has finished starting (after every start-up add-in is connected).
  virtual com::HRESULT OnStartupComplete() = 0;
  // The host is about to end; OnDisconnection follows.
  virtual com::HRESULT OnBeginShutdown() = 0;
};

}  // namespace platform::office
