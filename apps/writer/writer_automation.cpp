#include "apps/writer/writer_automation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "apps/automation/key_input.h"
#include "apps/automation/window_picture.h"
#include "apps/writer/writer_window.h"

namespace ostrin_writer {
namespace {

using ostrin_automation::GrabWithPopup;

QString Error(const QString& reason) {
  return "error " + reason;
}

}  // namespace

WriterAutomation::WriterAutomation(WriterWindow& window, QObject* parent)
    : QObject(parent),
      window_(window),
      server_(
          [this](const QString& line, const ostrin_automation::LineCommandServer::Reply& reply) {
            reply(Run(line));
          }) {}

bool WriterAutomation::Listen(const QString& path) {
  return server_.Listen(path);
}

QString WriterAutomation::Run(const QString& line) {
  const QString command = line.section(' ', 0, 0);
  const QString rest = line.section(' ', 1);
  const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
  QPlainTextEdit* editor = window_.editor();
  if (command == "title") return "ok " + window_.windowTitle();
  if (command == "select" && words.size() == 2) {
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(words[0].toInt());
    cursor.setPosition(words[0].toInt() + words[1].toInt(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    return "ok " + cursor.selectedText();
  }
  if (command == "type") {
    ostrin_automation::TypeText(editor, rest);
    return "ok";
  }
  if (command == "key") {
    const QKeySequence sequence = QKeySequence::fromString(rest);
    if (sequence.isEmpty()) return Error("unknown key: " + rest);
    QTest::keyClick(editor, sequence[0].key(), sequence[0].keyboardModifiers());
    return "ok";
  }
  if (command == "rclick" && words.size() == 2) {
    const QPoint point(words[0].toInt(), words[1].toInt());
    QWidget* target = window_.childAt(point);
    if (!target) target = &window_;
    const QPoint local = target->mapFrom(&window_, point);
    QTest::mouseClick(target, Qt::RightButton, {}, local);
    // A click sent to a widget skips the window, which is where a right click turns into the
    // context-menu request; make that request as the window would.
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &request);
    return "ok " + target->objectName();
  }
  if (command == "menu") return Menu(rest);
  if (command == "screenshot" && !rest.isEmpty()) {
    return GrabWithPopup(window_).save(rest, "PNG") ? "ok" : Error("cannot write " + rest);
  }
  if (command == "quit") {
    QTimer::singleShot(0, &window_, &QWidget::close);
    return "ok";
  }
  return Error("unknown command: " + line);
}

QString WriterAutomation::Menu(const QString& text) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return Error("no menu is open");
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (!text.isEmpty() && action->text() == text) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return "ok";
    }
    items << action->text();
  }
  if (text.isEmpty()) return "ok " + items.join(" | ");
  return Error("no item " + text + " in: " + items.join(", "));
}

}  // namespace ostrin_writer
