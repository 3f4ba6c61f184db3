/*
 * Joins two sources into one right-click menu: Qt's standard edit actions and the controls of the
 * kTextBar command bar. A right click reaches WriterEditor, which asks the window for a new menu,
 * and AppendBar wires each added action back to the bars. The constructor sets the active document
 * before it creates the add-in host. Closing and destruction both go through DisconnectAddIns,
 * where a null add_ins_ marks the work as done.
 */
#include "apps/writer/writer_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>

#include "platform/office/command_bars.h"

namespace ostrin_writer {
namespace {

using platform::com::ComPtr;
namespace office = platform::office;

// The editor hands its right-click menu to the window, which knows the bars.
class WriterEditor : public QPlainTextEdit {
 public:
  explicit WriterEditor(WriterWindow* window) : QPlainTextEdit(window), window_(window) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = window_->BuildContextMenu();
    // popup() returns while the menu is still open, so nobody here can delete it afterwards; the
    // attribute makes the menu delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }

 private:
  WriterWindow* window_;
};

// The length is passed along, so a zero byte inside the text does not cut it short.
QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends the visible controls of `bar` to `menu`; a control's click goes through `bars`.
void AppendBar(office::CommandBarCollection& bars, office::CommandBar* bar, QMenu* menu) {
  ComPtr<office::CommandBarControls> controls;
  std::int32_t count = 0;
  // Returning before the separator is added keeps an empty or unreadable bar from leaving a trace
  // in the menu.
  if (platform::com::Failed(bar->GetControls(&controls)) ||
      platform::com::Failed(controls->GetCount(&count)) || count == 0) {
    return;
  }
  menu->addSeparator();
  for (std::int32_t i = 0; i < count; ++i) {
    ComPtr<office::CommandBarControl> control;
    std::string caption;
    bool visible = false, enabled = false;
    // A control that is hidden or fails a query is skipped on its own; the rest of the bar still
    // appears.
    if (platform::com::Failed(controls->GetItem(i, &control)) ||
        platform::com::Failed(control->GetCaption(&caption)) ||
        platform::com::Failed(control->GetVisible(&visible)) ||
        platform::com::Failed(control->GetEnabled(&enabled)) || !visible) {
      continue;
    }
    QAction* action = menu->addAction(Utf8(caption));
    action->setEnabled(enabled);
    ComPtr<office::CommandBarButton> button = control.As<office::CommandBarButton>();
    ComPtr<office::CommandBarCollection> held(&bars);
    // The click comes after this function has returned, so the lambda captures the pointers by
    // value. With `menu` as the context object, the connection ends with the menu. A control that
    // is not a button keeps its entry, but choosing it does nothing.
    QObject::connect(action, &QAction::triggered, menu, [held, button] {
      if (button) held->Click(button.get());
    });
  }
}

}  // namespace

WriterWindow::WriterWindow()
    : editor_(new WriterEditor(this)),
      application_(platform::com::MakeObject<WriterApplication>()) {
  editor_->setObjectName("editor");
  setCentralWidget(editor_);
  setWindowTitle("Writer");
  resize(720, 480);
  application_->SetActiveDocument(platform::com::MakeObject<WriterDocument>(editor_));
  add_ins_ = std::make_unique<office::AddInHost>(
      ComPtr<platform::com::Unknown>(static_cast<office::Application*>(application_.get())));
}

WriterWindow::~WriterWindow() {
  // Runs while application_ and the editor still exist: members go after this body, and child
  // widgets later still, in the base destructor.
  DisconnectAddIns();
}

bool WriterWindow::OpenFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(file.readAll());
  text.replace("\r\n", "\n");
  editor_->setPlainText(text);
  setWindowTitle(QFileInfo(path).fileName() + " - Writer");
  return true;
}

std::vector<office::AddInOutcome> WriterWindow::ConnectStartupAddIns() {
  if (!add_ins_) return {};
  return add_ins_->ConnectStartupAddIns();
}

void WriterWindow::DisconnectAddIns() {
  if (!add_ins_) return;
  // The add-ins are disconnected and their host released before the application shuts down, so
  // they never outlast it in a connected state. The reset also turns the destructor's call after a
  // close into a no-op.
  add_ins_->DisconnectAll(office::DisconnectMode::kHostShutdown);
  add_ins_.reset();
  application_->Shutdown();
}

QMenu* WriterWindow::BuildContextMenu() {
  QMenu* menu = editor_->createStandardContextMenu();
  // The one-argument setParent would reset the window flags and the menu would stop being a popup,
  // so its present flags are passed back in.
  menu->setParent(editor_, menu->windowFlags());
  menu->setObjectName("contextMenu");
  ComPtr<office::CommandBar> bar;
  if (platform::com::Succeeded(application_->bars().GetBar(kTextBar, &bar))) {
    AppendBar(application_->bars(), bar.get(), menu);
  }
  return menu;
}

void WriterWindow::closeEvent(QCloseEvent* event) {
  DisconnectAddIns();
  event->accept();
}

}  // namespace ostrin_writer
