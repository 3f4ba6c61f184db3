#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

// A dialog's layout as written in a template file. The format, one statement per line ("#"
// starts a comment line; words are separated by blanks; texts are in double quotes with \" and
// \\ as escapes):
//
//   dialog <width> <height> "<caption>"
//   <type> <id> <x> <y> <width> <height> "<text>" [style ...]
//
// The first statement is the dialog line. Types: static, button, defbutton, checkbox, radio,
// edit, combo (editable), droplist, listbox, listview, progress, host (an empty child window to
// place another control into). Styles: group (a radio that starts a group), disabled, hidden,
// center, right, noprefix, separator (statics), digits, readonly, password, limit=<n> (edits),
// sorted, multiple (list boxes), checkboxes, noheader (list views). Coordinates are pixels in
// the dialog's client area.
struct ControlTemplate {
  enum class Type {
    kStatic,
    kButton,
    kDefaultButton,
    kCheckBox,
    kRadio,
    kEdit,
    kCombo,
    kDropList,
    kListBox,
    kListView,
    kProgress,
    kHost,
  };
  Type type = Type::kStatic;
  int id = 0;
  Rect rect;
  std::string text;
  std::vector<std::string> styles;
  bool HasStyle(std::string_view style) const;
  int Limit() const;  // the limit=<n> style, 0 without
};

struct DialogTemplate {
  Size size;
  std::string caption;
  std::vector<ControlTemplate> controls;
  const ControlTemplate* Find(int id) const;
};

// Reads a template; kErrorInvalidData (with nothing else) for text that breaks the format. The
// text is not trusted: numbers are bounded, ids fit 16 bits, sizes fit a screen.
Result<DialogTemplate> ParseDialogTemplate(std::string_view text);
// Reads a template file; kErrorFileNotFound when it cannot be read.
Result<DialogTemplate> LoadDialogTemplate(const std::string& path);

}  // namespace platform::ui
