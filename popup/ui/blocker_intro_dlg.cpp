/*
 * Runs the introduction modally from its built-in template. When the dialog is initialised, the
 * handler puts the brand's wording into the caption and both paragraphs, then loads the two
 * pictures. The message itself is left unanswered.
 */
#include "popup/ui/blocker_intro_dlg.h"

#include "config/apply_brand_text.h"
#include "config/brand_configuration.h"
#include "platform/ui/dialog.h"
#include "platform/ui/image.h"
#include "platform/ui/static_control.h"
#include "popup/ui/blocker_dialog_texts.h"

namespace ui = platform::ui;

namespace {

constexpr int kWelcomeText = 283;
constexpr int kBlockedText = 284;
constexpr int kAlertsPicture = 216;
constexpr int kAllowingPicture = 217;

// Rewrites the text the window already has, so the template supplies the wording and the brand its
// names. A control that is not found is passed over.
void ApplyBrandTextTo(ui::Window* window) {
  if (window != nullptr) window->SetText(ApplyBrandText(window->Text()));
}

void ShowPicture(ui::Window& dialog, int id, const std::string& path) {
  auto* picture = dialog.ChildAs<ui::Static>(id, ui::Window::Depth::kDeep);
  if (picture == nullptr || path.empty()) return;
  // The control's size in the template decides the size at which the icon is loaded.
  const auto size = picture->Geometry();
  if (auto image = ui::LoadImageFile(path, ui::ImageKind::kIcon, {size.Width(), size.Height()})) {
    picture->SetImage(*image);
  }
}

}  // namespace

CBlockerIntroDlg::Pictures CBlockerIntroDlg::Pictures::ForProcess() {
  const BrandSettings& settings = ProcessBrandConfiguration().settings();
  return {settings.popupblockedicon, settings.popupallowedicon};
}

int CBlockerIntroDlg::Run(ui::Window* owner, Pictures pictures) {
  // The handler can live on the stack because the modal run returns only after the dialog has
  // ended.
  CBlockerIntroDlg handler(std::move(pictures));
  return ui::RunModalDialog(Template(), owner, &handler);
}

ui::DialogTemplate CBlockerIntroDlg::Template() {
  // A text that does not parse gives a default-constructed template, not an error.
  return ui::ParseDialogTemplate(BlockerIntroDialogText()).value_or(ui::DialogTemplate{});
}

std::optional<ui::MessageResult> CBlockerIntroDlg::HandleMessage(ui::Window& window,
                                                                 const ui::Message& message) {
  if (message.id != ui::msg::kInitDialog) return std::nullopt;
  ApplyBrandTextTo(&window);
  ApplyBrandTextTo(window.Child(kWelcomeText, ui::Window::Depth::kDeep));
  ApplyBrandTextTo(window.Child(kBlockedText, ui::Window::Depth::kDeep));
  ShowPicture(window, kAlertsPicture, pictures_.alerts);
  ShowPicture(window, kAllowingPicture, pictures_.allowing);
  return std::nullopt;
}
