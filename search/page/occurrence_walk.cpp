#include "search/page/occurrence_walk.h"

#include <cstdint>

#include "platform/browser/html_element.h"

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

// Leaves the range from one character after its start to the end of the document. Refuses at
// the end of the text, where no further occurrence can start.
bool ResumeAfterStart(browser::TextRange& range) {
  std::int32_t moved = 0;
  if (com::Failed(range.MoveStart(browser::TextUnit::kCharacter, 1, &moved)) || moved != 1) {
    return false;
  }
  return com::Succeeded(range.MoveEnd(browser::TextUnit::kTextEdit, 1, &moved));
}

}  // namespace

PageText PageTextOf(browser::WebBrowser& web_browser) {
  PageText page;
  com::ComPtr<browser::HtmlDocument> document;
  if (com::Failed(web_browser.GetDocument(&document)) || !document) return page;
  com::ComPtr<browser::HtmlElement> body;
  if (com::Failed(document->GetBody(&body)) || !body) return page;
  com::ComPtr<browser::TextRange> range;
  if (com::Failed(document->CreateTextRange(&range)) || !range) return page;
  page.document = std::move(document);
  page.body = std::move(range);
  return page;
}

void WalkOccurrences(browser::TextRange& range, std::string_view word,
                     const OccurrenceVisit& visit) {
  if (word.empty()) return;
  for (;;) {
    bool found = false;
    if (com::Failed(range.FindText(word, &found)) || !found) return;
    if (visit(range) == WalkStep::kStop || !ResumeAfterStart(range)) return;
  }
}
