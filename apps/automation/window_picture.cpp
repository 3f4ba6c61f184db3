/*
 * Grabs a widget and paints the application's active popup over the picture, moved from its screen
 * position into the window's coordinates.
 */
#include "apps/automation/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace ostrin_automation {

QImage GrabWithPopup(QWidget& window) {
  QImage picture = window.grab().toImage();
  if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && popup->isVisible()) {
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
  }
  return picture;
}

}  // namespace ostrin_automation
