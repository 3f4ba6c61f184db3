#include "search/page/page_highlight.h"

#include <cstdint>

#include "platform/browser/text_range_batch.h"
#include "search/page/occurrence_walk.h"
#include "search/word_buttons.h"

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

// Paints every occurrence of `word` from a fresh range over the whole body, so that each word's
// search starts at the top whatever the previous one left behind. A range that can paint all
// occurrences in one page call does so; the walk costs four page calls per occurrence.
void PaintWord(browser::TextRange& body, const std::string& word, std::string_view colour) {
  com::ComPtr<browser::TextRange> range;
  if (com::Failed(body.Duplicate(&range)) || !range) return;
  if (const auto batch = range.As<browser::TextRangeBatch>()) {
    std::uint32_t count = 0;
    (void)batch->ExecCommandOnEach(word, "BackColor", colour, &count);
    return;
  }
  WalkOccurrences(*range, word, [colour](browser::TextRange& match) {
    bool done = false;
    (void)match.ExecCommand("BackColor", colour, &done);
    return WalkStep::kContinue;
  });
}

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  explicit WaitCursor(const PageFeedback& feedback) : feedback_(feedback) {
    if (feedback_.show_wait_cursor) feedback_.show_wait_cursor();
  }
  ~WaitCursor() {
    if (feedback_.restore_cursor) feedback_.restore_cursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  const PageFeedback& feedback_;
};

}  // namespace

void PageHighlight::HighlightWords(browser::WebBrowser& web_browser,
                                   const std::vector<std::string>& words,
                                   const PageFeedback& feedback) {
  ClearHighlight(web_browser);
  words_ = words;
  const PageText page = PageTextOf(web_browser);
  if (!page.body) return;
  const WaitCursor wait(feedback);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    PaintWord(*page.body, words_[i], HighlightColourAt(i));
  }
}

void PageHighlight::ClearHighlight(browser::WebBrowser& web_browser) {
  if (words_.empty()) return;
  const PageText page = PageTextOf(web_browser);
  if (!page.body) return;
  for (const std::string& word : words_) PaintWord(*page.body, word, "transparent");
}
