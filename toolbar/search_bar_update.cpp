// The toolbar window's side of the update check: the manual check of the CheckForUpdates command,
// and the offer that a check hands the window.

#include "platform/ui/window.h"
#include "toolbar/search_bar.h"
#include "update/offer_page.h"
#include "update/toolbar_update_check.h"
#include "update/update_offer_dialog.h"

namespace ui = platform::ui;

static_assert(WM_UPDATE_AVAILABLE == kUpdateAvailableMessage);

void CSearchBar::CheckForUpdates() {
  RunManualUpdateCheck(handle_, UpdateCheckSettings::ForBrand(*brand_));
}

void CSearchBar::OnUpdateAvailable(ui::WParam wparam, ui::LParam lparam) {
  (void)wparam;
  const auto* offer = reinterpret_cast<const UpdateOffer*>(lparam);
  if (offer == nullptr) return;
  const int answer = CUpdateOfferDlg::Run(ui::FindWindow(handle_), *offer, ShowOfferPage);
  ActOnOfferAnswer(answer, *offer, handle_,
                   [this](const std::string& url) { host_.NavigateBrowser(url, false); });
}
