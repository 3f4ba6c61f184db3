/*
 * Turns the attribute texts of brand elements into typed values and tells the thread's observer,
 * if one is set, what was asked for and what was turned down. A request is reported before the
 * attribute is looked up, so absent attributes are reported too. RequireString, ReadKeyword and
 * ReadFullPath go through ReadString, which makes that report for them.
 */
#include "config/brand_attributes.h"

#include "support/unsigned_text.h"

namespace brand_attributes {

namespace {

// Borrowed, not owned: the observer has to outlive the scope that installed it. Being per thread,
// it needs no lock.
thread_local ReadObserver* current_observer = nullptr;

void NoteAsked(const platform::xml::Node& element, std::string_view name) {
  if (current_observer != nullptr) current_observer->Asked(element, name);
}

// The words "slow" and "fast" give: one of "slow", "fast".
std::string Joined(std::initializer_list<std::string_view> words) {
  std::string text;
  for (std::string_view word : words) {
    if (!text.empty()) text += ", ";
    text += '"';
    text += word;
    text += '"';
  }
  return "one of " + text;
}

}  // namespace

ScopedReadObserver::ScopedReadObserver(ReadObserver* observer) : previous_(current_observer) {
  current_observer = observer;
}

// Puts back what was in force before, so nested scopes must end in reverse order, on the thread
// that opened them.
ScopedReadObserver::~ScopedReadObserver() {
  current_observer = previous_;
}

void NoteVisited(const platform::xml::Node& element) {
  if (current_observer != nullptr) current_observer->Visited(element);
}

void NoteIgnored(const platform::xml::Node& element, std::string_view attribute,
                 std::string_view expected) {
  if (current_observer != nullptr) current_observer->Ignored(element, attribute, expected);
}

void NoteSkipped(const platform::xml::Node& element, std::string_view reason,
                 std::string_view fix) {
  if (current_observer != nullptr) current_observer->Skipped(element, reason, fix);
}

// Only absence fails here; an attribute that is present but empty is accepted and stored as "".
bool RequireString(const platform::xml::Node& element, std::string_view name, std::string* out) {
  if (ReadString(element, name, out)) return true;
  if (current_observer != nullptr) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    current_observer->Skipped(element, "it has no " + quoted + " attribute",
                              "add a " + quoted + " attribute");
  }
  return false;
}

std::optional<std::size_t> ReadKeyword(const platform::xml::Node& element, std::string_view name,
                                       std::initializer_list<std::string_view> words) {
  std::string text;
  if (!ReadString(element, name, &text)) return std::nullopt;
  std::size_t index = 0;
  for (std::string_view word : words) {
    // The whole text must match, case included: "Large" does not match "large" and is reported as
    // ignored.
    if (text == word) return index;
    ++index;
  }
  NoteIgnored(element, name, Joined(words));
  return std::nullopt;
}

bool ReadString(const platform::xml::Node& element, std::string_view name, std::string* out) {
  NoteAsked(element, name);
  auto text = element.GetAttribute(name);
  if (!text) return false;
  *out = std::move(*text);
  return true;
}

bool ReadFlag(const platform::xml::Node& element, std::string_view name, bool* out) {
  NoteAsked(element, name);
  auto text = element.GetAttribute(name);
  // Past this point the flag is written. An empty text reads as off without a report, while "true"
  // reads as off and is reported.
  if (!text) return false;
  *out = !text->empty() && text->front() == '1';
  // Only "1..." is on; anything but "0..." reads as off too, which is rarely what was meant.
  if (!text->empty() && text->front() != '0' && text->front() != '1') {
    NoteIgnored(element, name, "\"1\" (on) or \"0\" (off); this text reads as off");
  }
  return true;
}

bool ReadUnsigned(const platform::xml::Node& element, std::string_view name, std::uint32_t* out) {
  NoteAsked(element, name);
  auto text = element.GetAttribute(name);
  if (!text) return false;
  auto number = support::ParseUnsigned(*text);
  if (!number) {
    NoteIgnored(element, name, "a whole number from 0 to 4294967295");
    return false;
  }
  *out = *number;
  return true;
}

bool ReadFullPath(const platform::xml::Node& element, std::string_view name,
                  const std::string& folder, std::string* out) {
  std::string text;
  // The two parts are joined without a separator: "/b/" and "a.wav" give "/b/a.wav".
  if (!ReadString(element, name, &text)) return false;
  *out = text.empty() ? text : folder + text;
  return true;
}

// "A & B" becomes "A && B". Apply it once only, as a second pass would double the marks again.
std::string DoubleAmpersands(std::string_view text) {
  std::string doubled;
  doubled.reserve(text.size());
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

}  // namespace brand_attributes
