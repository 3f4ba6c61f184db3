/*
 * Maps a colour role to the application palette's text or placeholder colour, reading the palette
 * anew on each call. Roles other than kWindowText get the placeholder colour, and alpha is
 * dropped.
 */
#include "platform/ui/system_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::ui {

Color SystemColor(SystemColorRole role) {
  const QPalette palette = QGuiApplication::palette();
  const QColor c = role == SystemColorRole::kWindowText ? palette.color(QPalette::Text)
                                                        : palette.color(QPalette::PlaceholderText);
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}

}  // namespace platform::ui
