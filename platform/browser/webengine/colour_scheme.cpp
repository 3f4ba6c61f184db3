#include "platform/browser/webengine/colour_scheme.h"

#include <cstdlib>
#include <string>

#include <QGuiApplication>
#include <QPalette>

namespace platform::browser::webengine {
namespace {

// The engine's own switch for a dark desktop: it answers `prefers-color-scheme: dark` and draws
// its controls dark where a page allows it, without recolouring any page.
constexpr const char* kDarkSwitch = "--force-dark-mode";

}  // namespace

bool PaletteIsDark() {
  const QPalette palette = QGuiApplication::palette();
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

void FollowPaletteColourScheme() {
  if (!PaletteIsDark()) return;
  const char* set = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = set != nullptr ? set : "";
  if (flags.find(kDarkSwitch) != std::string::npos) return;
  if (!flags.empty()) flags += ' ';
  flags += kDarkSwitch;
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

}  // namespace platform::browser::webengine
