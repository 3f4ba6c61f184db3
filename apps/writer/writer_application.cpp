#include "apps/writer/writer_application.h"

#include <utility>

namespace ostrin_writer {

using platform::com::ComPtr;
using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;

WriterApplication::WriterApplication()
    : bars_(platform::office::CommandBarCollection::Create(this)) {
  bars_->AddBar(kTextBar);
}

WriterApplication::~WriterApplication() {
  Shutdown();
}

void WriterApplication::SetActiveDocument(ComPtr<WriterDocument> document) {
  document_ = std::move(document);
}

void WriterApplication::Shutdown() {
  if (document_) document_->Close();
  document_ = nullptr;
  bars_->Shutdown();
}

HRESULT WriterApplication::GetCommandBars(ComPtr<platform::office::CommandBars>* bars) {
  if (!bars) return E_POINTER;
  *bars = ComPtr<platform::office::CommandBars>(bars_.get());
  return S_OK;
}

HRESULT WriterApplication::GetActiveDocument(ComPtr<platform::office::Document>* document) {
  if (!document) return E_POINTER;
  *document = ComPtr<platform::office::Document>(document_.get());
  return document_ ? S_OK : platform::com::S_FALSE;
}

}  // namespace ostrin_writer
