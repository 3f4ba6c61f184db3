#include "apps/browser/automation_server.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "apps/automation/key_input.h"
#include "apps/automation/window_picture.h"
#include "apps/browser/browser_application.h"
#include "apps/browser/browser_window.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/toolbar_widget.h"

namespace ostrin_browser {
namespace {

using ostrin_automation::GrabWithPopup;

constexpr int kPollMs = 25;
constexpr int kSettleMs = 150;
// How long one settle question may go unanswered before it is asked again.
constexpr int kSettleLimitMs = 1000;
// A closing window is gone after its bands have left it; that takes a few turns of the loop.
constexpr int kCloseTimeoutMs = 10000;

QString Join(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << QString::fromStdString(item);
  return list.join(" | ");
}

// The widget that gets input at `point` of `window`, and the point in its coordinates: the
// page's own input widget for points over the page.
QWidget* TargetAt(BrowserWindow* window, const QPoint& point, QPoint* local) {
  QWidget* target = window->childAt(point);
  QWebEngineView* view = window->view();
  if (view && (target == view || view->isAncestorOf(target))) {
    target = view->focusProxy() ? view->focusProxy() : view;
  }
  if (!target) target = window;
  *local = target->mapFrom(window, point);
  return target;
}

}  // namespace

AutomationServer::AutomationServer(BrowserApplication& app, QObject* parent)
    : QObject(parent),
      app_(app),
      server_([this](const QString& line, Reply reply) { Run(line, std::move(reply)); }) {}

bool AutomationServer::Listen(const QString& path) {
  return server_.Listen(path);
}

BrowserWindow* AutomationServer::Current() const {
  const auto windows = app_.windows();
  return windows.empty() ? nullptr : windows.back();
}

// A command line taken apart, with the window it acts on (null while none is open).
struct AutomationServer::Call {
  QString line;
  QString command;
  QString rest;
  QStringList words;
  BrowserWindow* window;
  Reply reply;
};

// One entry of the command table. A line runs the first entry of its name that takes as many
// words as it has; a windowed entry answers "error no window" while no window is open.
struct AutomationServer::Command {
  static constexpr int kAnyCount = -1;

  const char* name;
  int min_words;
  int max_words;
  bool needs_window;
  void (*run)(AutomationServer& server, const Call& call);

