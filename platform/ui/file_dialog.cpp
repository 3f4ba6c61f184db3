/*
 * Answers file-open requests in two stages: GetOpenFileName passes the request to the current
 * modal handler, and RunFileOpenForReal shows a Qt dialog and returns the chosen path. Both report
 * a cancelled choice as nothing.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/ui/modal_handler.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/real_ui.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

// Qt takes the patterns from the last parentheses, split by spaces: label "Sounds" with
// "*.wav;*.mp3" becomes "Sounds (*.wav *.mp3)".
QString FilterText(const FileFilter& filter) {
  QString patterns = ToQString(filter.pattern);
  patterns.replace(';', ' ');
  return ToQString(filter.label) + QStringLiteral(" (") + patterns + QStringLiteral(")");
}

}  // namespace

std::optional<std::string> GetOpenFileName(const FileOpenRequest& request) {
  std::optional<std::string> chosen = CurrentModalHandler().AnswerFileOpen(request);
  // An empty path from a handler counts as cancelled, so callers never get an empty name.
  if (chosen && chosen->empty()) return std::nullopt;
  return chosen;
}

std::optional<std::string> RunFileOpenForReal(const FileOpenRequest& request) {
  const Window* owner = FindWindow(request.owner);
  QFileDialog dialog(owner == nullptr ? nullptr : owner->widget(), ToQString(request.title));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << FilterText(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  QString folder = ToQString(request.initial_folder);
  if (!request.initial_file.empty()) {
    const QFileInfo file(ToQString(request.initial_file));
    // An absolute initial file overrides initial_folder: "/a/b.wav" gives folder /a and the name
    // b.wav.
    if (file.isAbsolute()) folder = file.absolutePath();
    dialog.selectFile(file.fileName());
  }
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQString(dialog.selectedFiles().front());
}

}  // namespace platform::ui
