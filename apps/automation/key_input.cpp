#include "apps/automation/key_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace ostrin_automation {

void TypeText(QWidget* target, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      QTest::keyClick(target, static_cast<char>(c.unicode()));
      continue;
    }
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      // No key event carries a character outside the basic plane whole (the web engine keeps
      // its first half); a character picker commits it as text.
      QInputMethodEvent commit;
      commit.setCommitString(QString(c) + text.at(++i));
      QApplication::sendEvent(target, &commit);
      continue;
    }
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QWidget* KeyTarget(QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  if (QWidget* modal = QApplication::activeModalWidget();
      modal && (!focus || !modal->isAncestorOf(focus))) {
    return modal->focusWidget() ? modal->focusWidget() : modal;
  }
  if (focus || !window) return focus;
  window->activateWindow();
  QApplication::setActiveWindow(window);
  if (QWidget* last = window->focusWidget()) {
    last->setFocus(Qt::OtherFocusReason);
    return last;
  }
  return window;
}

}  // namespace ostrin_automation
