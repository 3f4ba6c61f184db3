#pragma once

#include <string_view>

#include "platform/browser/web_browser.h"
#include "search/page/page_feedback.h"

// The status text shown when a word has no further occurrence in the page.
inline constexpr std::string_view kFinishedSearchingText = "Finished searching the web page";

enum class FindResult {
  kSelected,             // the next occurrence is selected and scrolled to the top of the view
  kFinished,             // no further occurrence: status text set, selection cleared
  kNoDocument,           // no HTML document or body: nothing happened
  kSelectionUnreadable,  // the page's selection could not be read: feedback.beep sounded
};

// Selects the next occurrence of `word` after the start of the page's current selection (case
// ignored, inside longer words too, overlapping occurrences each in turn). Without a selection
// the search starts at the top of the page, so an occurrence at the very first character is
// found; after kFinished the selection is empty, so the next call starts at the top again.
// Occurrences that cannot be selected (the range's Select fails, as for text that is not shown)
// are passed over.
//
// Threads: the browser's GUI thread.
FindResult FindNextInPage(platform::browser::WebBrowser& browser, std::string_view word,
                          const PageFeedback& feedback = {});
