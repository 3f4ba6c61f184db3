#include "settings_ui/about_dlg.h"

#include "config/apply_brand_text.h"
#include "platform/ui/static_control.h"
#include "resources/ostrin/strings.h"
#include "settings_ui/settings_dialog_texts.h"

namespace ui = platform::ui;
using resources::ostrin::ResourceString;

ui::DialogTemplate CAboutDlg::Template() {
  ui::DialogTemplate layout =
      ui::ParseDialogTemplate(AboutDialogText()).value_or(ui::DialogTemplate{});
  layout.caption = ApplyBrandText(layout.caption);
  for (auto& control : layout.controls) {
    if (control.id == about_box::kName || control.id == about_box::kVersion) {
      control.text = ApplyBrandText(control.text);
    }
  }
  return layout;
}

int CAboutDlg::DoModal(ui::Window* owner) {
  return ui::RunModalDialog(Template(), owner, this);
}

std::optional<ui::MessageResult> CAboutDlg::HandleMessage(ui::Window& window,
                                                          const ui::Message& message) {
  if (message.id != ui::msg::kInitDialog) return std::nullopt;
  if (auto* dialog = dynamic_cast<ui::Dialog*>(&window)) {
    if (auto* build = dialog->Control<ui::Static>(about_box::kBuild)) {
      build->SetText(std::string("Build ") + ResourceString(resources::ostrin::kIdsBuildStamp));
    }
  }
  return std::nullopt;
}
