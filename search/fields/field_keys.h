#pragma once

#include "platform/ui/message.h"

// What a text field does with a key message while it has the focus.
enum class FieldKeyAction {
  kSearch,     // Enter released: search when the field has text; consumed in any case
  kSwallow,    // Enter pressed: nothing happens, and the browser never sees it
  kNextField,  // Tab pressed: the focus moves on; consumed when it moved
  kToField,    // editing and clipboard keys: the field's own, never the browser's shortcuts
  kToBrowser,  // everything else belongs to the browser
};

FieldKeyAction ClassifyFieldKey(const platform::ui::Message& key);
