#pragma once

#include <functional>
#include <string_view>

#include "platform/browser/html_document.h"
#include "platform/browser/text_range.h"
#include "platform/browser/web_browser.h"
#include "platform/com/com_ptr.h"

// The document of the browser and a range over its whole body; both null when the browser shows
// no HTML document with a body.
struct PageText {
  platform::com::ComPtr<platform::browser::HtmlDocument> document;
  platform::com::ComPtr<platform::browser::TextRange> body;
};
PageText PageTextOf(platform::browser::WebBrowser& browser);

// What a visit answers: go on to the next occurrence or stop the walk.
enum class WalkStep { kContinue, kStop };
using OccurrenceVisit = std::function<WalkStep(platform::browser::TextRange& match)>;

// Visits each occurrence of `word` from the start of `range` to the end of the document, in
// order. After each match the search resumes one character after the match's start, so that
// overlapping occurrences are all visited. The range is consumed. Ends quietly when the page
// stops answering or the word is empty.
void WalkOccurrences(platform::browser::TextRange& range, std::string_view word,
                     const OccurrenceVisit& visit);
