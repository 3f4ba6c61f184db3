#pragma once

#include <string_view>

#include "platform/browser/web_browser.h"
#include "search/page/page_feedback.h"
#include "search/page/page_highlight.h"
#include "search/word_buttons.h"

// The highlight command (507). `button_pressed` is the highlight button's state as the command
// arrives, `primary_value` the primary field's value (its words are highlighted).
//
// A click on the two-state button has already flipped its state, so it is passed as
// HighlightSource::kButton also when the toolbar re-posts the click to itself: a click that
// leaves the button pressed highlights, one that leaves it released removes. The first click
// highlights and the second removes, in step with the pressed look. Only commands that do not
// come from the button (a named command, a menu) are kOther: a pressed button then means
// remove, a released one highlight. To paint a new page of a window whose button is pressed,
// pass kButton with the button pressed: that highlights and keeps the state.
//
// Answers the state the button is to have afterwards: pressed after highlighting, released after
// removing. For kButton that is the state it already has.
//
// Threads: the browser's GUI thread.
bool ToggleHighlight(PageHighlight& highlight, platform::browser::WebBrowser& browser,
                     HighlightSource source, bool button_pressed, std::string_view primary_value,
                     const PageFeedback& feedback = {});
