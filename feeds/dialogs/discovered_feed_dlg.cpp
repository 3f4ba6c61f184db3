#include "feeds/dialogs/discovered_feed_dlg.h"

#include "feeds/dialogs/feed_dialog.h"
#include "feeds/dialogs/feed_dialog_texts.h"
#include "platform/ui/button.h"

namespace ui = platform::ui;

CDiscoveredFeedDlg::Outcome CDiscoveredFeedDlg::Run(ui::Window* owner, const std::string& title) {
  CDiscoveredFeedDlg handler(title);
  Outcome outcome;
  outcome.result = RunFeedDialog(DiscoveredFeedDialogText(), owner, &handler);
  outcome.dont_offer_again = handler.dont_offer_again_;
  return outcome;
}

std::optional<ui::MessageResult> CDiscoveredFeedDlg::HandleMessage(ui::Window& window,
                                                                   const ui::Message& message) {
  ui::Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    // The title is feed text: it is set after the brand names went in, so that a title holding
    // a placeholder stays as written.
    if (ui::Window* title = dialog->Control<ui::Window>(kTitleText)) title->SetText(title_);
    return std::nullopt;
  }
  const std::optional<int> command = CommandOf(message);
  // Every way out reads the box first, Escape and the close box included.
  if (command == ui::kIdOk || command == ui::kIdCancel || command == kMoreInfoButton) {
    ReadBox(*dialog);
    dialog->EndDialog(*command);
    return 0;
  }
  return std::nullopt;
}

void CDiscoveredFeedDlg::ReadBox(ui::Dialog& dialog) {
  if (auto* box = dialog.Control<ui::CheckBox>(kDontOfferAgainBox)) {
    dont_offer_again_ = box->IsChecked();
  }
}
