/*
 * Converts between UTF-8 std::string text and QString; the explicit length lets ToQString take
 * views without a terminating null.
 */
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace platform::ui {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text) {
  return text.toStdString();
}

}  // namespace platform::ui
