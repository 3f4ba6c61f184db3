/*
 * Answers which bars there are and which document is active. The bar collection is made in the
 * constructor and the same one is handed to each caller, while a document object is made anew for
 * each request, from the controller of the frame ActiveFrame picks.
 */
#include "platform/office/uno/uno_application.h"

#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <utility>

#include "platform/office/uno/uno_document.h"

namespace platform::office::uno {

using css::uno::Reference;

UnoApplication::UnoApplication(Reference<css::uno::XComponentContext> context)
    : context_(std::move(context)), bars_(CommandBarCollection::Create(this)) {
  bars_->AddBar(kTextBar);
}

UnoApplication::~UnoApplication() {
  Shutdown();
}

void UnoApplication::SetCommandFrame(Reference<css::frame::XFrame> frame) {
  command_frame_ = std::move(frame);
}

// The destructor calls this too, so it may run twice. bars_ stays set, and GetCommandBars still
// hands it out afterwards.
void UnoApplication::Shutdown() {
  command_frame_.clear();
  bars_->Shutdown();
}

com::HRESULT UnoApplication::GetCommandBars(com::ComPtr<CommandBars>* bars) {
  if (!bars) return com::E_POINTER;
  *bars = com::ComPtr<CommandBars>(bars_.get());
  return com::S_OK;
}

com::HRESULT UnoApplication::GetActiveDocument(com::ComPtr<Document>* document) {
  if (!document) return com::E_POINTER;
  *document = nullptr;
  const Reference<css::frame::XFrame> frame = ActiveFrame();
  Reference<css::frame::XController> controller;
  if (frame.is()) controller = frame->getController();
  // No view is not an error: S_FALSE is a success code, so callers must look at the pointer, which
  // is null here.
  if (!controller.is()) return com::S_FALSE;
  const auto view = com::MakeObject<UnoDocument>(controller);
  *document = com::ComPtr<Document>(view.get());
  return com::S_OK;
}

Reference<css::frame::XFrame> UnoApplication::ActiveFrame() const {
  if (command_frame_.is()) return command_frame_;
  try {
    return css::frame::Desktop::create(context_)->getCurrentFrame();
  } catch (const css::uno::Exception&) {
    return {};
  }
}

}  // namespace platform::office::uno
