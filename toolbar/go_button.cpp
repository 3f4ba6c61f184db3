#include "platform/ui/button.h"
#include "toolbar/search_bar.h"

std::unique_ptr<CGoButton> CGoButton::Create(platform::ui::Window& toolbar) {
  platform::ui::WindowSpec spec;
  spec.parent = &toolbar;
  spec.id = kGoButtonId;
  spec.enablement = platform::ui::Enablement::kDisabled;
  // The click reaches the toolbar as command 503 through the button's own notification to its
  // parent, which is the toolbar window.
  platform::ui::Button* button = platform::ui::Button::Create(spec);
  if (button == nullptr) return nullptr;
  return std::unique_ptr<CGoButton>(new CGoButton(button->handle()));
}

platform::ui::Button* CGoButton::button() const {
  return platform::ui::FindWindowAs<platform::ui::Button>(handle_);
}
