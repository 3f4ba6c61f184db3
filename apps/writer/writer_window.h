#pragma once

#include <memory>
#include <vector>

#include <QMainWindow>
#include <QString>

#include "apps/writer/writer_application.h"
#include "platform/com/com_ptr.h"
#include "platform/office/add_in_host.h"

class QMenu;
class QPlainTextEdit;

namespace ostrin_writer {

// The writer's window: one plain-text editor whose right-click menu is the editor's own edit
// actions followed by the visible controls of the command bar "Text", as the add-ins left them
// when the menu opens. Choosing a control clicks it through the bars. The window owns the office
// application of its document and the add-ins connected to it, and disconnects them when it
// closes (or is destroyed without closing). Threads: the GUI thread only.
class WriterWindow : public QMainWindow {
  Q_OBJECT

 public:
  WriterWindow();
  ~WriterWindow() override;

  // Shows the text of the UTF-8 file `path` (the whole file, "\r\n" as "\n"); false, and an
  // empty document, when it cannot be read.
  bool OpenFile(const QString& path);
  // Creates and connects the add-ins registered to load at start-up (office::AddInHost).
  std::vector<platform::office::AddInOutcome> ConnectStartupAddIns();
  // Disconnects every add-in (they remove their controls) and ends the office application.
  // Idempotent.
  void DisconnectAddIns();

  QPlainTextEdit* editor() const { return editor_; }
  WriterApplication& application() { return *application_; }
  // A new right-click menu for the editor, parented to it; the caller shows or deletes it.
  QMenu* BuildContextMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPlainTextEdit* editor_ = nullptr;
  platform::com::ComPtr<WriterApplication> application_;
  std::unique_ptr<platform::office::AddInHost> add_ins_;
};

}  // namespace ostrin_writer
