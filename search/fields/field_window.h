#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/window.h"
#include "search/fields/field_toolbar.h"

// The window side shared by the text fields and the combo box: a plain frame laid over the
// placeholder (it hears the control's notifications) with the control filling it, the prompt
// text and its flag, focus reports to the band and the keyboard table of the text fields.
// Destroying the object destroys both windows; when the toolbar window goes first, the object
// notices and does nothing further.
//
// Threads: the toolbar's window thread only.
class CFieldWindow : public platform::ui::WindowHandler {
 public:
  ~CFieldWindow() override;
  CFieldWindow(const CFieldWindow&) = delete;
  CFieldWindow& operator=(const CFieldWindow&) = delete;

  platform::ui::WindowHandle handle() const { return control_; }  // the control (focus target)
  platform::ui::Window* control() const { return platform::ui::FindWindow(control_); }
  bool PromptShown() const { return prompt_shown_; }
  const std::string& PromptText() const { return prompt_; }
  // Stores the prompt and shows it when the field is empty (and, for the history box,
  // unfocused).
  void SetPromptText(std::string_view prompt);
  // Places the frame and the control over `rect` (toolbar client coordinates).
  void Place(const platform::ui::Rect& rect);
  bool HasFocus() const;
  bool TakeFocus();

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 protected:
  explicit CFieldWindow(CFieldToolbar& toolbar) : toolbar_(&toolbar) {}
  // Makes the frame over `rect` with the control id `id`; the subclass then makes its control
  // inside it (FrameWindow() as parent, FrameRect() as rectangle) and calls AttachControl.
  bool CreateFrame(const platform::ui::Rect& rect, int id);
  platform::ui::Window* FrameWindow() const { return platform::ui::FindWindow(frame_); }
  platform::ui::Rect FrameRect() const;
  void AttachControl(platform::ui::Window& control);
  CFieldToolbar& fieldToolbar() const { return *toolbar_; }

  // The text boxes: the control's text as the user sees it, and setting it.
  virtual std::string ControlText() const = 0;
  virtual void SetControlText(std::string_view text) = 0;
  virtual void SetControlColor(platform::ui::Color color) = 0;
  // Whether the prompt may show now (the text box: always; the history box: unless focused).
  virtual bool PromptAllowed() const { return true; }
  virtual void OnFocusChanged(bool gained);
  // A notification of the control (kCommand code) reaching the frame.
  virtual void OnControlCommand(int code) = 0;
  // Whether Enter searches: the text field has text. The combo box handles no keys.
  virtual bool HandlesKeys() const { return true; }

  void ShowPrompt();
  void HidePrompt();
  // Keeps the prompt text without showing it (the combo box shows it as a list entry).
  void StorePromptText(std::string_view prompt) { prompt_ = prompt; }
  // Notes the focus and reports it to the band.
  void ReportFocus(bool gained);
  // Hides the prompt, sets the text and shows the prompt again when the text is empty. Changes
  // made here are not reported as typed.
  void SetFieldText(std::string_view text);
  // The typed text, "" while the prompt shows.
  std::string FieldText() const;
  bool Updating() const { return updating_ > 0; }
  // Whether the control had the focus at its last focus report.
  bool Focused() const { return focused_; }

  class UpdateScope {
   public:
    explicit UpdateScope(CFieldWindow& window) : window_(window) { ++window_.updating_; }
    ~UpdateScope() { --window_.updating_; }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

   private:
    CFieldWindow& window_;
  };

 private:
  std::optional<platform::ui::MessageResult> OnKey(const platform::ui::Message& key,
                                                   bool forwarded);

  CFieldToolbar* toolbar_ = nullptr;
  platform::ui::WindowHandle frame_ = platform::ui::WindowHandle::kNone;
  platform::ui::WindowHandle control_ = platform::ui::WindowHandle::kNone;
  std::string prompt_;
  bool prompt_shown_ = false;
  bool focused_ = false;
  int updating_ = 0;
};

// The colours of a field's text, from the desktop's theme (light or dark): its grey text for the
// prompt, its window text for a value.
inline platform::ui::Color PromptTextColor() {
  return platform::ui::SystemColor(platform::ui::SystemColorRole::kGrayText);
}
inline platform::ui::Color WindowTextColor() {
  return platform::ui::SystemColor(platform::ui::SystemColorRole::kWindowText);
}