  bool Takes(const Call& call) const {
    const auto count = static_cast<int>(call.words.size());
    return call.command == name && count >= min_words &&
           (max_words == kAnyCount || count <= max_words);
  }
};

const std::vector<AutomationServer::Command>& AutomationServer::Commands() {
  constexpr int kAny = Command::kAnyCount;
  constexpr bool kWindowless = false;
  constexpr bool kWindowed = true;
  // A mouse action at a point: "click X Y [ctrl|shift]", "rclick", "mclick", "move", "drag".
  constexpr auto mouse = [](AutomationServer& server, const Call& call) {
    server.Mouse(QStringList{call.command} + call.words, call.reply);
  };
  // "wait-title TEXT MS" and "wait-url TEXT MS": until the page's title or address contains TEXT.
  constexpr auto wait_page_text = [](AutomationServer& server, const Call& call) {
    const int timeout = call.words.last().toInt();
    const QString text = call.rest.section(' ', 0, -2);
    QPointer<BrowserWindow> target(call.window);
    const bool title = call.command == "wait-title";
    server.WaitUntil(
        [target, text, title] {
          if (!target || !target->view()) return false;
          return (title ? target->view()->title() : target->view()->url().toString())
              .contains(text);
        },
        timeout, call.reply);
  };
  // "wait-loaded MS": until the page is complete; "wait-ready MS" then also until it has drawn.
  constexpr auto wait_page_loaded = [](AutomationServer& server, const Call& call) {
    QPointer<BrowserWindow> target(call.window);
    auto loaded = [target] {
      platform::browser::ReadyState state = platform::browser::ReadyState::kUninitialized;
      return target && target->browser() &&
             platform::com::Succeeded(target->browser()->GetReadyState(&state)) &&
             state == platform::browser::ReadyState::kComplete;
    };
    const int timeout = call.words[0].toInt();
    if (call.command == "wait-loaded") return server.WaitUntil(loaded, timeout, call.reply);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    server.WaitUntil(loaded, timeout,
                     [&server, target, deadline, reply = call.reply](const QString& answer) {
                       if (answer != "ok") return reply(answer);
                       server.Settle(target, ++server.settle_waits_, deadline, reply);
                     });
  };

  static const std::vector<Command> commands = {
      {"windows", 0, kAny, kWindowless,
       [](AutomationServer& server, const Call& call) {
         QStringList titles;
         for (BrowserWindow* w : server.app_.windows()) titles << w->windowTitle();
         call.reply(QString("ok %1 %2").arg(server.app_.windows().size()).arg(titles.join(" | ")));
       }},
      {"quit", 0, kAny, kWindowless,
       [](AutomationServer& server, const Call& call) {
         call.reply("ok");
         QTimer::singleShot(0, &server.app_, &BrowserApplication::CloseAll);
       }},
      {"wait-windows", 2, 2, kWindowless,
       [](AutomationServer& server, const Call& call) {
         const auto count = static_cast<std::size_t>(call.words[0].toInt());
         server.WaitUntil([&server, count] { return server.app_.windows().size() == count; },
                          call.words[1].toInt(), call.reply);
       }},
      // A modal dialog may come up while the first window is still being made (a band asking
      // its questions as it attaches): it is seen and answered without a window.
      {"type", 0, kAny, kWindowless,
       [](AutomationServer&, const Call& call) {
         QWidget* focus = ostrin_automation::KeyTarget(call.window);
         if (!focus) return call.reply("error nothing has the focus");
         ostrin_automation::TypeText(focus, call.rest);
         call.reply("ok");
       }},
      {"key", 0, kAny, kWindowless,
       [](AutomationServer& server, const Call& call) { server.Key(call.rest, call.reply); }},
      {"modal", 0, kAny, kWindowless,
       [](AutomationServer&, const Call& call) {
         const QWidget* modal = QApplication::activeModalWidget();
         call.reply(modal ? "ok " + modal->windowTitle() : QString("ok none"));
       }},
      {"wait-modal", 1, 1, kWindowless,
       [](AutomationServer& server, const Call& call) {
         server.WaitUntil([] { return QApplication::activeModalWidget() != nullptr; },
                          call.words[0].toInt(), call.reply);
       }},
      {"screenshot-modal", 0, kAny, kWindowless,
       [](AutomationServer&, const Call& call) {
         // The open modal dialog alone: the window's screenshot does not show a dialog over it.
         QWidget* modal = QApplication::activeModalWidget();
         if (!modal) return call.reply("error no modal dialog is open");
         call.reply(modal->grab().save(call.rest, "PNG") ? "ok " + call.rest
                                                         : "error cannot write " + call.rest);
       }},
      {"screenshot", 0, kAny, kWindowless,
       [](AutomationServer& server, const Call& call) {
         const QString& path = call.rest;
         if (!call.window) {
           // Before the first window: the modal dialog that holds it up.
           QWidget* modal = QApplication::activeModalWidget();
           if (!modal) return call.reply("error no window");
           return call.reply(modal->grab().save(path, "PNG") ? "ok " + path
                                                             : "error cannot write " + path);
         }
         // The page's compositor draws a frame or two after the last layout change.
         QPointer<BrowserWindow> target(call.window);
         QTimer::singleShot(kSettleMs, &server, [target, path, reply = call.reply] {
           if (!target) return reply("error the window closed");
           reply(GrabWithPopup(*target).save(path, "PNG") ? "ok " + path
                                                          : "error cannot write " + path);
         });
       }},
      {"close-newest", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         server.CloseWindow(call.window, call.reply);
       }},
      {"close-window", 1, 1, kWindowed,
       [](AutomationServer& server, const Call& call) {
         // By its place in "windows" (1 = the oldest).
         const auto windows = server.app_.windows();
         const int index = call.words[0].toInt();
         if (index < 1 || index > static_cast<int>(windows.size())) {
           return call.reply("error no window " + call.words[0]);
         }
         server.CloseWindow(windows[index - 1], call.reply);
       }},
      {"click", 0, kAny, kWindowed, mouse},
      {"rclick", 0, kAny, kWindowed, mouse},
      {"mclick", 0, kAny, kWindowed, mouse},
      {"drag", 0, kAny, kWindowed, mouse},
      {"move", 0, kAny, kWindowed, mouse},
      {"press", 2, 2, kWindowed,
       [](AutomationServer& server, const Call& call) {
         // A click that may open a modal menu, whose loop would hold the reply until the menu
         // closes: answer first, then click from the event loop, so the next commands run
         // inside the menu.
         QTimer::singleShot(0, &server, [&server, words = call.words] {
           server.Mouse(QStringList{"click"} + words, [](const QString&) {});
         });
         call.reply("ok");
       }},
      {"press-key", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         // A key that may open a modal menu: answered first, then pressed from the event loop.
         QTimer::singleShot(
             0, &server, [&server, rest = call.rest] { server.Key(rest, [](const QString&) {}); });
         call.reply("ok");
       }},
      {"element", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) { server.Element(call.rest, call.reply); }},
      {"page-text", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         // What the page shows as text (its body's rendered text, line ends as spaces).
         if (!call.window->view()) return call.reply("error no page");
         call.window->view()->page()->runJavaScript("document.body ? document.body.innerText : ''",
                                                    QWebEngineScript::ApplicationWorld,
                                                    [reply = call.reply](const QVariant& text) {
                                                      reply("ok " + text.toString().simplified());
                                                    });
       }},
      {"modal-click", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         // A button of the open modal dialog by its shown text (without "&"), clicked as a hand
         // would: offscreen the dialog is never active, so its mnemonics do not fire.
         QWidget* modal = QApplication::activeModalWidget();
         if (!modal) return call.reply("error no modal dialog is open");
         for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
           if (!button->isVisible() || button->text().remove('&') != call.rest) continue;
           // The click may open another dialog, whose loop would hold the reply until it
           // closes: answer from the event loop just before clicking, so the next commands run
           // inside it.
           QTimer::singleShot(
               0, &server, [target = QPointer<QAbstractButton>(button), reply = call.reply] {
                 if (!target) return reply("error the dialog closed");
                 reply("ok");
                 QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
               });
           return;
         }
         call.reply("error no button " + call.rest + " in the modal dialog");
       }},
      {"menu", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         server.PickMenuItem(call.rest, call.reply);
       }},
      {"toolbar-button", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         server.ToolbarButton(call.window, call.rest, false, call.reply);
       }},
      {"toolbar-arrow", 0, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         server.ToolbarButton(call.window, call.rest, true, call.reply);
       }},
      {"combo-items", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         // The entries of a drop-down list a band shows (a search field's history, for example).
         auto* widget = call.window->findChild<QWidget*>(call.rest);
         auto* combo = qobject_cast<QComboBox*>(widget);
         if (combo == nullptr && widget != nullptr) combo = widget->findChild<QComboBox*>();
         if (combo == nullptr) return call.reply("error no drop-down list in " + call.rest);
         QStringList items;
         for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
         call.reply("ok " + items.join(" | "));
       }},
      {"band-controls", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         // Where each shown field, drop-down and push button of the bands lies, and the height
         // it asks for: "x y w h wanted" per control, so that a test sees whether the band cuts
         // one.
         QStringList controls;
         for (QWidget* child : call.window->bands()->findChildren<QWidget*>()) {
           const bool control = qobject_cast<QLineEdit*>(child) ||
                                qobject_cast<QComboBox*>(child) ||
                                qobject_cast<QAbstractButton*>(child);
           if (!control || !child->isVisible()) continue;
           const QRect at(child->mapTo(call.window, QPoint(0, 0)), child->size());
           controls << QString("%1 %2 %3 %4 %5")
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height())
                           .arg(child->sizeHint().height());
         }
         call.reply("ok " + controls.join(" | "));
       }},
      {"text", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         // What a visible label, button or field shows.
         auto* widget = call.window->findChild<QWidget*>(call.rest);
         if (!widget || !widget->isVisible()) {
           return call.reply("error no visible widget " + call.rest);
         }
         if (auto* label = qobject_cast<QLabel*>(widget)) return call.reply("ok " + label->text());
         if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
           return call.reply("ok " + button->text());
         }
         if (auto* field = qobject_cast<QLineEdit*>(widget))
           return call.reply("ok " + field->text());
         call.reply("error " + call.rest + " shows no text");
       }},
      {"widget", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         auto* widget = call.window->findChild<QWidget*>(call.rest);
         if (!widget || !widget->isVisible()) {
           return call.reply("error no visible widget " + call.rest);
         }
         const QPoint center = widget->mapTo(call.window, widget->rect().center());
         call.reply(QString("ok %1 %2").arg(center.x()).arg(center.y()));
       }},
      {"wait-ready", 1, 1, kWindowed, wait_page_loaded},
      {"wait-loaded", 1, 1, kWindowed, wait_page_loaded},
      {"geometry", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         // The window's place and size on the screen, its page area's size, and the screen's
         // available area.
         BrowserWindow* window = call.window;
         const QRect frame = window->geometry();
         const QSize page = window->view() ? window->view()->size() : QSize();
         const QRect screen = window->screen() ? window->screen()->availableGeometry() : QRect();
         QStringList numbers;
         for (int n : {frame.x(), frame.y(), frame.width(), frame.height(), page.width(),
                       page.height(), screen.x(), screen.y(), screen.width(), screen.height()}) {
           numbers << QString::number(n);
         }
         call.reply("ok " + numbers.join(' '));
       }},
      {"title", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         call.reply("ok " + (call.window->view() ? call.window->view()->title() : ""));
       }},
      {"url", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         call.reply("ok " + (call.window->view() ? call.window->view()->url().toString() : ""));
       }},
      {"status", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         call.reply("ok " + call.window->statusBar()->currentMessage());
       }},
      {"bands", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         call.reply("ok " + Join(call.window->bands()->Describe()));
       }},
      {"focus", 0, kAny, kWindowed,
       [](AutomationServer&, const Call& call) {
         QWidget* focus = QApplication::focusWidget();
         if (!focus) return call.reply("ok none");
         const bool in_band = call.window->bands()->isAncestorOf(focus);
         call.reply(QString("ok %1 %2").arg(in_band ? "band" : "window", focus->objectName()));
       }},
      {"wait-status", 2, kAny, kWindowed,
       [](AutomationServer& server, const Call& call) {
         const int timeout = call.words.last().toInt();
         const QString text = call.rest.section(' ', 0, -2);
         QPointer<BrowserWindow> target(call.window);
         server.WaitUntil(
             [target, text] { return target && target->statusBar()->currentMessage() == text; },
             timeout, call.reply);
       }},
      {"wait-title", 2, kAny, kWindowed, wait_page_text},
      {"wait-url", 2, kAny, kWindowed, wait_page_text},
  };
  return commands;
}

