#pragma once

#include <string>
#include <vector>

#include "platform/browser/web_browser.h"
#include "search/page/page_feedback.h"

// The highlighting of one browser window's page: every occurrence of each search word gets a
// background colour, HighlightColourAt(word index), through the page's text ranges. Occurrences
// are searched without regard to case, inside longer words too, and may overlap ("aa" is found
// twice in "aaa"; the later one's colour covers the shared letter). Text the page does not
// render (scripts, styles) is not part of its text ranges and is never painted.
//
// The object remembers the words it last highlighted, so that a later ClearHighlight still
// removes them after the query has changed; navigating away leaves the memory as it is.
//
// Threads: the browser's GUI thread. Errors: none come back; a browser without an HTML
// document (or one that stops answering) simply ends the operation, leaving whatever was
// painted so far.
class PageHighlight {
 public:
  // Clears the previously remembered words, remembers `words`, then paints them. The wait cursor
  // of `feedback` shows while painting.
  void HighlightWords(platform::browser::WebBrowser& browser, const std::vector<std::string>& words,
                      const PageFeedback& feedback = {});
  // Sets every occurrence of the remembered words back to "transparent". The words stay
  // remembered until the next HighlightWords.
  void ClearHighlight(platform::browser::WebBrowser& browser);

  const std::vector<std::string>& words() const { return words_; }

 private:
  std::vector<std::string> words_;
};
