#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::int32_t kFirstWordButtonId = 11000;
// Word buttons may use the identifiers up to 11999; 12000 upward belong to the address menu.
inline constexpr std::size_t kMaxWordButtons = 1000;

// What the toolbar shows for the primary field's current value.
struct WordButtonPlan {
  std::vector<std::string> words;  // one button each, identifiers from kFirstWordButtonId
  std::int32_t lastWordButtonId = kFirstWordButtonId - 1;
  bool highlightEnabled = false;  // the query has at least one word
  bool highlightVisible = false;  // ... and the highlight button is switched on
  // The highlight button is released by every change of the query; no member needed.
};

// Splits `primary_value` into words; buttons only when `show_word_buttons`, at most
// kMaxWordButtons of them. The highlight button follows the words whether or not buttons show.
WordButtonPlan PlanWordButtons(std::string_view primary_value, bool show_word_buttons,
                               bool show_highlight_button);

// The colour of the word at `index` of a highlight: HighlightColours in order, again from the
// first after the fifth.
const std::string& HighlightColourAt(std::size_t index);

// Where the highlight command came from: the toolbar button (which has already flipped its
// pressed state) or elsewhere (a named command, a menu).
enum class HighlightSource { kButton = 0, kOther = 1 };
enum class HighlightAction { kHighlight, kRemove };

// The button's released state removes for a click; a pressed state removes for other sources.
HighlightAction DecideHighlight(HighlightSource source, bool button_pressed);
