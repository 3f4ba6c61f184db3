#include "search/fields/search_fields.h"

#include <string>

#include "search/fields/search_field_combobox.h"
#include "search/fields/search_field_droplist.h"
#include "search/fields/search_field_textbox.h"
#include "search/run_search.h"
#include "search/word_buttons.h"

namespace ui = platform::ui;

namespace {

std::vector<CSearchField*> Pointers(const std::vector<std::unique_ptr<CSearchField>>& fields) {
  std::vector<CSearchField*> pointers;
  for (const auto& field : fields) pointers.push_back(field.get());
  return pointers;
}

std::optional<std::string> CarriedText(const std::vector<std::unique_ptr<CSearchField>>& fields) {
  if (fields.empty()) return std::nullopt;
  const CSearchField* primary = FindPrimaryField(fields.front()->engine(), Pointers(fields));
  if (primary == nullptr || !primary->HasValue()) return std::nullopt;
  return primary->Value();
}

void RemoveFields(CFieldToolbar& toolbar, std::vector<std::unique_ptr<CSearchField>>& fields) {
  const int first = toolbar.FirstFieldPosition();
  while (!fields.empty()) {
    const int position = first + static_cast<int>(fields.size()) - 1;
    if (auto* field = dynamic_cast<CToolbarSearchField*>(fields.back().get())) {
      field->Remove(position);
    }
    fields.pop_back();
  }
}

// Inserts the field's placeholder at `position` and creates its windows; on failure the
// placeholder goes again and the next field takes the same position.
bool PlaceField(ui::Toolbar& bar, CToolbarSearchField& field, int position) {
  if (!bar.InsertButton(position, field.DescribePlaceholder())) return false;
  if (field.Create(position)) return true;
  bar.DeleteButton(position);
  return false;
}

void ApplyGoButton(CFieldToolbar& toolbar, const SearchEngine& engine) {
  if (ui::Toolbar* bar = toolbar.FieldBar()) {
    ui::ButtonUpdate update;
    update.width = static_cast<int>(engine.gobuttonsize);
    bar->SetButtonInfo(kSearchGoCommand, update);
  }
  if (ui::Button* go = toolbar.GoButton()) go->SetText(engine.gobuttontext);
}

}  // namespace

std::unique_ptr<CToolbarSearchField> MakeSearchField(const SearchEngine& engine,
                                                     std::size_t spec_index, CFieldToolbar& toolbar,
                                                     CSearchField::KeepHistoryQuery keep_history) {
  switch (engine.fields.at(spec_index).type) {
    case FieldType::Textbox:
      return std::make_unique<CSearchFieldTextbox>(engine, spec_index, toolbar,
                                                   std::move(keep_history));
    case FieldType::Combobox:
      return std::make_unique<CSearchFieldCombobox>(engine, spec_index, toolbar,
                                                    std::move(keep_history));
    case FieldType::Droplist:
      return std::make_unique<CSearchFieldDroplist>(engine, spec_index, toolbar,
                                                    std::move(keep_history));
  }
  return nullptr;
}

void RebuildFields(CFieldToolbar& toolbar, std::vector<std::unique_ptr<CSearchField>>& fields,
                   const SearchEngine* engine, const CSearchField::KeepHistoryQuery& keep_history) {
  const std::optional<std::string> carried = CarriedText(fields);
  RemoveFields(toolbar, fields);
  toolbar.FieldSetChanged();
  ui::Toolbar* bar = toolbar.FieldBar();
  if (engine == nullptr || bar == nullptr) return;
  int position = toolbar.FirstFieldPosition();
  for (std::size_t i = 0; i < engine->fields.size(); ++i) {
    auto field = MakeSearchField(*engine, i, toolbar, keep_history);
    if (!field || !PlaceField(*bar, *field, position)) continue;
    fields.push_back(std::move(field));
    ++position;
  }
  toolbar.FieldSetChanged();
  // The primary field shows only what the user typed before the switch: neither its default
  // nor its last value.
  if (CSearchField* primary = FindPrimaryField(*engine, Pointers(fields))) {
    primary->SetValue(carried.value_or(std::string()));
  }
  ApplyGoButton(toolbar, *engine);
  toolbar.LayoutChildWindows();
}

void RepositionFields(std::span<CSearchField* const> fields) {
  for (CSearchField* field : fields) {
    if (auto* placed = dynamic_cast<CToolbarSearchField*>(field)) placed->Reposition();
  }
}

void RefreshSearchState(CFieldToolbar& toolbar, const SearchEngine* engine,
                        std::span<CSearchField* const> fields) {
  bool complete = true;
  for (const CSearchField* field : fields) {
    if (field->IsRequired() && !field->HasValue()) complete = false;
  }
  if (ui::Button* go = toolbar.GoButton()) {
    if (complete) {
      go->Enable();
    } else {
      go->Disable();
    }
  }
  const CSearchField* primary = engine == nullptr ? nullptr : FindPrimaryField(*engine, fields);
  const std::string query = primary != nullptr && primary->HasValue() ? primary->Value() : "";
  toolbar.ApplyWordButtons(
      PlanWordButtons(query, toolbar.ShowsWordButtons(), toolbar.ShowsHighlightButton()));
  toolbar.LayoutChildWindows();
}
