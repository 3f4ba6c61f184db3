#include "search/page/page_highlight.h"

#include <string_view>
#include <vector>

#include "platform/browser/text_range_batch.h"
#include "search/page/occurrence_walk.h"
#include "search/word_buttons.h"

namespace browser = platform::browser;
namespace com = platform::com;

namespace {

// Paints every occurrence of each word from a fresh range over the whole body, so that each
// word's search starts at the top whatever the previous one left behind; word i gets colour(i).
// A range that can paint all occurrences of all words in one page call does so; the walk costs
// four page calls per occurrence.
// `colour_of` answers a view that outlives the call.
template <typename ColourOf>
void PaintWords(browser::TextRange& body, const std::vector<std::string>& words,
                ColourOf colour_of) {
  com::ComPtr<browser::TextRange> range;
  if (com::Failed(body.Duplicate(&range)) || !range) return;
  if (const auto batch = range.As<browser::TextRangeBatch>()) {
    std::vector<browser::TextOccurrences> items;
    items.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) items.push_back({words[i], colour_of(i)});
    (void)batch->ExecCommandOnEach("BackColor", items);
    return;
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    com::ComPtr<browser::TextRange> walk;
    if (com::Failed(body.Duplicate(&walk)) || !walk) return;
    const std::string_view colour = colour_of(i);
    WalkOccurrences(*walk, words[i], [colour](browser::TextRange& match) {
      bool done = false;
      (void)match.ExecCommand("BackColor", colour, &done);
      return WalkStep::kContinue;
    });
  }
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
  PaintWords(*page.body, words_,
             [](std::size_t i) -> std::string_view { return HighlightColourAt(i); });
}

void PageHighlight::ClearHighlight(browser::WebBrowser& web_browser) {
  if (words_.empty()) return;
  const PageText page = PageTextOf(web_browser);
  if (!page.body) return;
  PaintWords(*page.body, words_, [](std::size_t) -> std::string_view { return "transparent"; });
}
