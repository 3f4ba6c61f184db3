#include "search/page/toggle_highlight.h"

#include "search/search_word.h"

bool ToggleHighlight(PageHighlight& highlight, platform::browser::WebBrowser& browser,
                     HighlightSource source, bool button_pressed, std::string_view primary_value,
                     const PageFeedback& feedback) {
  if (DecideHighlight(source, button_pressed) == HighlightAction::kRemove) {
    highlight.ClearHighlight(browser);
    return false;
  }
  highlight.HighlightWords(browser, SearchWords(primary_value), feedback);
  return true;
}
