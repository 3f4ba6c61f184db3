#include "platform/regex/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <variant>

#include "platform/regex/char_set.h"
#include "platform/regex/pattern_translator.h"
#include "platform/regex/utf8.h"

namespace platform::regex {
namespace {

// Bounds of one search. The step count lets an ordinary pattern scan a long address to its end
// many times over while cutting exponential backtracking off after a fraction of a second; the
// heap bound (KiB) caps the interpreter's backtracking memory, the stack bound the machine code's.
constexpr std::uint32_t kMatchLimit = 5'000'000;
constexpr std::uint32_t kDepthLimit = 1'000'000;
constexpr std::uint32_t kHeapLimitKib = 64 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct CompileContextDeleter {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using CodePtr = std::unique_ptr<pcre2_code, CodeDeleter>;

// The match context and machine-code stack of the calling thread. A code object may be shared
// between threads; these may not, so each thread keeps its own for its lifetime.
class ThreadMatchResources {
 public:
  ThreadMatchResources()
      : context_(pcre2_match_context_create(nullptr)),
        jit_stack_(pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr)) {
    if (context_ == nullptr) return;
    pcre2_set_match_limit(context_, kMatchLimit);
    pcre2_set_depth_limit(context_, kDepthLimit);
    pcre2_set_heap_limit(context_, kHeapLimitKib);
    // Without a stack of its own the machine code runs on 32 KiB, too little for long subjects.
    if (jit_stack_ != nullptr) pcre2_jit_stack_assign(context_, nullptr, jit_stack_);
  }
  ~ThreadMatchResources() {
    pcre2_match_context_free(context_);
    pcre2_jit_stack_free(jit_stack_);
  }
  ThreadMatchResources(const ThreadMatchResources&) = delete;
  ThreadMatchResources& operator=(const ThreadMatchResources&) = delete;

  pcre2_match_context* context() const { return context_; }

 private:
  pcre2_match_context* context_;
  pcre2_jit_stack* jit_stack_;
};

std::string EngineMessage(int error_code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(error_code, buffer, sizeof buffer);
  if (length < 0) return "pattern rejected by the regular expression engine";
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

bool IsLimitError(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
         rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

struct Regex::Compiled {
  CodePtr utf8;   // for UTF-8 subjects; null when the pattern itself is not UTF-8
  CodePtr bytes;  // for every other subject; null when only the UTF-8 form compiles
  std::size_t group_count = 0;
  std::vector<std::pair<std::string, std::size_t>> group_names;
};

namespace {

// Translates and compiles for one mode. Answers null with `error` filled on failure; sets
// `no_memory` when the engine could not allocate.
CodePtr CompileForMode(std::string_view pattern, CharMode mode, Jit jit, Translation& translation,
                       CompileError& error, bool& no_memory) {
  auto translated = TranslatePattern(pattern, mode);
  if (auto* failure = std::get_if<CompileError>(&translated)) {
    error = std::move(*failure);
    return nullptr;
  }
  translation = std::move(std::get<Translation>(translated));
  std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(
      pcre2_compile_context_create(nullptr));
  if (!context) {
    no_memory = true;
    return nullptr;
  }
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  // The translation spells out every class and anchor; these options keep the rest of the
  // engine's behaviour to what the script syntax expects of what is left.
  std::uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_UCP |
                          PCRE2_NEVER_BACKSLASH_C | PCRE2_NO_UTF_CHECK;
  options |= mode == CharMode::kUtf8 ? PCRE2_UTF : PCRE2_NEVER_UTF;
  int error_code = 0;
  PCRE2_SIZE error_offset = 0;
  CodePtr code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translation.pattern.data()),
                             translation.pattern.size(), options, &error_code, &error_offset,
                             context.get()));
  if (!code) {
    no_memory = error_code == PCRE2_ERROR_HEAP_FAILED;
    const auto& offsets = translation.source_offsets;
    error.message = EngineMessage(error_code);
    error.offset = offsets.empty() ? 0 : offsets[std::min(error_offset, offsets.size() - 1)];
    return nullptr;
  }
  // Where machine code cannot be made the interpreter runs the same code object.
  if (jit == Jit::kIfAvailable) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  return code;
}

}  // namespace

platform::Result<Regex> Regex::Compile(std::string_view pattern, CompileError* error, Jit jit) {
  auto compiled = std::make_unique<Compiled>();
  CompileError failure;
  bool no_memory = false;
  Translation translation;
  // The mode of the pattern's own text decides whether it is accepted. The byte-wise code of a
  // UTF-8 pattern can fail where the code-point one does not (a lookbehind whose branches have
  // equal lengths in characters but not in bytes); such a pattern simply finds nothing in
  // subjects that are not UTF-8.
  const bool utf8 = IsValidUtf8(pattern);
  CodePtr& primary = utf8 ? compiled->utf8 : compiled->bytes;
  primary = CompileForMode(pattern, utf8 ? CharMode::kUtf8 : CharMode::kBytes, jit, translation,
                           failure, no_memory);
  if (!primary) {
    if (error != nullptr) *error = std::move(failure);
    return no_memory ? kErrorNotEnoughMemory : kErrorInvalidParameter;
  }
  if (utf8) {
    Translation ignored;
    compiled->bytes = CompileForMode(pattern, CharMode::kBytes, jit, ignored, failure, no_memory);
  }
  compiled->group_count = translation.group_count;
  compiled->group_names = std::move(translation.group_names);
  return Regex(std::move(compiled));
}

Regex::Regex(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;
Regex::~Regex() = default;

std::size_t Regex::GroupCount() const {
  return compiled_->group_count;
}

std::size_t Regex::GroupNumber(std::string_view name) const {
  for (const auto& [existing, number] : compiled_->group_names) {
    if (existing == name) return number;
  }
  return 0;
}

std::optional<Match> Regex::Search(std::string_view subject) const {
  return Execute(subject).match;
}

SearchResult Regex::Execute(std::string_view subject) const {
  thread_local ThreadMatchResources resources;
  const pcre2_code* code =
      compiled_->utf8 && IsValidUtf8(subject) ? compiled_->utf8.get() : compiled_->bytes.get();
  if (code == nullptr || resources.context() == nullptr) {
    return {SearchOutcome::kError, std::nullopt};
  }
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(code, nullptr));
  if (!data) return {SearchOutcome::kError, std::nullopt};
  // Subjects reaching the UTF-8 code were validated above (by a check at least as strict).
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                             PCRE2_NO_UTF_CHECK, data.get(), resources.context());
  if (rc == PCRE2_ERROR_NOMATCH) return {SearchOutcome::kNoMatch, std::nullopt};
  if (IsLimitError(rc)) return {SearchOutcome::kLimitExceeded, std::nullopt};
  if (rc <= 0) return {SearchOutcome::kError, std::nullopt};

  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  Match match;
  match.offset = ovector[0];
  match.text = std::string(subject.substr(ovector[0], ovector[1] - ovector[0]));
  match.groups.resize(compiled_->group_count);
  for (std::size_t i = 1; i <= compiled_->group_count && i < static_cast<std::size_t>(rc); ++i) {
    if (ovector[2 * i] == PCRE2_UNSET) continue;
    Group& group = match.groups[i - 1];
    group.participated = true;
    group.offset = ovector[2 * i];
    group.text = std::string(subject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]));
  }
  return {SearchOutcome::kMatch, std::move(match)};
}

std::string_view Match::GroupText(std::size_t number) const {
  if (number == 0 || number > groups.size()) return {};
  return groups[number - 1].text;
}

}  // namespace platform::regex
