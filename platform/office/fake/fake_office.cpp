/*
 * Implements an in-memory word processor whose command bars and document a test drives directly.
 * The constructor fills a bar collection, which Captions and Click then search by bar name and
 * caption, while code under test reaches the same objects through the HRESULT getters. A document
 * acts as its own window and selection, so the chain from document to text ends at the object
 * where it began. Once closed, that object stays valid for whoever still holds it but fails its
 * getters.
 */
#include "platform/office/fake/fake_office.h"

#include "platform/office/command_bars.h"

namespace platform::office::fake {

using com::ComPtr;
using com::E_FAIL;
using com::E_POINTER;
using com::HRESULT;
using com::S_OK;

// The out pointer is cleared before the closed check, so a failed call leaves null and not a stale
// window.
HRESULT FakeDocument::GetActiveWindow(ComPtr<DocumentWindow>* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (closed_) return E_FAIL;
  *window = ComPtr<DocumentWindow>(this);
  return S_OK;
}

HRESULT FakeDocument::GetSelection(ComPtr<Selection>* selection) {
  if (!selection) return E_POINTER;
  *selection = nullptr;
  if (closed_) return E_FAIL;
  *selection = ComPtr<Selection>(this);
  return S_OK;
}

// Unlike the two getters above, a closed document leaves the caller's text untouched.
HRESULT FakeDocument::GetText(std::string* text) {
  if (!text) return E_POINTER;
  if (closed_) return E_FAIL;
  *text = selection_;
  return S_OK;
}

std::vector<std::string> FakeApplication::ContextMenuBarNames() {
  return {"Text",           "Table Text",
          "Whole Table",    "Tables and Borders",
          "Tables",         "Table Cells",
          "Table Headings", "Table Lists",
          "Linked Table",   "Lists",
          "Footnotes",      "Endnotes",
          "Comment",        "Fields",
          "Spelling",       "Grammar",
          "Grammar (2)",    "Hyperlink Context Menu"};
}

// Bars are added in the order of the names, which for the default list means "Text" first.
FakeApplication::FakeApplication(const std::vector<std::string>& bar_names)
    : bars_(CommandBarCollection::Create(this)) {
  for (const std::string& name : bar_names) bars_->AddBar(name);
}

// The collection was created with a pointer to this object and callers may still hold it, so it is
// shut down before the members go. After an explicit Shutdown this is a second call.
FakeApplication::~FakeApplication() {
  bars_->Shutdown();
}

// The previous document is closed first, so references kept from it answer E_FAIL and cannot be
// mistaken for the new one.
ComPtr<FakeDocument> FakeApplication::OpenDocument(std::string selection) {
  CloseDocument();
  document_ = com::MakeObject<FakeDocument>(std::move(selection));
  return document_;
}

void FakeApplication::CloseDocument() {
  if (document_) document_->Close();
  document_ = nullptr;
}

std::vector<std::string> FakeApplication::Captions(std::string_view bar_name) const {
  std::vector<std::string> captions;
  ComPtr<CommandBar> bar;
  ComPtr<CommandBarControls> controls;
  std::int32_t count = 0;
  if (com::Failed(bars_->GetBar(bar_name, &bar)) || com::Failed(bar->GetControls(&controls)) ||
      com::Failed(controls->GetCount(&count))) {
    return captions;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    ComPtr<CommandBarControl> control;
    std::string caption;
    // A control that cannot be fetched or has no readable caption is skipped, so an index in the
    // result may differ from the control's index on the bar.
    if (com::Succeeded(controls->GetItem(i, &control)) &&
        com::Succeeded(control->GetCaption(&caption))) {
      captions.push_back(caption);
    }
  }
  return captions;
}

bool FakeApplication::Click(std::string_view bar_name, std::string_view caption) {
  ComPtr<CommandBar> bar;
  ComPtr<CommandBarControls> controls;
  ComPtr<CommandBarControl> control;
  if (com::Failed(bars_->GetBar(bar_name, &bar)) || com::Failed(bar->GetControls(&controls)) ||
      controls->FindByCaption(caption, &control) != S_OK) {
    return false;
  }
  // A control that is not a button gives null here and counts as not clicked.
  auto button = control.As<CommandBarButton>();
  return button && bars_->Click(button.get());
}

HRESULT FakeApplication::GetCommandBars(ComPtr<CommandBars>* bars) {
  if (!bars) return E_POINTER;
  *bars = nullptr;
  if (withhold_bars_) return E_FAIL;
  *bars = ComPtr<CommandBars>(bars_.get());
  return S_OK;
}

HRESULT FakeApplication::GetActiveDocument(ComPtr<Document>* document) {
  if (!document) return E_POINTER;
  *document = ComPtr<Document>(document_.get());
  // S_FALSE is a success code, so with no document open a caller that only tests for failure gets
  // a null pointer.
  return document_ ? S_OK : com::S_FALSE;
}

}  // namespace platform::office::fake
