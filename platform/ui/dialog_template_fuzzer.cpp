/*
 * Feeds arbitrary bytes to ParseDialogTemplate, traps if an accepted control has its edges
 * reversed, and runs Limit() on each accepted control.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ui/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto layout =
      platform::ui::ParseDialogTemplate({reinterpret_cast<const char*>(data), size});
  if (layout.ok()) {
    for (const auto& control : layout->controls) {
      if (control.rect.right < control.rect.left) __builtin_trap();
      (void)control.Limit();
    }
  }
  return 0;
}
