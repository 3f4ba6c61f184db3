/*
 * Lets the user edit a feed's name, address and refresh minutes in a modal dialog. HandleMessage
 * fills the fields from the members on init and, on OK, has Accept read and check them; the dialog
 * ends with OK if Accept agrees. The members are written after the last check has passed, so a
 * refused or cancelled edit leaves them as they were.
 */
#include "feeds/dialogs/edit_headline_dlg.h"

#include <utility>

#include "feeds/dialogs/feed_dialog_texts.h"
#include "feeds/parse/feed_channel.h"
#include "support/unsigned_text.h"

namespace ui = platform::ui;

namespace {

// Cuts spaces from both ends and keeps tabs and inner spaces. For "  Renamed " first is 2 and the
// last non-space is 8, so 7 characters remain.
std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FieldText(ui::Dialog& dialog, int id) {
  ui::Window* field = dialog.Control<ui::Window>(id);
  return field != nullptr ? field->Text() : std::string();
}

}  // namespace

// original_address_ copies the member address_, not the parameter, which has been moved from by
// then; this relies on address_ being declared first.
CEditHeadlineDlg::CEditHeadlineDlg(std::string name, std::string address, std::uint32_t minutes,
                                   AddressCheck check, BeepFunction beep)
    : name_(std::move(name)),
      address_(std::move(address)),
      minutes_(minutes),
      original_address_(address_),
      check_(std::move(check)),
      beep_(std::move(beep)) {
  if (!check_) {
    check_ = [](const std::string& url) {
      CFeedChannel channel;
      std::vector<CFeedHeadline> headlines;
      return ParseFeedFile(url, &channel, &headlines);
    };
  }
}

int CEditHeadlineDlg::Run(ui::Window* owner) {
  return RunFeedDialog(EditHeadlineDialogText(), owner, this);
}

std::optional<ui::MessageResult> CEditHeadlineDlg::HandleMessage(ui::Window& window,
                                                                 const ui::Message& message) {
  ui::Dialog* dialog = DialogOf(window);
  if (dialog == nullptr) return std::nullopt;
  if (message.id == ui::msg::kInitDialog) {
    if (ui::Window* name = dialog->Control<ui::Window>(kNameField)) name->SetText(name_);
    if (ui::Window* address = dialog->Control<ui::Window>(kAddressField)) {
      address->SetText(address_);
    }
    if (ui::Window* minutes = dialog->Control<ui::Window>(kMinutesField)) {
      minutes->SetText(std::to_string(minutes_));
    }
    return std::nullopt;
  }
  if (CommandOf(message) != ui::kIdOk) return std::nullopt;
  if (Accept(*dialog)) dialog->EndDialog(ui::kIdOk);
  // A refused OK is still reported as handled, and the dialog stays open.
  return 0;
}

// Checks stop at the first failure, so one press gives at most one beep or message, and the costly
// address check comes last.
bool CEditHeadlineDlg::Accept(ui::Dialog& dialog) {
  const std::string name = FieldText(dialog, kNameField);
  const std::string address = FieldText(dialog, kAddressField);
  const std::optional<std::uint32_t> minutes =
      support::ParseUnsigned(FieldText(dialog, kMinutesField));
  // Measured before trimming, so outer spaces count towards the 100.
  if (name.size() > kMaxNameLength) {
    RefuseField(dialog, kNameField, beep_);
    return false;
  }
  if (address.size() > kMaxAddressLength) {
    RefuseField(dialog, kAddressField, beep_);
    return false;
  }
  if (!minutes || *minutes < 1 || *minutes > 9999) {
    RefuseField(dialog, kMinutesField, beep_);
    return false;
  }
  const std::string trimmed = TrimSpaces(name);
  if (trimmed.empty()) {
    ShowFeedMessage(&dialog, kIdsFeedNameMissing);
    return false;
  }
  // A changed address must be a web address, as the add-content dialog asks (exactly these
  // prefixes): the download worker drops anything else, a local file path included.
  if (address != original_address_ && !address.starts_with("http://") &&
      !address.starts_with("https://")) {
    ShowFeedMessage(&dialog, kIdsFeedAddressScheme);
    return false;
  }
  // An unchanged address is not loaded again, so a feed can be renamed while its server is down.
  if (address != original_address_ && !check_(address)) {
    ShowFeedMessage(&dialog, kIdsFeedAddressInvalid);
    return false;
  }
  name_ = trimmed;
  address_ = address;
  minutes_ = *minutes;
  return true;
}
