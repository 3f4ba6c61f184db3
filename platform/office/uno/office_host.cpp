/*
 * Owns the application and its add-ins for the whole process and serves the menus and command
 * handlers. Start builds both, TextMenuEntries turns visible controls into addresses, and
 * CommandState and RunCommand resolve such an address back to a button. They share one recursive
 * mutex, so an add-in may call back in on the same thread during a click. Stop takes everything
 * down for good.
 */
#include "platform/office/uno/office_host.h"

#include <chrono>

#include "platform/office/command_bars.h"
#include "platform/office/uno/command_address.h"

namespace platform::office::uno {
namespace {

// The button a command names on its bar, if it is visible.
com::ComPtr<CommandBarButton> VisibleButton(CommandBarCollection& bars,
                                            const ControlCommand& command) {
  com::ComPtr<CommandBar> bar;
  com::ComPtr<CommandBarControls> controls;
  com::ComPtr<CommandBarControl> control;
  // The lookup is repeated for each command, so an address from an older menu finds nothing once
  // its control is gone.
  if (bars.GetBar(command.bar, &bar) != com::S_OK || bar->GetControls(&controls) != com::S_OK ||
      controls->FindByCaption(command.caption, &control) != com::S_OK) {
    return nullptr;
  }
  bool visible = false;
  if (com::Failed(control->GetVisible(&visible)) || !visible) return nullptr;
  // Null for a visible control that is not a button.
  return control.As<CommandBarButton>();
}

}  // namespace

OfficeHost& OfficeHost::Instance() {
  // Never destroyed: LibreOffice may call its extensions until the process is gone.
  static OfficeHost* host = new OfficeHost();
  return *host;
}

// Waits at most one second, so a caller is not blocked for as long as a click runs. The lock may
// come back unowned, and callers must test it before touching any member.
std::unique_lock<std::recursive_timed_mutex> OfficeHost::Lock() {
  std::unique_lock lock(mutex_, std::defer_lock);
  (void)lock.try_lock_for(std::chrono::seconds(1));
  return lock;
}

void OfficeHost::Start(const css::uno::Reference<css::uno::XComponentContext>& context) {
  const auto lock = Lock();
  if (!lock || started_ || stopped_) return;
  // Set before the add-ins connect: the mutex is recursive, so a nested Start from one of them
  // would otherwise get through.
  started_ = true;
  application_ = com::MakeObject<UnoApplication>(context);
  add_ins_ = std::make_unique<AddInHost>(com::ComPtr<com::Unknown>(application_.get()));
  (void)add_ins_->ConnectStartupAddIns();
}

void OfficeHost::Stop() {
  // The office is ending: wait for a click that is still running.
  std::lock_guard lock(mutex_);
  // Stays set, so a Start that arrives later does nothing.
  stopped_ = true;
  // Add-ins are disconnected while the application still works, and only then is it shut down and
  // released.
  if (add_ins_) add_ins_->DisconnectAll(DisconnectMode::kHostShutdown);
  add_ins_.reset();
  if (application_) application_->Shutdown();
  application_ = nullptr;
}

std::vector<OfficeHost::MenuEntry> OfficeHost::TextMenuEntries() {
  const auto lock = Lock();
  std::vector<MenuEntry> entries;
  if (!lock) return entries;
  com::ComPtr<CommandBar> bar;
  com::ComPtr<CommandBarControls> controls;
  std::int32_t count = 0;
  if (!application_ || application_->bars().GetBar(kTextBar, &bar) != com::S_OK ||
      bar->GetControls(&controls) != com::S_OK || controls->GetCount(&count) != com::S_OK) {
    return entries;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    com::ComPtr<CommandBarControl> control;
    MenuEntry entry;
    bool visible = false;
    // One unreadable, hidden or unnamed control is skipped without losing the rest. An empty
    // caption could not be addressed anyway, as the parser refuses it.
    if (controls->GetItem(i, &control) != com::S_OK ||
        control->GetCaption(&entry.caption) != com::S_OK ||
        control->GetVisible(&visible) != com::S_OK || !visible || entry.caption.empty()) {
      continue;
    }
    entry.command = CommandAddress({kTextBar, entry.caption});
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Nullopt means there is no such command, or the lock was not obtained in time; false means the
// button is there but disabled.
std::optional<bool> OfficeHost::CommandState(std::string_view command) {
  const auto lock = Lock();
  const auto parsed = ParseCommandAddress(command);
  if (!lock || !application_ || !parsed) return std::nullopt;
  const auto button = VisibleButton(application_->bars(), *parsed);
  bool enabled = false;
  if (!button || com::Failed(button->GetEnabled(&enabled))) return std::nullopt;
  return enabled;
}

bool OfficeHost::RunCommand(std::string_view command,
                            const css::uno::Reference<css::frame::XFrame>& frame) {
  const auto lock = Lock();
  const auto parsed = ParseCommandAddress(command);
  if (!lock || !application_ || !parsed) return false;
  const auto button = VisibleButton(application_->bars(), *parsed);
  if (!button) return false;
  // Keep the application while the click runs: an add-in may end the office from its handler.
  const com::ComPtr<UnoApplication> application = application_;
  // The frame is set only for the length of the click. The reset below uses the local reference,
  // because application_ may be null by then if the handler led to Stop.
  application->SetCommandFrame(frame);
  const bool clicked = application->bars().Click(button.get());
  application->SetCommandFrame({});
  return clicked;
}

}  // namespace platform::office::uno
