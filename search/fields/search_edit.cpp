/*
 * Connects a plain edit control to the shared field logic: the base class decides when the text or
 * the prompt is shown and calls back here to apply it. The control is looked up by its handle at
 * each use, and the methods do nothing or give "" when it is not found.
 */
#include "search/fields/search_edit.h"

namespace ui = platform::ui;

std::unique_ptr<CSearchEdit> CSearchEdit::Create(CFieldToolbar& toolbar, const ui::Rect& rect,
                                                 int id) {
  std::unique_ptr<CSearchEdit> box(new CSearchEdit(toolbar));
  if (!box->CreateFrame(rect, id)) return nullptr;
  ui::WindowSpec spec;
  spec.parent = box->FrameWindow();
  spec.rect = box->FrameRect();
  spec.id = id;
  ui::Edit* edit = ui::Edit::Create(spec);
  // Returning destroys `box` and with it the frame made above.
  if (edit == nullptr) return nullptr;
  box->AttachControl(*edit);
  edit->SetTextColor(WindowTextColor());
  return box;
}

ui::Edit* CSearchEdit::edit() const {
  return ui::FindWindowAs<ui::Edit>(handle());
}

std::string CSearchEdit::ControlText() const {
  const ui::Edit* box = edit();
  return box == nullptr ? std::string() : box->Text();
}

void CSearchEdit::SetControlText(std::string_view text) {
  ui::Edit* box = edit();
  if (box == nullptr) return;
  box->SetText(text);
  // A prompt longer than the box shows its beginning rather than its end.
  if (PromptShown()) box->SetSelection(0, 0);
}

void CSearchEdit::SetControlColor(ui::Color color) {
  if (ui::Edit* box = edit()) box->SetTextColor(color);
}

void CSearchEdit::OnControlCommand(int code) {
  // Text set through SetFieldText also changes the control; the Updating check keeps such changes
  // from being reported as typed.
  if (code == ui::command_code::kEditChange && !Updating()) fieldToolbar().FieldValueChanged();
}
