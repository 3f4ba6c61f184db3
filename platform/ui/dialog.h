#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

namespace platform::ui {

// Answers of dialogs and message boxes, with the system's numbers.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// A window built from a template, its controls children found by id. Its handlers receive
// msg::kInitDialog once the controls exist and before it shows, then the controls' commands and
// notifications. A command kIdOk or kIdCancel (Enter on the default button, Escape, the close
// box) that no handler answers ends the dialog with that result.
class Dialog : public Window {
 public:
  // Builds the dialog and its controls (hidden) and sends msg::kInitDialog. A top-level dialog
  // is a window of its own, owned by `parent` (may be null) and destroyed with it; a child one is
  // drawn inside its parent (a page of a sheet). The handler may be null.
  enum class Frame { kTopLevel, kChild };
  static Dialog* Create(const DialogTemplate& layout, Window* parent, WindowHandler* handler,
                        Frame frame = Frame::kTopLevel);

  template <typename T>
  T* Control(int id) const {
    return ChildAs<T>(id, Depth::kDeep);
  }
  void EndDialog(int result);
  bool IsEnded() const { return ended_; }
  int result() const { return result_; }
  // Presses a control as a click would (buttons, check boxes, radio buttons); false when there
  // is no such control or it is disabled.
  bool Press(int id);
  void CenterOn(const Window* owner);

 protected:
  MessageResult DefaultProcessing(const Message& message) override;

 private:
  explicit Dialog(const WindowSpec& spec, QWidget* widget);
  bool ended_ = false;
  int result_ = 0;
};

// Builds the dialog owned by `owner` (may be null), centres it on the owner, runs it modally and
// answers its end result; destroys it afterwards. The installed modal handler answers in place
// of a person (modal_handler.h); a dialog its handler leaves open ends with kIdCancel.
int RunModalDialog(const DialogTemplate& layout, Window* owner, WindowHandler* handler);

}  // namespace platform::ui
