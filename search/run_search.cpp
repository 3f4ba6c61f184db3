#include "search/run_search.h"

SearchAddress BuildSearchAddress(const SearchEngine& engine,
                                 std::span<CSearchField* const> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]->IsRequired() && !fields[i]->HasValue()) return {i, std::string()};
  }
  SearchAddress result{std::nullopt, engine.url};
  for (CSearchField* field : fields) {
    result.address = field->Substitute(result.address);
    field->AfterSearch();
  }
  return result;
}

bool RunSearch(const SearchEngine* engine, std::span<CSearchField* const> fields,
               const NavigateCallback& navigate) {
  if (engine == nullptr) return false;
  SearchAddress search = BuildSearchAddress(*engine, fields);
  if (search.missingField) {
    fields[*search.missingField]->TakeFocus();
    return false;
  }
  navigate(search.address);
  return true;
}

CSearchField* FindPrimaryField(const SearchEngine& engine, std::span<CSearchField* const> fields) {
  for (std::size_t i = 0; i < engine.fields.size(); ++i) {
    const SearchFieldSpec& spec = engine.fields[i];
    if (!spec.primary || spec.type != FieldType::Textbox) continue;
    for (CSearchField* field : fields) {
      if (field->specIndex() == i) return field;
    }
    return nullptr;
  }
  return nullptr;
}