void AutomationServer::Run(const QString& line, Reply reply) {
  const QString rest = line.section(' ', 1);
  const Call call{line,      line.section(' ', 0, 0), rest, rest.split(' ', Qt::SkipEmptyParts),
                  Current(), std::move(reply)};
  const auto& commands = Commands();
  const auto entry = std::find_if(commands.begin(), commands.end(),
                                  [&call](const Command& command) { return command.Takes(call); });
  const bool found = entry != commands.end();
  if (!call.window && (!found || entry->needs_window)) return call.reply("error no window");
  if (!found) return call.reply("error unknown command: " + line);
  entry->run(*this, call);
}

void AutomationServer::Settle(QPointer<BrowserWindow> target, int wait,
                              std::chrono::steady_clock::time_point deadline, Reply reply) {
  // Input sent before the page and its frames have drawn can be lost (a click into a frame hits
  // nothing). Ready is: every frame's document complete (other-origin frames cannot be looked
  // into and count as complete), then two animation frames of the top document, which the
  // engine runs only as it draws. Asked in the scripts' own world, so the page cannot answer.
  // Each wait counts its own animation frames (a page that drew long ago must draw again).
  const QString script =
      QStringLiteral(
          "(function(id){var all=window.__ostrinSettle||(window.__ostrinSettle={});"
          "var s=all[id]||(all[id]={ticks:0,started:false});"
          "function done(w){try{if(w.document.readyState!=='complete')return false;}"
          "catch(e){return true;}"
          "for(var i=0;i<w.frames.length;++i){if(!done(w.frames[i]))return false;}return true;}"
          "if(!done(window))return false;"
          "if(!s.started){s.started=true;var tick=function(){if(++s.ticks<2)"
          "requestAnimationFrame(tick);};requestAnimationFrame(tick);}"
          "return s.ticks>=2;})(%1)")
          .arg(wait);
  if (!target || !target->view()) return reply("error the window closed");
  if (std::chrono::steady_clock::now() >= deadline) return reply("error timed out");
  // A page torn down meanwhile never answers; the poll goes on from the timer then.
  auto answered = std::make_shared<bool>(false);
  target->view()->page()->runJavaScript(
      script, QWebEngineScript::ApplicationWorld,
      [this, target, wait, deadline, reply, answered](const QVariant& ready) {
        if (*answered) return;
        *answered = true;
        if (ready.toBool()) return reply("ok");
        QTimer::singleShot(kPollMs, this, [this, target, wait, deadline, reply] {
          Settle(target, wait, deadline, reply);
        });
      });
  QTimer::singleShot(kSettleLimitMs, this, [this, target, wait, deadline, reply, answered] {
    if (*answered) return;
    *answered = true;
    Settle(target, wait, deadline, reply);
  });
}

