#include "search/substitute.h"

#include <string>

#include "search/encoder/query_encoder.h"
#include "search/placeholder.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view TrimLeft(std::string_view text) {
  const auto start = text.find_first_not_of(kWhiteSpace);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(kWhiteSpace);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

NameParts SplitLastCommaFirst(std::string_view value) {
  const std::string_view trimmed = TrimRight(TrimLeft(value));
  if (const auto comma = trimmed.find(','); comma != std::string_view::npos) {
    return {std::string(TrimLeft(trimmed.substr(comma + 1))),
            std::string(TrimRight(trimmed.substr(0, comma)))};
  }
  if (const auto space = trimmed.find(' '); space != std::string_view::npos) {
    return {std::string(TrimRight(trimmed.substr(0, space))),
            std::string(TrimLeft(trimmed.substr(space + 1)))};
  }
  return {std::string(), std::string(trimmed)};
}

std::string Substitute(const SearchFieldSpec& spec, std::string_view value,
                       std::string_view address) {
  const std::string& placeholder = spec.urlsubstitute;
  if (spec.flags & kFieldLastCommaFirst) {
    // Without a placeholder there is nothing to name: "_first" alone must not be replaced.
    if (placeholder.empty()) return std::string(address);
    const NameParts parts = SplitLastCommaFirst(value);
    const std::string with_first =
        ReplacePlaceholder(address, placeholder + "_first", EncodeQueryValue(parts.first));
    return ReplacePlaceholder(with_first, placeholder + "_last", EncodeQueryValue(parts.last));
  }
  if (spec.flags & kFieldNoUrlEncode) return ReplacePlaceholder(address, placeholder, value);
  return ReplacePlaceholder(address, placeholder, EncodeQueryValue(value));
}
