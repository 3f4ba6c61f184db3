/*
 * Builds one required, primary text box; persistlast stays false, so CSearchField::AfterSearch
 * saves no last value.
 */
#include "search/search_engine.h"

SearchFieldSpec DefaultSearchField() {
  SearchFieldSpec field;
  field.name = "terms";
  field.type = FieldType::Textbox;
  field.size = 150;
  field.urlsubstitute = "%s";
  field.historysize = 20;
  field.required = true;
  field.primary = true;
  return field;
}
