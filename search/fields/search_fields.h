#pragma once

#include <memory>
#include <span>
#include <vector>

#include "search/fields/field_toolbar.h"
#include "search/fields/toolbar_search_field.h"
#include "search/search_engine.h"
#include "search/search_field.h"

// The toolbar's set of search fields as a whole. The toolbar window keeps the field objects in
// `fields` (creation order) and calls these on its window thread.

// Makes the field object for spec `spec_index` of `engine` (by its type); it has no windows yet.
std::unique_ptr<CToolbarSearchField> MakeSearchField(
    const SearchEngine& engine, std::size_t spec_index, CFieldToolbar& toolbar,
    CSearchField::KeepHistoryQuery keep_history = nullptr);

// Replaces the fields by those of `engine` (none for null): the primary field's text is carried
// over into the new primary field, which is emptied when nothing was carried; a field whose
// placeholder or window cannot be made is left out. Then the Go slot takes the engine's width
// and caption, and the toolbar is laid out.
void RebuildFields(CFieldToolbar& toolbar, std::vector<std::unique_ptr<CSearchField>>& fields,
                   const SearchEngine* engine,
                   const CSearchField::KeepHistoryQuery& keep_history = nullptr);

// Moves every field's windows onto its placeholder.
void RepositionFields(std::span<CSearchField* const> fields);

// Enables the Go button exactly when every required field has a value, shows the word buttons
// and the highlight state for the primary field's value, and lays the toolbar out.
void RefreshSearchState(CFieldToolbar& toolbar, const SearchEngine* engine,
                        std::span<CSearchField* const> fields);
