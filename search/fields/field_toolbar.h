#pragma once

#include <string>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/window.h"

// Only declared: the toolbar window's header defines some of the word button constants itself.
struct WordButtonPlan;

// The toolbar command of the Go button: Enter in a text field posts it to the toolbar window.
inline constexpr int kSearchGoCommand = 503;

// What the search fields need of the toolbar window they lie on. The toolbar window (CSearchBar)
// implements it and outlives its fields; every call comes on the toolbar's window thread.
class CFieldToolbar {
 public:
  virtual ~CFieldToolbar() = default;

  // The toolbar control the placeholders live in; null once its window is gone.
  virtual platform::ui::Toolbar* FieldBar() const = 0;
  // The toolbar position of the first field's placeholder (right after the engine button).
  virtual int FirstFieldPosition() const = 0;
  // Reports a field window gaining the focus (its handle) or losing it (kNone) to the band.
  virtual void FieldFocusChanged(platform::ui::WindowHandle field) = 0;
  // Moves the focus from the focused field to the next that takes it, else to the Go button.
  virtual void FocusNextField() = 0;
  // The owner list of fields given to RebuildFields changed (fields removed, or the new ones
  // made): a toolbar that keeps its own pointers to the fields refreshes them here, before the
  // layout that follows walks them.
  virtual void FieldSetChanged() = 0;
  // Moves the fields, the Go button and the rest of the child windows onto their placeholders.
  virtual void LayoutChildWindows() = 0;
  // Runs the toolbar's refresh after a field's value changed (normally RefreshSearchState of
  // search_fields.h over the toolbar's fields).
  virtual void FieldValueChanged() = 0;
  // The toolbar's built-in magnifier image, the face of a drop-list field's button.
  virtual platform::ui::ButtonImage MagnifierImage() const = 0;
  // The Go push button, or null when it has none.
  virtual platform::ui::Button* GoButton() const = 0;
  // Whether the word buttons and the highlight button are switched on in the options.
  virtual bool ShowsWordButtons() const = 0;
  virtual bool ShowsHighlightButton() const = 0;
  // Shows the word buttons and the highlight button's state that `plan` describes.
  virtual void ApplyWordButtons(const WordButtonPlan& plan) = 0;
  // `text` with the toolbar placeholders (%TOOLBAR_ID%, %TOOLBAR_ZIPCODE%,
  // %TOOLBAR_ZODIAC_SIGN%) filled in, as the band does for the addresses it opens.
  virtual std::string FillToolbarPlaceholders(std::string_view text) const = 0;
};
