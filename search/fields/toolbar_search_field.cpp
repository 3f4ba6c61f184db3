/*
 * Builds the separator button that holds a field's room on the toolbar and deletes it by position,
 * doing nothing while the toolbar has no bar.
 */
#include "search/fields/toolbar_search_field.h"

platform::ui::ToolbarButton CToolbarSearchField::DescribePlaceholder() const {
  platform::ui::ToolbarButton button;
  button.command = commandId();
  button.image = {0, platform::ui::kNoImage};
  button.state = 0;
  button.style = platform::ui::button_style::kSeparator;
  button.width = static_cast<int>(Spec().size);
  return button;
}

void CToolbarSearchField::Remove(int position) {
  if (platform::ui::Toolbar* bar = toolbar_->FieldBar()) bar->DeleteButton(position);
}
