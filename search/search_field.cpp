/*
 * Works on a copy of the field's spec: Substitute puts the current value into an address, and
 * AfterSearch then stores that value under a key made from the engine id and field name.
 */
#include "search/search_field.h"

#include <utility>

#include "config/options.h"
#include "search/search_history.h"
#include "search/substitute.h"

// An index past engine.fields gives a default spec instead of an out-of-range read.
CSearchField::CSearchField(const SearchEngine& engine, std::size_t spec_index,
                           KeepHistoryQuery keep_history)
    : engine_(&engine),
      spec_index_(spec_index),
      spec_(spec_index < engine.fields.size() ? engine.fields[spec_index] : SearchFieldSpec{}),
      keep_history_(std::move(keep_history)) {}

CSearchField::~CSearchField() = default;

std::string CSearchField::Substitute(std::string_view address) const {
  // The leading :: reaches the free function, which the member of the same name hides.
  return ::Substitute(spec_, Value(), address);
}

void CSearchField::AfterSearch() {
  // A field without a value skips the write, so the last value stored earlier stays.
  if (spec_.persistlast && HasValue() && KeepSearchHistory()) SaveLastValue();
}

std::string CSearchField::HistoryKey() const {
  return FieldHistoryKeyPath(engine_->id, spec_.name);
}

void CSearchField::SaveLastValue() {
  WriteLastValue(HistoryKey(), Value());
}

std::string CSearchField::LoadLastValue() const {
  return ReadLastValue(HistoryKey());
}

bool CSearchField::KeepSearchHistory() const {
  if (keep_history_) return keep_history_();
  return ProcessOptions().Snapshot().KeepSearchHistory;
}
