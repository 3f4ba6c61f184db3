#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/base/result.h"
#include "platform/sync/wait.h"
#include "platform/ui/geometry.h"
#include "toolbar/notice_log.h"

namespace platform::sync {
class NamedEvent;
class NamedMutex;
class SharedValue;
}  // namespace platform::sync

// The notice channel of one toolbar window. A notice is a 32-bit code; every listening toolbar
// window of the user, in every process and the sender's own included, receives every notice
// once, in the order the notices were sent, as a posted window message with that number and
// both parameters 0. Code 0 is never posted: it only wakes the listeners (stopping uses it).
//
// Shared by all channels of the user: the mutex "SearchBarIPC_<band CLSID>" (machine-wide on a
// terminal server), the event "SearchBarIPCEvent_<band CLSID>", the registry values
// `IpcMessageId` (the last code, for peers that read it) and `IpcNoticeLog` (NoticeLog) under
// OptionsKeyPath("Options"), and the shared value "SearchBarIPCSequence_<band CLSID>", which
// counts sends so that a listener can tell cheaply whether the log has grown.
//
// Each channel runs one listener thread. It wakes on every pulse of the event and, because a
// pulse only releases the waits under way at that instant, also every kRecheckInterval; on each
// wake it delivers whatever the log holds beyond the last notice it delivered. A new channel
// starts at the end of the log: notices sent before its creation are not delivered to it. A
// listener that fell behind by more than NoticeLog::kCapacity notices (or finds the log removed
// and begun again) posts kCatchUpCode once before the notices the log still holds, so its window
// reloads all shared state instead of acting on stale values.
//
// Threads: Create, StopChannel and destruction on the window's thread; SendNotice from any thread.
class CSearchBarIPC {
 public:
  // How long a missed pulse can delay a notice at most.
  static constexpr platform::sync::Timeout kRecheckInterval{100};
  // WM_APPLY_CONTENT_SETTINGS: rebuild the toolbar from the options, lists and content.
  static constexpr std::uint32_t kCatchUpCode = 0x8002;

  // Opens (or creates) the shared objects and starts the listener for `window`. Errors: those of
  // creating the named objects (kErrorAccessDenied, kErrorPathNotFound, kErrorInvalidHandle).
  static platform::Result<std::unique_ptr<CSearchBarIPC>> Create(platform::ui::WindowHandle window);

  // Stops the channel if it still runs and waits for its listener thread to end (within about
  // kRecheckInterval, even when the stop notice cannot be sent).
  ~CSearchBarIPC();
  CSearchBarIPC(const CSearchBarIPC&) = delete;
  CSearchBarIPC& operator=(const CSearchBarIPC&) = delete;

  // Appends `code` to the user's log, sets `IpcMessageId` to it and wakes every listener. False
  // when the registry could not be written; nothing is then delivered to anyone.
  bool SendNotice(std::uint32_t code);

  // Detaches the window (no message is posted to it once this returns) and makes the listener
  // end; the other channels receive code 0 and post nothing. A second call does nothing.
  void StopChannel();

 private:
  CSearchBarIPC(platform::ui::WindowHandle window,
                std::unique_ptr<platform::sync::NamedMutex> mutex,
                std::unique_ptr<platform::sync::NamedEvent> event,
                std::unique_ptr<platform::sync::SharedValue> sends);

  void Listen();
  // Posts what the log holds beyond cursor_; false when the log cannot be read now.
  bool DeliverNew();

  std::unique_ptr<platform::sync::NamedMutex> mutex_;
  std::unique_ptr<platform::sync::NamedEvent> event_;
  std::unique_ptr<platform::sync::SharedValue> sends_;

  // Guards target_ so that no notice is posted after StopChannel has returned.
  std::mutex lock_;
  platform::ui::WindowHandle target_ = platform::ui::WindowHandle::kNone;
  std::atomic<bool> stopped_{false};

  // Listener thread only.
  NoticeCursor cursor_;
  std::uint64_t sends_seen_ = 0;  // the send count when the log was last read
  std::thread listener_;
};
