#pragma once

#include <string>

#include <QPointer>

#include "platform/com/object.h"
#include "platform/office/document.h"

class QPlainTextEdit;

namespace ostrin_writer {

// The office document of the writer: the text of one editor, whose window and selection it also
// answers for (the writer shows each document in one window). Holds the editor without owning
// it; once the editor is gone or Close was called, every call answers E_FAIL.
//
// Selection text: the editor's paragraph separators come out as "\r" and its line separators as
// "\v", as the office contract has them. Threads: the GUI thread only.
class WriterDocument
    : public platform::com::Object<platform::office::Document, platform::office::DocumentWindow,
                                   platform::office::Selection> {
 public:
  explicit WriterDocument(QPlainTextEdit* editor);

  void Close();

  platform::com::HRESULT GetActiveWindow(
      platform::com::ComPtr<platform::office::DocumentWindow>* window) override;
  platform::com::HRESULT GetSelection(
      platform::com::ComPtr<platform::office::Selection>* selection) override;
  platform::com::HRESULT GetText(std::string* text) override;

 private:
  QPointer<QPlainTextEdit> editor_;
};

}  // namespace ostrin_writer
