#include "search/page/refusing_browser.h"

#include <string>

#include "platform/browser/make_as.h"

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

using Rules = std::shared_ptr<const RefusalRules>;

class RefusingRange : public com::Object<browser::TextRange> {
 public:
  RefusingRange(com::ComPtr<browser::TextRange> inner, Rules rules)
      : inner_(std::move(inner)), rules_(std::move(rules)) {}

  static com::ComPtr<browser::TextRange> Wrap(com::ComPtr<browser::TextRange> inner, Rules rules) {
    if (!inner) return nullptr;
    return browser::MakeAs<browser::TextRange, RefusingRange>(std::move(inner), std::move(rules));
  }

  com::HRESULT FindText(std::string_view text, bool* found) override {
    return inner_->FindText(text, found);
  }
  com::HRESULT ExecCommand(std::string_view command, std::string_view value, bool* done) override {
    return inner_->ExecCommand(command, value, done);
  }
  com::HRESULT QueryCommandValue(std::string_view command, std::string* value) override {
    return inner_->QueryCommandValue(command, value);
  }
  com::HRESULT MoveStart(browser::TextUnit unit, std::int32_t count, std::int32_t* moved) override {
    return inner_->MoveStart(unit, count, moved);
  }
  com::HRESULT MoveEnd(browser::TextUnit unit, std::int32_t count, std::int32_t* moved) override {
    return inner_->MoveEnd(unit, count, moved);
  }
  com::HRESULT InRange(browser::TextRange* other, bool* inside) override {
    auto* wrapped = dynamic_cast<RefusingRange*>(other);
    return inner_->InRange(wrapped ? wrapped->inner_.get() : other, inside);
  }
  com::HRESULT Select() override {
    return rules_->unselectable.count(Start()) ? com::E_FAIL : inner_->Select();
  }
  com::HRESULT ScrollIntoView(browser::ScrollAlign align) override {
    return inner_->ScrollIntoView(align);
  }
  com::HRESULT GetText(std::string* text) override { return inner_->GetText(text); }
  com::HRESULT Duplicate(com::ComPtr<browser::TextRange>* copy) override {
    com::ComPtr<browser::TextRange> inner_copy;
    const com::HRESULT hr = inner_->Duplicate(&inner_copy);
    *copy = Wrap(std::move(inner_copy), rules_);
    return hr;
  }

 private:
  // The start as a character position: the text from the top to the end, less the range's own.
  std::size_t Start() {
    com::ComPtr<browser::TextRange> from_top;
    std::string own, all;
    if (com::Failed(inner_->Duplicate(&from_top)) || com::Failed(inner_->GetText(&own))) return 0;
    std::int32_t moved = 0;
    (void)from_top->MoveStart(browser::TextUnit::kTextEdit, -1, &moved);
    (void)from_top->GetText(&all);
    return all.size() - own.size();
  }

  com::ComPtr<browser::TextRange> inner_;
  Rules rules_;
};

class RefusingDocument : public com::Object<browser::HtmlDocument> {
 public:
  RefusingDocument(com::ComPtr<browser::HtmlDocument> inner, Rules rules)
      : inner_(std::move(inner)), rules_(std::move(rules)) {}

  com::HRESULT GetURL(std::string* url) override { return inner_->GetURL(url); }
  com::HRESULT GetTitle(std::string* title) override { return inner_->GetTitle(title); }
  com::HRESULT GetMimeType(std::string* description) override {
    return inner_->GetMimeType(description);
  }
  com::HRESULT GetBody(com::ComPtr<browser::HtmlElement>* body) override {
    return inner_->GetBody(body);
  }
  com::HRESULT CreateTextRange(com::ComPtr<browser::TextRange>* range) override {
    com::ComPtr<browser::TextRange> inner_range;
    const com::HRESULT hr = inner_->CreateTextRange(&inner_range);
    *range = RefusingRange::Wrap(std::move(inner_range), rules_);
    return hr;
  }
  com::HRESULT GetSelection(com::ComPtr<browser::TextRange>* range) override {
    if (rules_->selection_fails) return com::E_FAIL;
    com::ComPtr<browser::TextRange> inner_range;
    const com::HRESULT hr = inner_->GetSelection(&inner_range);
    *range = RefusingRange::Wrap(std::move(inner_range), rules_);
    return hr;
  }
  com::HRESULT EmptySelection() override { return inner_->EmptySelection(); }
  com::HRESULT GetAll(std::vector<com::ComPtr<browser::HtmlElement>>* elements) override {
    return inner_->GetAll(elements);
  }
  com::HRESULT GetElementById(std::string_view id,
                              com::ComPtr<browser::HtmlElement>* element) override {
    return inner_->GetElementById(id, element);
  }
  com::HRESULT GetParentWindow(com::ComPtr<browser::HtmlWindow>* window) override {
    return inner_->GetParentWindow(window);
  }
  com::HRESULT Advise(browser::HtmlEventSink* sink, std::uint32_t* cookie) override {
    return inner_->Advise(sink, cookie);
  }
  com::HRESULT Unadvise(std::uint32_t cookie) override { return inner_->Unadvise(cookie); }

 private:
  com::ComPtr<browser::HtmlDocument> inner_;
  Rules rules_;
};

class RefusingBrowser : public com::Object<browser::WebBrowser> {
 public:
  RefusingBrowser(com::ComPtr<browser::WebBrowser> inner, Rules rules)
      : inner_(std::move(inner)), rules_(std::move(rules)) {}

  com::HRESULT Navigate(std::string_view url, std::string_view target_frame) override {
    return inner_->Navigate(url, target_frame);
  }
  com::HRESULT GetLocationURL(std::string* url) override { return inner_->GetLocationURL(url); }
  com::HRESULT GetDocument(com::ComPtr<browser::HtmlDocument>* document) override {
    com::ComPtr<browser::HtmlDocument> inner_document;
    const com::HRESULT hr = inner_->GetDocument(&inner_document);
    *document = inner_document ? browser::MakeAs<browser::HtmlDocument, RefusingDocument>(
                                     std::move(inner_document), rules_)
                               : nullptr;
    return hr;
  }
  com::HRESULT GetReadyState(browser::ReadyState* state) override {
    return inner_->GetReadyState(state);
  }
  com::HRESULT GetHwnd(browser::WindowHandle* window) override { return inner_->GetHwnd(window); }
  com::HRESULT PutStatusText(std::string_view text) override { return inner_->PutStatusText(text); }
  com::HRESULT GetStatusText(std::string* text) override { return inner_->GetStatusText(text); }
  com::HRESULT ShowBrowserBar(const com::Guid& clsid, browser::BarVisibility visibility) override {
    return inner_->ShowBrowserBar(clsid, visibility);
  }
  com::HRESULT Quit() override { return inner_->Quit(); }
  com::HRESULT Advise(browser::WebBrowserEvents* sink, std::uint32_t* cookie) override {
    return inner_->Advise(sink, cookie);
  }
  com::HRESULT Unadvise(std::uint32_t cookie) override { return inner_->Unadvise(cookie); }

 private:
  com::ComPtr<browser::WebBrowser> inner_;
  Rules rules_;
};

}  // namespace

com::ComPtr<browser::WebBrowser> MakeRefusingBrowser(com::ComPtr<browser::WebBrowser> inner,
                                                     std::shared_ptr<const RefusalRules> rules) {
  return browser::MakeAs<browser::WebBrowser, RefusingBrowser>(std::move(inner), std::move(rules));
}
