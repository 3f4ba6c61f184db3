#include "search/page/find_next_in_page.h"

#include <cstdint>
#include <string>

#include "search/page/occurrence_walk.h"

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

// Where the search for the next occurrence begins: one character after the start of a non-empty
// selection inside the body, so that repeated presses walk on (overlapping occurrences
// included); at the top otherwise. An empty selection is where a previous search ended or where
// nothing was ever selected, and the first character of the page must still be found then.
com::ComPtr<browser::TextRange> SearchStart(browser::TextRange& body,
                                            browser::TextRange& selection) {
  com::ComPtr<browser::TextRange> start;
  bool inside = false;
  std::string selected;
  const bool walk_on = com::Succeeded(body.InRange(&selection, &inside)) && inside &&
                       com::Succeeded(selection.GetText(&selected)) && !selected.empty();
  if (com::Failed((walk_on ? selection : body).Duplicate(&start)) || !start) return nullptr;
  std::int32_t moved = 0;
  if (walk_on && com::Failed(start->MoveStart(browser::TextUnit::kCharacter, 1, &moved))) {
    return nullptr;
  }
  if (com::Failed(start->MoveEnd(browser::TextUnit::kTextEdit, 1, &moved))) return nullptr;
  return start;
}

}  // namespace

FindResult FindNextInPage(browser::WebBrowser& web_browser, std::string_view word,
                          const PageFeedback& feedback) {
  const PageText page = PageTextOf(web_browser);
  if (!page.body) return FindResult::kNoDocument;
  com::ComPtr<browser::TextRange> selection;
  if (com::Failed(page.document->GetSelection(&selection)) || !selection) {
    if (feedback.beep) feedback.beep();
    return FindResult::kSelectionUnreadable;
  }
  const com::ComPtr<browser::TextRange> range = SearchStart(*page.body, *selection);
  bool selected = false;
  if (range) {
    WalkOccurrences(*range, word, [&selected](browser::TextRange& match) {
      if (com::Failed(match.Select())) return WalkStep::kContinue;
      (void)match.ScrollIntoView(browser::ScrollAlign::kTop);
      selected = true;
      return WalkStep::kStop;
    });
  }
  if (selected) return FindResult::kSelected;
  (void)web_browser.PutStatusText(kFinishedSearchingText);
  (void)page.document->EmptySelection();
  return FindResult::kFinished;
}
