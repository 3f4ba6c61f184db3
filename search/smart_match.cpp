#include "search/smart_match.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/regex/regex.h"
#include "search/encoder/query_encoder.h"

namespace {

// Patterns come from the brand's engine file, so a thread sees a handful; the bound only keeps
// a thread that is handed ever new patterns from growing without end.
constexpr std::size_t kMaxCachedPatterns = 256;

// A pattern the engine refused is kept as null, so that it is not compiled on every navigation.
const platform::regex::Regex* CompiledPattern(const std::string& pattern) {
  thread_local std::unordered_map<std::string, std::unique_ptr<platform::regex::Regex>> cache;
  if (auto found = cache.find(pattern); found != cache.end()) return found->second.get();
  if (cache.size() >= kMaxCachedPatterns) cache.clear();
  auto compiled = platform::regex::Regex::Compile(pattern);
  std::unique_ptr<platform::regex::Regex> entry;
  if (compiled.ok()) entry = std::make_unique<platform::regex::Regex>(std::move(*compiled));
  return cache.emplace(pattern, std::move(entry)).first->second.get();
}

}  // namespace

std::optional<std::string> MatchSmartRule(const SmartMatchRule& rule, std::string_view address) {
  const platform::regex::Regex* regex = CompiledPattern(rule.pattern);
  if (regex == nullptr || regex->GroupCount() == 0) return std::nullopt;
  const std::optional<platform::regex::Match> match = regex->Search(address);
  if (!match) return std::nullopt;
  std::string query(match->GroupText(1));
  // A text that a pass leaves unchanged stays so, which bounds a brand's huge numdecodes.
  for (std::uint32_t i = 0; i < rule.numdecodes; ++i) {
    std::string decoded = DecodeQueryValue(query);
    if (decoded == query) break;
    query = std::move(decoded);
  }
  return query;
}

void ApplySmartMatch(std::string_view address, std::span<CSearchField* const> fields,
                     const std::function<void()>& refresh_search_state) {
  if (address.empty()) return;
  for (CSearchField* field : fields) {
    for (const SmartMatchRule& rule : field->Spec().smartMatch) {
      std::optional<std::string> query = MatchSmartRule(rule, address);
      if (!query) continue;
      field->SetValue(*query);
      if (refresh_search_state) refresh_search_state();
      break;
    }
  }
}
