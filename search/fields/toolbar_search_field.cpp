#include "search/fields/toolbar_search_field.h"

void CToolbarSearchField::Remove(int position) {
  if (platform::ui::Toolbar* bar = toolbar_->FieldBar()) bar->DeleteButton(position);
}
