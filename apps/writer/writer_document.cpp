#include "apps/writer/writer_document.h"

#include <QChar>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

namespace ostrin_writer {

using platform::com::ComPtr;
using platform::com::E_FAIL;
using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;

WriterDocument::WriterDocument(QPlainTextEdit* editor) : editor_(editor) {}

void WriterDocument::Close() {
  editor_ = nullptr;
}

HRESULT WriterDocument::GetActiveWindow(ComPtr<platform::office::DocumentWindow>* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!editor_) return E_FAIL;
  *window = ComPtr<platform::office::DocumentWindow>(this);
  return S_OK;
}

HRESULT WriterDocument::GetSelection(ComPtr<platform::office::Selection>* selection) {
  if (!selection) return E_POINTER;
  *selection = nullptr;
  if (!editor_) return E_FAIL;
  *selection = ComPtr<platform::office::Selection>(this);
  return S_OK;
}

HRESULT WriterDocument::GetText(std::string* text) {
  if (!text) return E_POINTER;
  if (!editor_) return E_FAIL;
  QString selected = editor_->textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
  selected.replace(QChar::LineSeparator, QLatin1Char('\v'));
  *text = selected.toStdString();
  return S_OK;
}

}  // namespace ostrin_writer
