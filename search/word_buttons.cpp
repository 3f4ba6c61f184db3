#include "search/word_buttons.h"

#include "config/brand_configuration.h"
#include "search/search_word.h"

WordButtonPlan PlanWordButtons(std::string_view primary_value, bool show_word_buttons,
                               bool show_highlight_button) {
  WordButtonPlan plan;
  std::vector<std::string> words = SearchWords(primary_value);
  plan.highlightEnabled = !words.empty();
  plan.highlightVisible = plan.highlightEnabled && show_highlight_button;
  if (show_word_buttons) {
    if (words.size() > kMaxWordButtons) words.resize(kMaxWordButtons);
    plan.words = std::move(words);
  }
  plan.lastWordButtonId = kFirstWordButtonId + static_cast<std::int32_t>(plan.words.size()) - 1;
  return plan;
}

const std::string& HighlightColourAt(std::size_t index) {
  return HighlightColours[index % HighlightColours.size()];
}

HighlightAction DecideHighlight(HighlightSource source, bool button_pressed) {
  const bool remove = source == HighlightSource::kButton ? !button_pressed : button_pressed;
  return remove ? HighlightAction::kRemove : HighlightAction::kHighlight;
}
