/*
 * Turns a message box request into one answer id. ShowMessageBox passes the request to the
 * installed modal handler and accepts only an answer that the request's button set offers;
 * RunMessageBoxForReal, which the real handler calls, builds a Qt box from the same set and maps
 * the pressed button back. Both rest on Answers, whose order fixes what default_button counts, and
 * on DefaultAnswer as the fallback.
 */
#include "platform/ui/message_box.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/modal_handler.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/real_ui.h"
#include "platform/ui/window.h"

namespace platform::ui {
namespace {

QMessageBox::Icon IconOf(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kInformation:
      return QMessageBox::Information;
    case MessageBoxIcon::kWarning:
      return QMessageBox::Warning;
    case MessageBoxIcon::kError:
      return QMessageBox::Critical;
    case MessageBoxIcon::kQuestion:
      return QMessageBox::Question;
    case MessageBoxIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

// Used in both directions: to add the buttons and, by comparison with the pressed one, to find the
// answer again. Each id handled here therefore needs a Qt button of its own.
QMessageBox::StandardButton ButtonFor(int answer) {
  switch (answer) {
    case kIdOk:
      return QMessageBox::Ok;
    case kIdCancel:
      return QMessageBox::Cancel;
    case kIdRetry:
      return QMessageBox::Retry;
    case kIdYes:
      return QMessageBox::Yes;
    case kIdNo:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

}  // namespace

std::vector<int> MessageBoxRequest::Answers() const {
  switch (buttons) {
    case MessageBoxButtons::kOk:
      return {kIdOk};
    case MessageBoxButtons::kOkCancel:
      return {kIdOk, kIdCancel};
    case MessageBoxButtons::kYesNo:
      return {kIdYes, kIdNo};
    case MessageBoxButtons::kYesNoCancel:
      return {kIdYes, kIdNo, kIdCancel};
    case MessageBoxButtons::kRetryCancel:
      return {kIdRetry, kIdCancel};
  }
  return {kIdOk};
}

int MessageBoxRequest::DefaultAnswer() const {
  const std::vector<int> answers = Answers();
  // Position 1 of kYesNo gives kIdNo; position 2 equals the size of 2 and falls back to kIdYes.
  // Answers never returns an empty list, so front is valid.
  if (default_button < 0 || default_button >= static_cast<int>(answers.size())) {
    return answers.front();
  }
  return answers[static_cast<std::size_t>(default_button)];
}

int ShowMessageBox(const MessageBoxRequest& request) {
  const std::vector<int> answers = request.Answers();
  const int answer = CurrentModalHandler().AnswerMessageBox(request);
  // An answer the box does not offer would be a button that is not there.
  for (int offered : answers) {
    if (offered == answer) return answer;
  }
  return request.DefaultAnswer();
}

int RunMessageBoxForReal(const MessageBoxRequest& request) {
  // A program without a window system (a command-line tool loading a module) still gets the
  // message, on its error output, and the box's default answer.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    return request.DefaultAnswer();
  }
  const Window* owner = FindWindow(request.owner);
  QMessageBox box(IconOf(request.icon), ToQString(request.caption), ToQString(request.text),
                  QMessageBox::NoButton, owner == nullptr ? nullptr : owner->widget());
  const std::vector<int> answers = request.Answers();
  for (int answer : answers) box.addButton(ButtonFor(answer));
  box.setDefaultButton(ButtonFor(request.DefaultAnswer()));
  const bool cancellable = std::find(answers.begin(), answers.end(), kIdCancel) != answers.end();
  // The lookup needs the buttons added above. For kYesNo there is no Cancel, so Escape presses the
  // default button.
  box.setEscapeButton(box.button(ButtonFor(cancellable ? kIdCancel : request.DefaultAnswer())));
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (int answer : answers) {
    if (ButtonFor(answer) == pressed) return answer;
  }
  // Reached when no offered button matches, as when clickedButton is null and standardButton gives
  // NoButton.
  return cancellable ? kIdCancel : request.DefaultAnswer();
}

void Beep() {
  QApplication::beep();
}

}  // namespace platform::ui
