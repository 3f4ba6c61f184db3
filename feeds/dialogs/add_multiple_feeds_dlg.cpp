/*
 * Shows the feeds that were found and returns the ones the user selects. Run puts a handler on the
 * stack for the length of the dialog and takes the chosen entries from it afterwards. Each list
 * row carries its index in found_, which is how OK gets from selected rows back to entries.
 */
#include "feeds/dialogs/add_multiple_feeds_dlg.h"

#include <cstdint>

#include "feeds/dialogs/feed_dialog.h"
#include "feeds/dialogs/feed_dialog_texts.h"
#include "platform/ui/list_box.h"

namespace ui = platform::ui;

CAddMultipleFeedsDlg::Outcome CAddMultipleFeedsDlg::Run(ui::Window* owner,
                                                        const std::vector<CFeedListEntry>& found,
                                                        bool offer_search_all) {
  CAddMultipleFeedsDlg handler(found, offer_search_all);
  Outcome outcome;
  outcome.result = RunFeedDialog(FoundContentDialogText(), owner, &handler);
  // Any other result, such as the search-all button, leaves the chosen list empty.
  if (outcome.result == ui::kIdOk) outcome.chosen = std::move(handler.chosen_);
  return outcome;
}

std::optional<ui::MessageResult> CAddMultipleFeedsDlg::HandleMessage(ui::Window& window,
                                                                     const ui::Message& message) {
  ui::Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return std::nullopt;
  auto* list = dialog->Control<ui::ListBox>(kFeedList);
  if (message.id == ui::msg::kInitDialog) {
    // The list shows names as text, so an ampersand needs no doubling to show as itself.
    for (std::size_t i = 0; list != nullptr && i < found_.size(); ++i) {
      // The index goes along as item data, so a row finds its entry even if its position differs
      // from the order in found_.
      list->AddString(found_[i].Name, static_cast<std::intptr_t>(i));
    }
    if (ui::Window* search_all = dialog->Control<ui::Window>(kSearchAllButton)) {
      offer_search_all_ ? search_all->Show() : search_all->Hide();
    }
    // Sets the button's first state without waiting for a selection change.
    UpdateAddButton(*dialog);
    return std::nullopt;
  }
  if (message.id != ui::msg::kCommand) return std::nullopt;
  const int command = ui::CommandId(message.wparam);
  if (command == kFeedList &&
      ui::CommandCode(message.wparam) == ui::command_code::kSelectionChange) {
    UpdateAddButton(*dialog);
    return 0;
  }
  // The offer is tested again, so this command does nothing when the button is hidden.
  if (command == kSearchAllButton && offer_search_all_) {
    dialog->EndDialog(kSearchAllButton);
    return 0;
  }
  if (command == ui::kIdOk) {
    chosen_.clear();
    for (int index : list != nullptr ? list->SelectedIndices() : std::vector<int>{}) {
      // A negative item value turns into a huge unsigned one, so the single bound check below
      // rejects it too.
      const auto at = static_cast<std::size_t>(list->ItemData(index));
      if (at < found_.size()) chosen_.push_back(found_[at]);
    }
    // The command counts as handled and the dialog stays open.
    if (chosen_.empty()) return 0;  // Enter with nothing selected
    dialog->EndDialog(ui::kIdOk);
    return 0;
  }
  return std::nullopt;
}

// Keeps the OK button enabled only while a row is selected; a missing list counts as no selection.
void CAddMultipleFeedsDlg::UpdateAddButton(ui::Dialog& dialog) {
  auto* list = dialog.Control<ui::ListBox>(kFeedList);
  ui::Window* add = dialog.Control<ui::Window>(ui::kIdOk);
  if (add == nullptr) return;
  (list != nullptr && !list->SelectedIndices().empty()) ? add->Enable() : add->Disable();
}