void AutomationServer::CloseWindow(BrowserWindow* window, Reply reply) {
  // As its close button would, from the event loop; the reply comes once the window is gone,
  // or at once for the last window, with which the process ends.
  QPointer<BrowserWindow> target(window);
  if (app_.windows().size() == 1) {
    reply("ok");
    QTimer::singleShot(0, window, &QWidget::close);
    return;
  }
  QTimer::singleShot(0, window, &QWidget::close);
  WaitUntil([target] { return target.isNull(); }, kCloseTimeoutMs, reply);
}

void AutomationServer::Mouse(const QStringList& words, Reply reply) {
  BrowserWindow* window = Current();
  const bool drag = words[0] == "drag";
  // A click may name a key held while it happens: "click X Y ctrl" or "click X Y shift".
  Qt::KeyboardModifiers held;
  if (words[0] == "click" && words.size() == 4) {
    if (words[3] == "ctrl") held = Qt::ControlModifier;
    if (words[3] == "shift") held = Qt::ShiftModifier;
    if (held == Qt::NoModifier) return reply("error usage: click X Y [ctrl|shift]");
  } else if (words.size() != (drag ? 5 : 3)) {
    return reply("error usage: " + words[0] + " X Y");
  }
  const QPoint point(words[1].toInt(), words[2].toInt());
  QPoint local;
  QWidget* target = TargetAt(window, point, &local);
  if (words[0] == "click") {
    QTest::mouseClick(target, Qt::LeftButton, held, local);
  } else if (words[0] == "move") {
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  } else if (words[0] == "rclick") {
    QTest::mouseClick(target, Qt::RightButton, {}, local);
  } else if (words[0] == "mclick") {
    QTest::mouseClick(target, Qt::MiddleButton, {}, local);
  } else {
    const QPoint end = target->mapFrom(window, QPoint(words[3].toInt(), words[4].toInt()));
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    // Moves with the button held, as a hand would make them, in a few steps.
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
      const QPoint at = local + (end - local) * step / kSteps;
      QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(target, &move);
      QTest::qWait(10);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, end, 10);
  }
  reply(QString("ok %1").arg(target->objectName()));
}

