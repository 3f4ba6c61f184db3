#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/object.h"
#include "platform/office/application.h"
#include "platform/office/command_bar_collection.h"
#include "platform/office/document.h"

namespace platform::office::fake {

// The open document of the fake: its window and that window's selection are the same object.
class FakeDocument : public com::Object<Document, DocumentWindow, Selection> {
 public:
  explicit FakeDocument(std::string selection) : selection_(std::move(selection)) {}

  void SetSelection(std::string text) { selection_ = std::move(text); }
  void Close() { closed_ = true; }

  com::HRESULT GetActiveWindow(com::ComPtr<DocumentWindow>* window) override;
  com::HRESULT GetSelection(com::ComPtr<Selection>* selection) override;
  com::HRESULT GetText(std::string* text) override;

 private:
  std::string selection_;
  bool closed_ = false;
};

// A word-processor application for tests of add-ins: the command bars it is created with, at
// most one open document whose selection the test sets, and clicks by bar and caption.
// Deterministic; the GUI-thread rule of the contract means "the test's thread" here.
class FakeApplication : public com::Object<Application> {
 public:
  // The bar names a word processor has for its context menus, in its order.
  static std::vector<std::string> ContextMenuBarNames();

  explicit FakeApplication(const std::vector<std::string>& bar_names = ContextMenuBarNames());
  ~FakeApplication() override;

  CommandBarCollection& bars() { return *bars_; }
  // Opens a document (replacing any) whose selection is `selection`, and answers it.
  com::ComPtr<FakeDocument> OpenDocument(std::string selection);
  void CloseDocument();
  // From now on GetCommandBars fails (E_FAIL), as a host without command bars would.
  void WithholdCommandBars() { withhold_bars_ = true; }

  // The controls of a bar by caption, in bar order; empty for a missing bar.
  std::vector<std::string> Captions(std::string_view bar) const;
  // Clicks the first control captioned `caption` on `bar`; false when there is none or the
  // click was not delivered.
  bool Click(std::string_view bar, std::string_view caption);
  // The host ends: see CommandBarCollection::Shutdown.
  void Shutdown() { bars_->Shutdown(); }

  com::HRESULT GetCommandBars(com::ComPtr<CommandBars>* bars) override;
  com::HRESULT GetActiveDocument(com::ComPtr<Document>* document) override;

 private:
  com::ComPtr<CommandBarCollection> bars_;
  com::ComPtr<FakeDocument> document_;
  bool withhold_bars_ = false;
};

}  // namespace platform::office::fake
