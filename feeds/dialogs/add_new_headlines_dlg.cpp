/*
 * Shows the add-content dialog and turns its button commands into calls of the caller's actions.
 * Run blocks in RunFeedDialog until the dialog ends; meanwhile HandleMessage stores the dialog on
 * init, then routes the commands that follow. An action answers with an optional: a value goes
 * through CloseWith and ends the dialog, an empty one leaves it open.
 */
#include "feeds/dialogs/add_new_headlines_dlg.h"

#include <utility>

#include "feeds/dialogs/feed_dialog_texts.h"

namespace ui = platform::ui;

CAddNewHeadlinesDlg::CAddNewHeadlinesDlg(bool has_page, Actions actions, BeepFunction beep)
    : has_page_(has_page), actions_(std::move(actions)), beep_(std::move(beep)) {}

int CAddNewHeadlinesDlg::Run(ui::Window* owner) {
  const int result = RunFeedDialog(AddNewHeadlinesDialogText(), owner, this);
  // dialog() promises null outside the run, so the pointer is reset before the result goes back.
  dialog_ = nullptr;
  return result;
}

std::optional<ui::MessageResult> CAddNewHeadlinesDlg::HandleMessage(ui::Window& window,
                                                                    const ui::Message& message) {
  ui::Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    dialog_ = dialog;
    if (ui::Window* search = dialog->Control<ui::Window>(kSearchPageButton); search && !has_page_) {
      search->Disable();
    }
    if (ui::Window* field = dialog->Control<ui::Window>(kAddressField)) field->SetFocus();
    return std::nullopt;
  }
  const std::optional<int> command = CommandOf(message);
  if (!command) return std::nullopt;
  switch (*command) {
    case kAddButton:
      OnAdd(*dialog);
      return 0;
    case kSearchPageButton:
      if (actions_.search_page) CloseWith(*dialog, actions_.search_page(*this));
      return 0;
    // The OK id ends with 9 here, which keeps result 1 free for "feeds were added".
    case ui::kIdOk:
      dialog->EndDialog(kResultFeedInfo);
      return 0;
    default:
      return std::nullopt;
  }
}

void CAddNewHeadlinesDlg::OnAdd(ui::Dialog& dialog) {
  ui::Window* field = dialog.Control<ui::Window>(kAddressField);
  const std::string address = field != nullptr ? field->Text() : std::string();
  // The limit is inclusive: 2084 bytes pass, 2085 are refused before the action sees them.
  if (address.size() > kMaxAddressLength) {
    RefuseField(dialog, kAddressField, beep_);
    return;
  }
  if (actions_.add_address) CloseWith(dialog, actions_.add_address(*this, address));
}

void CAddNewHeadlinesDlg::CloseWith(ui::Dialog& dialog, std::optional<int> result) {
  if (result) dialog.EndDialog(*result);
}
