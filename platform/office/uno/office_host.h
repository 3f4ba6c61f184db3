#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/office/add_in_host.h"
#include "platform/office/uno/uno_application.h"

namespace platform::office::uno {

// The add-ins of one LibreOffice process: the application object they see and their
// connections. Started once, at the office's start or its first Writer document, whichever
// comes first; stopped when the office ends (the add-ins are disconnected, the bars let them go).
//
// Threads: LibreOffice calls its extensions on its main thread and, for remote clients, on the
// threads of its bridges; every member takes the host's one lock, so the office contract's
// objects are only ever used by one thread at a time. A click reads the selection through the
// office while it holds the lock, and the office's own thread may be waiting for that lock
// meanwhile (a menu opening): so the lock is waited for one second at most, and a call that
// does not get it does nothing (the menu shows without the bar's entries, the start waits for
// the next document).
class OfficeHost {
 public:
  static OfficeHost& Instance();

  // Connects the start-up add-ins unless this process already did. `context` is the office's.
  void Start(const css::uno::Reference<css::uno::XComponentContext>& context);
  // The office ends: add-ins are disconnected and nothing is connected again.
  void Stop();

  // The visible controls of the bar "Text" as the entries of a context menu, in bar order (a
  // disabled control's entry is greyed by its command's state, CommandState).
  struct MenuEntry {
    std::string caption;  // with "&" marking the mnemonic, as the bar has it
    std::string command;  // the control's command address (command_address.h)
  };
  std::vector<MenuEntry> TextMenuEntries();
  // Whether the command names a visible button of a bar: empty when not, else its Enabled.
  std::optional<bool> CommandState(std::string_view command);
  // Clicks the button the command names, with `frame`'s view as the active document. False
  // when there is no such visible, enabled button.
  bool RunCommand(std::string_view command, const css::uno::Reference<css::frame::XFrame>& frame);

 private:
  OfficeHost() = default;
  std::unique_lock<std::recursive_timed_mutex> Lock();

  std::recursive_timed_mutex mutex_;
  bool started_ = false;
  bool stopped_ = false;
  com::ComPtr<UnoApplication> application_;
  std::unique_ptr<AddInHost> add_ins_;
};

}  // namespace platform::office::uno
