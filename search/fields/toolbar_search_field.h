#pragma once

#include <cstddef>

#include "platform/ui/toolbar.h"
#include "search/fields/field_toolbar.h"
#include "search/search_field.h"

// A search field that lies on the toolbar: it describes the placeholder button the toolbar
// inserts for it, creates its windows over that placeholder and removes them again. The object
// owns its windows; destroying it destroys them (they also go with the toolbar window, and the
// object copes with that). The toolbar owns the field objects.
//
// Threads: the toolbar's window thread only.
class CToolbarSearchField : public CSearchField {
 public:
  CToolbarSearchField(const SearchEngine& engine, std::size_t spec_index, CFieldToolbar& toolbar,
                      KeepHistoryQuery keep_history = nullptr)
      : CSearchField(engine, spec_index, std::move(keep_history)), toolbar_(&toolbar) {}

  // The placeholder button to insert before Create: by default a separator as wide as the
  // spec's size, which the field's windows are laid over.
  virtual platform::ui::ToolbarButton DescribePlaceholder() const;
  // Creates the windows over the placeholder at `position`; false when a window could not be
  // made (the caller then deletes the placeholder and drops the object).
  virtual bool Create(int position) = 0;
  // Deletes the placeholder button at `position` (the windows go with the object).
  virtual void Remove(int position);
  // Moves the windows onto the placeholder again after the toolbar's layout changed.
  virtual void Reposition() {}

 protected:
  CFieldToolbar& fieldToolbar() const { return *toolbar_; }

 private:
  CFieldToolbar* toolbar_ = nullptr;
};
