#include "search/fields/field_window.h"

#include <string>

#include "search/fields/field_keys.h"

namespace ui = platform::ui;

CFieldWindow::~CFieldWindow() {
  // The control is the frame's child and goes with it.
  if (ui::IsWindow(frame_)) ui::DestroyWindow(frame_);
}

bool CFieldWindow::CreateFrame(const ui::Rect& rect, int id) {
  ui::Toolbar* bar = toolbar_->FieldBar();
  if (bar == nullptr) return false;
  ui::WindowSpec spec;
  spec.parent = bar;
  spec.rect = rect;
  spec.id = id;
  // Named after its command so that automation of the browser can find a field's window.
  spec.automation_name = "SearchField" + std::to_string(id);
  ui::Window* frame = ui::CreateWindow(spec, this);
  if (frame == nullptr) return false;
  frame_ = frame->handle();
  return true;
}

ui::Rect CFieldWindow::FrameRect() const {
  ui::Window* frame = FrameWindow();
  return frame == nullptr ? ui::Rect{} : frame->ClientRect();
}

void CFieldWindow::AttachControl(ui::Window& control) {
  control_ = control.handle();
  control.PushHandler(this);
}

void CFieldWindow::Place(const ui::Rect& rect) {
  ui::Window* frame = FrameWindow();
  if (frame == nullptr) return;
  frame->SetGeometry(rect);
  if (ui::Window* box = control()) box->SetGeometry(frame->ClientRect());
}

bool CFieldWindow::HasFocus() const {
  const ui::Window* box = control();
  return box != nullptr && box->HasFocus();
}

bool CFieldWindow::TakeFocus() {
  ui::Window* box = control();
  if (box == nullptr || !box->IsVisible() || !box->IsEnabled()) return false;
  box->SetFocus();
  return true;
}

void CFieldWindow::SetPromptText(std::string_view prompt) {
  HidePrompt();
  prompt_ = prompt;
  ShowPrompt();
}

void CFieldWindow::ShowPrompt() {
  if (prompt_shown_ || !ControlText().empty() || !PromptAllowed()) return;
  UpdateScope scope(*this);
  prompt_shown_ = true;
  SetControlColor(PromptTextColor());
  SetControlText(prompt_);
}

void CFieldWindow::HidePrompt() {
  if (!prompt_shown_) return;
  UpdateScope scope(*this);
  prompt_shown_ = false;
  SetControlText("");
  SetControlColor(WindowTextColor());
}

void CFieldWindow::SetFieldText(std::string_view text) {
  UpdateScope scope(*this);
  HidePrompt();
  SetControlText(text);
  ShowPrompt();
}

std::string CFieldWindow::FieldText() const {
  return prompt_shown_ ? std::string() : ControlText();
}

void CFieldWindow::ReportFocus(bool gained) {
  focused_ = gained;
  toolbar_->FieldFocusChanged(gained ? control_ : ui::WindowHandle::kNone);
}

void CFieldWindow::OnFocusChanged(bool gained) {
  if (gained) HidePrompt();
  ReportFocus(gained);
  if (!gained) ShowPrompt();
}

std::optional<ui::MessageResult> CFieldWindow::HandleMessage(ui::Window& window,
                                                             const ui::Message& message) {
  if (message.id == ui::msg::kDestroy) {
    if (window.handle() == frame_) frame_ = ui::WindowHandle::kNone;
    if (window.handle() == control_) control_ = ui::WindowHandle::kNone;
    return std::nullopt;
  }
  if (window.handle() == frame_) {
    if (message.id != ui::msg::kCommand) return std::nullopt;
    if (static_cast<ui::WindowHandle>(static_cast<std::uintptr_t>(message.lparam)) != control_) {
      return std::nullopt;
    }
    OnControlCommand(ui::CommandCode(message.wparam));
    return 0;
  }
  if (window.handle() != control_) return std::nullopt;
  switch (message.id) {
    case ui::msg::kSetFocus:
      OnFocusChanged(true);
      return std::nullopt;
    case ui::msg::kKillFocus:
      OnFocusChanged(false);
      return std::nullopt;
    case ui::msg::kKeyDown:
    case ui::msg::kKeyUp:
      return OnKey(message, /*forwarded=*/false);
    case ui::msg::kForwardMessage:
      return OnKey(*reinterpret_cast<const ui::Message*>(message.lparam), /*forwarded=*/true);
    default:
      return std::nullopt;
  }
}

// Keys come two ways: from the window system straight to the focused control, where the control
// itself edits the text unless a handler answers, and from the band's keyboard translation as a
// forwarded message, whose answer tells the browser whether the field used the key.
std::optional<ui::MessageResult> CFieldWindow::OnKey(const ui::Message& key, bool forwarded) {
  if (!HandlesKeys()) return forwarded ? std::optional<ui::MessageResult>(0) : std::nullopt;
  switch (ClassifyFieldKey(key)) {
    case FieldKeyAction::kSearch:
      if (ui::Toolbar* bar = toolbar_->FieldBar(); bar != nullptr && !FieldText().empty()) {
        ui::PostMessage(bar->handle(),
                        {ui::msg::kCommand, ui::PackCommand(kSearchGoCommand, 0), 0});
      }
      return 1;
    case FieldKeyAction::kSwallow:
      return 1;
    case FieldKeyAction::kNextField: {
      toolbar_->FocusNextField();
      const bool moved = ui::FocusedWindow() != control_;
      if (moved) return 1;
      return forwarded ? std::optional<ui::MessageResult>(0) : std::nullopt;
    }
    case FieldKeyAction::kToField:
      // Editing keys are the control's own: answered "not an accelerator", so that the host
      // delivers them to the focused control as usual and the control edits with them (the
      // browser's shortcuts never see them). Swallowing them here would lose them.
      return forwarded ? std::optional<ui::MessageResult>(0) : std::nullopt;
    case FieldKeyAction::kToBrowser:
      break;
  }
  return forwarded ? std::optional<ui::MessageResult>(0) : std::nullopt;
}
