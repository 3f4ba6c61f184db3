/*
 * Shows the two nothing-found dialogs without a handler, so the button pressed is itself the
 * answer.
 */
#include "feeds/dialogs/no_feeds_dlgs.h"

#include "feeds/dialogs/feed_dialog.h"
#include "feeds/dialogs/feed_dialog_texts.h"

int CAddFeedNoneFoundInitialDlg::Run(platform::ui::Window* owner) {
  return RunFeedDialog(NoFeedsInitialDialogText(), owner, nullptr);
}

int CAddFeedNoneFoundDlg::Run(platform::ui::Window* owner) {
  return RunFeedDialog(NoFeedsDialogText(), owner, nullptr);
}