void AutomationServer::Key(const QString& name, Reply reply) {
  const QKeySequence sequence = QKeySequence::fromString(name);
  if (sequence.isEmpty()) return reply("error unknown key: " + name);
  QWidget* focus = ostrin_automation::KeyTarget(Current());
  if (!focus) return reply("error nothing has the focus");
  const QKeyCombination combination = sequence[0];
  QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
  reply("ok");
}

void AutomationServer::Element(const QString& id, Reply reply) {
  static const QRegularExpression kId("^[A-Za-z0-9_-]+$");
  BrowserWindow* window = Current();
  if (!kId.match(id).hasMatch() || !window->view()) return reply("error bad element id");
  const QString script =
      QString(
          "(function(){var e=document.getElementById('%1');if(!e)return null;"
          "var r=e.getBoundingClientRect();"
          "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()")
          .arg(id);
  QPointer<BrowserWindow> target(window);
  window->view()->page()->runJavaScript(script, [target, reply](const QVariant& result) {
    const QVariantList center = result.toList();
    if (!target || !target->view() || center.size() != 2) return reply("error no such element");
    const QPoint point =
        target->view()->mapTo(target, QPoint(center[0].toInt(), center[1].toInt()));
    reply(QString("ok %1 %2").arg(point.x()).arg(point.y()));
  });
}

