/*
 * Shows an update offer as a modal dialog and carries out the user's answer. The dialog sets the
 * snooze itself for the two postponing buttons and ends with the button's id; ActOnOfferAnswer
 * then takes that id and opens the page or runs the installer download. The id is all that passes
 * between the two steps.
 */
#include "update/update_offer_dialog.h"

#include "config/apply_brand_text.h"
#include "config/registry_timer.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "resources/ostrin/strings.h"
#include "update/installer_download_dlg.h"
#include "update/update_dialog_texts.h"

namespace ui = platform::ui;
namespace res = resources::ostrin;

namespace {

constexpr int kPageArea = 1000;
// The texts are walked as one unbroken range, 1001 to 1003, so these numbers must match the
// controls in both templates.
constexpr int kFirstText = 1001;
constexpr int kLastText = 1003;
constexpr unsigned kIdsNotVerified = 6104;
constexpr unsigned kIdsInstallerUnavailable = 6105;

// A text that cannot be parsed gives an empty template.
ui::DialogTemplate TemplateFor(const UpdateOffer& offer) {
  const std::string_view text = offer.hotfix ? UpdateRequiredDialogText() : UpdateOfferDialogText();
  return ui::ParseDialogTemplate(text).value_or(ui::DialogTemplate{});
}

// Accepts null so that a template may leave out some of the texts.
void ApplyBrandTextTo(ui::Window* window) {
  if (window != nullptr) window->SetText(ApplyBrandText(window->Text()));
}

void ShowInstallerProblem(ui::WindowHandle owner, unsigned text) {
  ui::MessageBoxRequest request;
  request.owner = owner;
  request.text = res::ResourceString(text);
  request.caption = res::ResourceString(res::kIdsToolbarName);
  request.icon = ui::MessageBoxIcon::kWarning;
  (void)ui::ShowMessageBox(request);
}

}  // namespace

CUpdateOfferDlg::CUpdateOfferDlg(const UpdateOffer& offer, PageShower show_page)
    : offer_(offer), show_page_(std::move(show_page)) {}

int CUpdateOfferDlg::Run(ui::Window* owner, const UpdateOffer& offer, PageShower show_page) {
  CUpdateOfferDlg handler(offer, std::move(show_page));
  return ui::RunModalDialog(TemplateFor(offer), owner, &handler);
}

std::optional<ui::MessageResult> CUpdateOfferDlg::HandleMessage(ui::Window& window,
                                                                const ui::Message& message) {
  if (message.id == ui::msg::kInitDialog) {
    ApplyBrandTextTo(&window);
    for (int id = kFirstText; id <= kLastText; ++id) {
      ApplyBrandTextTo(window.Child(id, ui::Window::Depth::kDeep));
    }
    ui::Window* page_area = window.Child(kPageArea, ui::Window::Depth::kDeep);
    // Without a page area or a page shower the dialog simply stands without the page.
    if (page_area != nullptr && show_page_) {
      page_ = show_page_(window, page_area->Geometry(), offer_.moreinfourl);
    }
    return std::nullopt;
  }
  if (message.id != ui::msg::kCommand ||
      ui::CommandCode(message.wparam) != ui::command_code::kClicked) {
    return std::nullopt;
  }
  const int id = ui::CommandId(message.wparam);
  // Other buttons, kUpdateNow among them, pass through without a snooze. For an ordinary offer,
  // kTellMeMore puts the next one off by one day and kRemindLater by seven.
  if (id != kTellMeMore && id != kRemindLater) return std::nullopt;
  // Only the ordinary offer may be put off; a required upgrade asks again at the next check.
  if (!offer_.hotfix) SetRegistryTimer(kUpdateSnoozeTimer, id == kTellMeMore ? 1 : 7, 0, 0, 0);
  // The id becomes the result of Run.
  if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) dialog->EndDialog(id);
  return 0;
}

void ActOnOfferAnswer(int answer, const UpdateOffer& offer, ui::WindowHandle owner,
                      const std::function<void(const std::string& url)>& navigate) {
  if (answer == CUpdateOfferDlg::kTellMeMore) {
    if (navigate) navigate(offer.moreinfourl);
    return;
  }
  // Putting the offer off needs nothing more here, as the snooze was set when the button was
  // clicked.
  if (answer != CUpdateOfferDlg::kUpdateNow) return;
  // A started installer and a cancelled download stay silent. A failed download or start is
  // reported as unavailable; a missing or wrong digest or a foreign address is reported as not
  // verified.
  switch (CInstallerDownloadDlg::Run(ui::FindWindow(owner), offer)) {
    case InstallerOutcome::kStarted:
    case InstallerOutcome::kCancelled:
      return;
    case InstallerOutcome::kDownloadFailed:
    case InstallerOutcome::kStartFailed:
      ShowInstallerProblem(owner, kIdsInstallerUnavailable);
      return;
    case InstallerOutcome::kNoDigest:
    case InstallerOutcome::kForeignAddress:
    case InstallerOutcome::kDigestMismatch:
      ShowInstallerProblem(owner, kIdsNotVerified);
      return;
  }
}
