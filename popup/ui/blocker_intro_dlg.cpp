#include "popup/ui/blocker_intro_dlg.h"

#include "host/apply_brand_text.h"
#include "platform/ui/dialog.h"
#include "popup/ui/blocker_dialog_texts.h"

namespace ui = platform::ui;

namespace {

constexpr int kWelcomeText = 283;
constexpr int kBlockedText = 284;

void ApplyBrandTextTo(ui::Window* window) {
  if (window != nullptr) window->SetText(ApplyBrandText(window->Text()));
}

}  // namespace

int CBlockerIntroDlg::Run(ui::Window* owner) {
  CBlockerIntroDlg handler;
  return ui::RunModalDialog(Template(), owner, &handler);
}

ui::DialogTemplate CBlockerIntroDlg::Template() {
  return ui::ParseDialogTemplate(BlockerIntroDialogText()).value_or(ui::DialogTemplate{});
}

std::optional<ui::MessageResult> CBlockerIntroDlg::HandleMessage(ui::Window& window,
                                                                 const ui::Message& message) {
  if (message.id != ui::msg::kInitDialog) return std::nullopt;
  ApplyBrandTextTo(&window);
  ApplyBrandTextTo(window.Child(kWelcomeText, ui::Window::Depth::kDeep));
  ApplyBrandTextTo(window.Child(kBlockedText, ui::Window::Depth::kDeep));
  return std::nullopt;
}
