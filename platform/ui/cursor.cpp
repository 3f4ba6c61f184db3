/*
 * Loads cursors from files, converts them to QCursor and keeps one override shape for the
 * application. FromFile goes to the path twice: first for the leading bytes, which give the type
 * and the hot spot, then through LoadImageFile for the picture. The override functions share
 * override_set, which records whether this code has an entry on Qt's stack of override cursors.
 */
#include "platform/ui/cursor.h"

#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

#include "platform/ui/cursor_file.h"
#include "platform/ui/cursor_qt.h"
#include "platform/ui/image_data.h"

namespace platform::ui {
namespace {

Qt::CursorShape ShapeOf(StandardCursor shape) {
  switch (shape) {
    case StandardCursor::kArrow:
      return Qt::ArrowCursor;
    case StandardCursor::kHand:
      return Qt::PointingHandCursor;
    case StandardCursor::kIBeam:
      return Qt::IBeamCursor;
    case StandardCursor::kWait:
      return Qt::WaitCursor;
    case StandardCursor::kCross:
      return Qt::CrossCursor;
    case StandardCursor::kForbidden:
      return Qt::ForbiddenCursor;
  }
  return Qt::ArrowCursor;
}

bool override_set = false;

}  // namespace

std::optional<Cursor> Cursor::FromFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // The header and the first entry take 22 bytes, so 64 are enough; ReadIconDirectory turns down a
  // file with fewer than 22.
  const QByteArray head = file.read(64);
  const std::vector<std::uint8_t> bytes(head.begin(), head.end());
  const auto directory = ReadIconDirectory(bytes);
  if (!directory) return std::nullopt;
  const bool is_cursor = directory->type == IconDirectoryEntry::Type::kCursor;
  auto image = LoadImageFile(path, is_cursor ? ImageKind::kCursor : ImageKind::kIcon);
  if (!image) return std::nullopt;
  const Size size = image->size();
  Point hotspot = is_cursor ? directory->hotspot : Point{size.width / 2, size.height / 2};
  // A hot spot outside the picture falls back to the top left corner: x = 40 in a picture 32
  // pixels wide gives {0, 0}.
  if (hotspot.x >= size.width || hotspot.y >= size.height) hotspot = {0, 0};
  return Cursor(std::move(*image), hotspot);
}

QCursor ToQCursor(const Cursor& cursor) {
  if (cursor.IsStandard()) return QCursor(ShapeOf(cursor.standard()));
  return QCursor(QPixmap::fromImage(QImageOf(cursor.image())), cursor.hotspot().x,
                 cursor.hotspot().y);
}

void SetOverrideCursor(const Cursor& cursor) {
  // Qt stacks override cursors. Changing the top one keeps this code at one entry, so the single
  // restore in ClearOverrideCursor is enough.
  if (override_set) {
    QGuiApplication::changeOverrideCursor(ToQCursor(cursor));
  } else {
    QGuiApplication::setOverrideCursor(ToQCursor(cursor));
    override_set = true;
  }
}

void ClearOverrideCursor() {
  if (!override_set) return;
  QGuiApplication::restoreOverrideCursor();
  override_set = false;
}

bool HasOverrideCursor() {
  return override_set;
}

}  // namespace platform::ui
