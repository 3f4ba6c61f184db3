/*
 * Routes modal user interface to one process-wide handler and draws windows into images. The
 * handler starts as the one that forwards to the Run...ForReal functions; SetModalHandler swaps in
 * another, and CurrentModalHandler returns whichever is installed at that moment.
 * ScriptedModalHandler calls its functions where they are set and otherwise gives a neutral
 * answer.
 */
#include "platform/ui/modal_handler.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/image_data.h"
#include "platform/ui/real_ui.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

class RealModalHandler final : public ModalHandler {
 public:
  void AnswerDialog(Dialog& dialog) override { RunDialogForReal(dialog); }
  void AnswerPropertySheet(PropertySheet& sheet) override { RunSheetForReal(sheet); }
  int AnswerMessageBox(const MessageBoxRequest& request) override {
    return RunMessageBoxForReal(request);
  }
  int AnswerMenu(MenuTracking& tracking) override { return RunMenuForReal(tracking); }
  std::optional<std::string> AnswerFileOpen(const FileOpenRequest& request) override {
    return RunFileOpenForReal(request);
  }
};

std::shared_ptr<ModalHandler>& Installed() {
  // Allocated once and never deleted, so the handler stays usable while other static objects are
  // destroyed at exit.
  static auto* handler = new std::shared_ptr<ModalHandler>(std::make_shared<RealModalHandler>());
  return *handler;
}

}  // namespace

std::shared_ptr<ModalHandler> SetModalHandler(std::shared_ptr<ModalHandler> handler) {
  if (!handler) handler = std::make_shared<RealModalHandler>();
  // After the swap the parameter holds the replaced handler, which goes back to the caller.
  std::swap(Installed(), handler);
  return handler;
}

// The reference holds no share in the handler, so use it at once rather than keeping it across a
// SetModalHandler call.
ModalHandler& CurrentModalHandler() {
  return *Installed();
}

void ScriptedModalHandler::AnswerDialog(Dialog& d) {
  if (dialog) dialog(d);
}

void ScriptedModalHandler::AnswerPropertySheet(PropertySheet& s) {
  if (sheet) sheet(s);
}

int ScriptedModalHandler::AnswerMessageBox(const MessageBoxRequest& request) {
  return message_box ? message_box(request) : request.DefaultAnswer();
}

int ScriptedModalHandler::AnswerMenu(MenuTracking& tracking) {
  return menu ? menu(tracking) : 0;
}

std::optional<std::string> ScriptedModalHandler::AnswerFileOpen(const FileOpenRequest& request) {
  return file_open ? file_open(request) : std::nullopt;
}

Image RenderWindow(const Window& window) {
  return ImageFromQImage(window.widget()->grab().toImage());
}

Image RenderWindow(const Window& window, double scale) {
  QWidget* widget = window.widget();
  const QSize size = widget->size() * scale;
  if (scale <= 0 || size.isEmpty()) return Image();
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  // With the ratio set, the widget paints in its own coordinates: 200 by 100 at 1.5 fills 300 by
  // 150 pixels.
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  widget->render(&picture);
  picture.setDevicePixelRatio(1.0);
  return ImageFromQImage(picture);
}

}  // namespace platform::ui
