#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/com/object.h"
#include "platform/office/application.h"
#include "platform/office/command_bar_collection.h"

namespace platform::office::uno {

// The bar whose controls LibreOffice Writer's context menus show.
inline constexpr char kTextBar[] = "Text";

// LibreOffice as the office contract's application: the command bars (only "Text", the bar of
// the context menus) and the active document, which is the view of the frame a command was
// chosen in, else the desktop's current one. Shutdown when the office ends.
class UnoApplication : public com::Object<Application> {
 public:
  explicit UnoApplication(css::uno::Reference<css::uno::XComponentContext> context);
  ~UnoApplication() override;

  CommandBarCollection& bars() { return *bars_; }
  // The frame whose view counts as the active document while a command of it runs (empty:
  // the desktop's current frame).
  void SetCommandFrame(css::uno::Reference<css::frame::XFrame> frame);
  void Shutdown();

  com::HRESULT GetCommandBars(com::ComPtr<CommandBars>* bars) override;
  com::HRESULT GetActiveDocument(com::ComPtr<Document>* document) override;

 private:
  css::uno::Reference<css::frame::XFrame> ActiveFrame() const;

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XFrame> command_frame_;
  com::ComPtr<CommandBarCollection> bars_;
};

}  // namespace platform::office::uno
