#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/window.h"
#include "update/update_document.h"

// The offer of a newer toolbar, shown modally to the toolbar window and centred on it. GUI thread.
//
// An ordinary offer shows the update dialog (its more-information page in the page area) with
// "Update now", "Tell me more" (snoozes the automatic check for a day) and "Remind me again in 7
// days" (snoozes it for seven days). A hotfix shows the required-upgrade dialog with "Update now",
// "Tell me more" and "Cancel", and sets no snooze.
class CUpdateOfferDlg : public platform::ui::WindowHandler {
 public:
  // The dialogs' answers.
  static constexpr int kUpdateNow = 1;
  static constexpr int kCancel = 2;
  static constexpr int kRemindLater = 3;
  static constexpr int kTellMeMore = 247;

  // Shows the page at `url` over `area` of the dialog (client coordinates) and answers what keeps
  // it alive while the dialog stands; unset leaves the page area empty.
  using PageShower = std::function<std::shared_ptr<void>(
      platform::ui::Window& dialog, const platform::ui::Rect& area, const std::string& url)>;

  CUpdateOfferDlg(const UpdateOffer& offer, PageShower show_page);

  // Runs the dialog for `offer` and answers its result (kIdCancel when it is closed otherwise).
  static int Run(platform::ui::Window* owner, const UpdateOffer& offer, PageShower show_page = {});

  std::optional<platform::ui::MessageResult> HandleMessage(
      platform::ui::Window& window, const platform::ui::Message& message) override;

 private:
  const UpdateOffer& offer_;
  PageShower show_page_;
  std::shared_ptr<void> page_;
};

// What the toolbar does with the answer: "Update now" fetches and verifies the installer on a
// worker while a progress dialog with Cancel stands over `owner` (CInstallerDownloadDlg), then
// starts it (a message tells when it could not be verified or fetched; a cancelled download
// tells nothing); "Tell me more" opens the more-information page through `navigate`; anything
// else does nothing. Nothing touches `owner` or calls `navigate` after "Update now" once the
// owner is gone.
void ActOnOfferAnswer(int answer, const UpdateOffer& offer, platform::ui::WindowHandle owner,
                      const std::function<void(const std::string& url)>& navigate);
