#pragma once

#include <com/sun/star/frame/XController.hpp>
#include <cppuhelper/weakref.hxx>
#include <string>

#include "platform/com/object.h"
#include "platform/office/document.h"

namespace platform::office::uno {

// A Writer view as the office contract's document, its window and that window's selection. It
// holds the view's controller weakly: once the view is closed every call answers E_FAIL.
//
// Selection text: every selected text range in order, paragraph ends as "\r" (LibreOffice gives
// them as "\n"); a selection that is not text (a frame, a shape, table cells) reads as "".
class UnoDocument : public com::Object<Document, DocumentWindow, Selection> {
 public:
  explicit UnoDocument(const css::uno::Reference<css::frame::XController>& controller);

  com::HRESULT GetActiveWindow(com::ComPtr<DocumentWindow>* window) override;
  com::HRESULT GetSelection(com::ComPtr<Selection>* selection) override;
  com::HRESULT GetText(std::string* text) override;

 private:
  css::uno::WeakReference<css::frame::XController> controller_;
};

}  // namespace platform::office::uno
