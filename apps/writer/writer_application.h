#pragma once

#include "apps/writer/writer_document.h"
#include "platform/com/object.h"
#include "platform/office/application.h"
#include "platform/office/command_bar_collection.h"

namespace ostrin_writer {

// The name of the bar that is the editor's right-click menu.
inline constexpr char kTextBar[] = "Text";

// The writer as its add-ins see it: the command bars (the editor's right-click menu is the bar
// "Text") and the active document. The window that creates it calls Shutdown when it closes.
// Threads: the GUI thread only.
class WriterApplication : public platform::com::Object<platform::office::Application> {
 public:
  WriterApplication();
  ~WriterApplication() override;

  platform::office::CommandBarCollection& bars() { return *bars_; }
  void SetActiveDocument(platform::com::ComPtr<WriterDocument> document);
  // The writer ends: the document closes and the bars let their add-ins go.
  void Shutdown();

  platform::com::HRESULT GetCommandBars(
      platform::com::ComPtr<platform::office::CommandBars>* bars) override;
  platform::com::HRESULT GetActiveDocument(
      platform::com::ComPtr<platform::office::Document>* document) override;

 private:
  platform::com::ComPtr<platform::office::CommandBarCollection> bars_;
  platform::com::ComPtr<WriterDocument> document_;
};

}  // namespace ostrin_writer