void AutomationServer::WaitUntil(std::function<bool()> done, int timeout_ms, Reply reply) {
  auto* timer = new QTimer(this);
  auto remaining = std::make_shared<int>(timeout_ms);
  connect(timer, &QTimer::timeout, this, [timer, done, remaining, reply] {
    *remaining -= kPollMs;
    if (done()) {
      timer->deleteLater();
      timer->stop();
      reply("ok");
    } else if (*remaining <= 0) {
      timer->stop();
      timer->deleteLater();
      reply("error timed out");
    }
  });
  if (done()) {
    timer->deleteLater();
    return reply("ok");
  }
  timer->start(kPollMs);
}

void AutomationServer::ToolbarButton(QWidget* window, const QString& text, bool arrow,
                                     Reply reply) {
  // Toolbar controls draw their buttons themselves: find the button by the text it shows.
  // The widget class has no meta-object of its own, so qobject_cast cannot tell it apart.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    auto* widget = dynamic_cast<platform::ui::ToolbarWidget*>(child);
    const platform::ui::Toolbar* toolbar = widget == nullptr ? nullptr : widget->toolbar();
    if (toolbar == nullptr || !widget->isVisible()) continue;
    for (int index = 0; index < toolbar->ButtonCount(); ++index) {
      const auto rect = toolbar->ItemRect(index);
      // Trailing spaces only pad a button to its width; command lines cannot carry them.
      const QString shown = QString::fromStdString(toolbar->DrawnText(index));
      if (!rect || (shown != text && shown.trimmed() != text)) continue;
      // A split button's arrow is its right end; a point a few pixels in from it lies inside.
      const int x = arrow ? rect->right - 5 : (rect->left + rect->right) / 2;
      const QPoint center = widget->mapTo(window, QPoint(x, (rect->top + rect->bottom) / 2));
      return reply(QString("ok %1 %2").arg(center.x()).arg(center.y()));
    }
  }
  reply("error no toolbar button " + text);
}

void AutomationServer::PickMenuItem(const QString& text, Reply reply) {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return reply("error no menu is open");
  for (QAction* action : menu->actions()) {
    if (action->text() == text) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return reply("ok");
    }
  }
  QStringList items;
  for (QAction* action : menu->actions()) items << action->text();
  reply("error no item " + text + " in: " + items.join(", "));
}

}  // namespace ostrin_browser
