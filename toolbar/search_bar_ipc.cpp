#include "toolbar/search_bar_ipc.h"

#include <optional>
#include <string>
#include <utility>

#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "config/options.h"
#include "platform/base/error.h"
#include "platform/registry/registry.h"
#include "platform/sync/named_event.h"
#include "platform/sync/named_mutex.h"
#include "platform/sync/shared_value.h"
#include "platform/ui/window.h"
#include "resources/ostrin/strings.h"
#include "toolbar/notice_log.h"

namespace {

using platform::registry::Access;
using platform::registry::Hive;
using platform::registry::Key;
using platform::sync::NamedMutex;

constexpr char kIpcMessageId[] = "IpcMessageId";
constexpr char kIpcNoticeLog[] = "IpcNoticeLog";

std::string BandClsid() {
  return resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid);
}

// The stored log: empty when there is none yet; none when it cannot be read now. A value that is
// not a log counts as no log, so that the next send starts a readable one.
std::optional<NoticeLog> ReadLog(const Key& key) {
  const auto value = key.QueryValue(kIpcNoticeLog);
  if (!value.ok()) {
    if (value.status().code() == platform::kErrorFileNotFound) return NoticeLog{};
    return std::nullopt;
  }
  if (value->type != platform::registry::ValueType::kBinary) return NoticeLog{};
  return NoticeLog::Decode(value->data).value_or(NoticeLog{});
}

std::optional<NoticeLog> ReadLog() {
  const auto key = Key::Open(Hive::kCurrentUser, OptionsKeyPath("Options"), Access::kQueryValue);
  if (!key.ok()) {
    if (key.status().code() == platform::kErrorFileNotFound) return NoticeLog{};
    return std::nullopt;
  }
  return ReadLog(*key);
}

}  // namespace

platform::Result<std::unique_ptr<CSearchBarIPC>> CSearchBarIPC::Create(
    platform::ui::WindowHandle window) {
  const std::string clsid = BandClsid();
  auto mutex = NamedMutex::Create(NamedObjectName("SearchBarIPC_" + clsid));
  if (!mutex.ok()) return mutex.status();
  // The event and the send count stay in the user's own namespace even on a terminal server:
  // the log they announce is the user's own registry.
  auto event = platform::sync::NamedEvent::Create("SearchBarIPCEvent_" + clsid);
  if (!event.ok()) return event.status();
  auto sends = platform::sync::SharedValue::Create("SearchBarIPCSequence_" + clsid);
  if (!sends.ok()) return sends.status();
  return std::unique_ptr<CSearchBarIPC>(
      new CSearchBarIPC(window, std::move(*mutex), std::move(*event), std::move(*sends)));
}

CSearchBarIPC::CSearchBarIPC(platform::ui::WindowHandle window,
                             std::unique_ptr<platform::sync::NamedMutex> mutex,
                             std::unique_ptr<platform::sync::NamedEvent> event,
                             std::unique_ptr<platform::sync::SharedValue> sends)
    : mutex_(std::move(mutex)),
      event_(std::move(event)),
      sends_(std::move(sends)),
      target_(window) {
  {
    CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
    // Both read under the lock, which senders hold until they have counted their send: a notice
    // sent meanwhile is then either before the start or delivered, never both nor neither.
    cursor_ = CursorAtEnd(ReadLog().value_or(NoticeLog{}));
    sends_seen_ = sends_->Load();
  }
  listener_ = std::thread([this] { Listen(); });
}

CSearchBarIPC::~CSearchBarIPC() {
  StopChannel();
  if (listener_.joinable()) listener_.join();
}

bool CSearchBarIPC::SendNotice(std::uint32_t code) {
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  auto key = Key::Create(Hive::kCurrentUser, OptionsKeyPath("Options"),
                         Access::kQueryValue | Access::kWrite);
  if (!key.ok()) return false;
  std::optional<NoticeLog> log = ReadLog(*key);
  if (!log) return false;
  if (log->id == 0) *log = NoticeLog::Start();
  log->Append(code);
  if (!key->WriteBinary(kIpcNoticeLog, log->Encode()).ok()) return false;
  (void)key->WriteDword(kIpcMessageId, code);
  std::uint64_t sends = sends_->Load();
  while (!sends_->CompareExchange(sends, sends + 1)) {
  }
  event_->Pulse();
  return true;
}

void CSearchBarIPC::StopChannel() {
  {
    std::lock_guard guard(lock_);
    if (stopped_.exchange(true)) return;
    target_ = platform::ui::WindowHandle::kNone;
  }
  // Wakes this listener at once; if the send fails it still ends at its next re-check.
  (void)SendNotice(0);
}

void CSearchBarIPC::Listen() {
  while (!stopped_.load()) {
    const std::uint64_t sends = sends_->Load();
    // Only a log that could be read moves the mark on, so a failed read is retried.
    if (sends != sends_seen_ && DeliverNew()) {
      sends_seen_ = sends;
      continue;
    }
    if (event_->Wait(kRecheckInterval) == platform::sync::EventWait::kFailed) {
      std::this_thread::sleep_for(kRecheckInterval);
    }
  }
}

bool CSearchBarIPC::DeliverNew() {
  std::optional<NoticeLog> log;
  {
    CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
    log = ReadLog();
  }
  if (!log) return false;
  const NoticeBatch batch = NoticesSince(*log, cursor_);
  cursor_ = batch.cursor;
  std::lock_guard guard(lock_);
  if (target_ == platform::ui::WindowHandle::kNone) return true;
  const auto post = [this](std::uint32_t code) {
    (void)platform::ui::PostMessage(target_, platform::ui::Message{code, 0, 0});
  };
  if (batch.missed) post(kCatchUpCode);
  for (std::uint32_t code : batch.codes) {
    if (code != 0) post(code);
  }
  return true;
}
