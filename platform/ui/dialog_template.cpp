/*
 * Parses the text format of dialog templates, strictly: the first error rejects the whole text.
 * ParseDialogTemplate cuts the text into lines and puts a Cursor on each; ReadDialogLine takes the
 * first statement and ReadControl the later ones, both pulling words, numbers and quoted texts
 * from left to right. The layout owns copies of its strings, so the source text may go away
 * afterwards.
 */
#include "platform/ui/dialog_template.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace platform::ui {
namespace {

// Bounds positions and sizes alike, so a right or bottom edge is at most 32768 and the sum cannot
// overflow an int.
constexpr int kMaxCoordinate = 16384;
constexpr std::size_t kMaxControls = 4096;

// A reading position in one line that only moves forward; a failed read does not put it back. It
// views the text without owning it. Including cursor.h here would make the name ambiguous with the
// class there.
struct Cursor {
  std::string_view line;
  std::size_t at = 0;

  // The carriage return counts as a blank, so files with CR LF line ends parse like those with LF.
  void SkipBlanks() {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
  }
  // Moves past blanks first. ParseDialogTemplate relies on this when it looks for '#' at the new
  // position.
  bool AtEnd() {
    SkipBlanks();
    return at >= line.size();
  }
  // Stops before a quote without consuming it, and gives nothing at a quote or at the end of the
  // line.
  std::optional<std::string_view> Word() {
    SkipBlanks();
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' &&
           line[at] != '"') {
      ++at;
    }
    if (at == start) return std::nullopt;
    return line.substr(start, at - start);
  }
  std::optional<int> Number(int low, int high) {
    const auto word = Word();
    if (!word) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
    // The whole word must be the number: "12px" fails because parsing stops at 'p', and a value
    // too large for int fails with an error code.
    if (error != std::errc() || end != word->data() + word->size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
  }
  std::optional<std::string> Quoted() {
    SkipBlanks();
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::string text;
    for (++at; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '"') {
        ++at;
        return text;
      }
      if (c == '\\') {
        if (++at >= line.size()) return std::nullopt;
        if (line[at] != '"' && line[at] != '\\') return std::nullopt;
      }
      text += line[at];
    }
    return std::nullopt;  // unterminated
  }
};

std::optional<ControlTemplate::Type> TypeNamed(std::string_view name) {
  using T = ControlTemplate::Type;
  static constexpr std::pair<std::string_view, T> kTypes[] = {
      {"static", T::kStatic},     {"button", T::kButton},     {"defbutton", T::kDefaultButton},
      {"checkbox", T::kCheckBox}, {"radio", T::kRadio},       {"edit", T::kEdit},
      {"combo", T::kCombo},       {"droplist", T::kDropList}, {"listbox", T::kListBox},
      {"listview", T::kListView}, {"progress", T::kProgress}, {"host", T::kHost},
  };
  for (const auto& [word, type] : kTypes) {
    if (word == name) return type;
  }
  return std::nullopt;
}

bool KnownStyle(std::string_view style) {
  static constexpr std::string_view kStyles[] = {
      "group",  "disabled", "hidden",   "center", "right",    "noprefix",   "separator",
      "digits", "readonly", "password", "sorted", "multiple", "checkboxes", "noheader"};
  for (std::string_view known : kStyles) {
    if (known == style) return true;
  }
  // This check is what lets ControlTemplate::Limit() call std::stoi on a parsed style without an
  // exception: "limit=", "limit=5x" and "limit=-1" all fail here.
  if (style.starts_with("limit=")) {
    int value = 0;
    const std::string_view digits = style.substr(6);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && value >= 0 &&
           value <= 1000000;
  }
  return false;
}

std::optional<Rect> ReadRect(Cursor& cursor) {
  const auto x = cursor.Number(0, kMaxCoordinate);
  const auto y = cursor.Number(0, kMaxCoordinate);
  const auto w = cursor.Number(0, kMaxCoordinate);
  const auto h = cursor.Number(0, kMaxCoordinate);
  if (!x || !y || !w || !h) return std::nullopt;
  // The file gives a width and height, Rect holds edges: 10 20 80 26 becomes {10, 20, 90, 46}.
  return Rect{*x, *y, *x + *w, *y + *h};
}

std::optional<ControlTemplate> ReadControl(Cursor& cursor, std::string_view type_name) {
  const auto type = TypeNamed(type_name);
  if (!type) return std::nullopt;
  ControlTemplate control;
  control.type = *type;
  const auto id = cursor.Number(-1, 0xFFFF);
  // Each step runs only if the one before it succeeded, so the single test of text below covers id
  // and rect too. Ids are not checked for duplicates.
  const auto rect = id ? ReadRect(cursor) : std::nullopt;
  auto text = rect ? cursor.Quoted() : std::nullopt;
  if (!text) return std::nullopt;
  control.id = *id;
  control.rect = *rect;
  control.text = std::move(*text);
  while (!cursor.AtEnd()) {
    const auto style = cursor.Word();
    if (!style || !KnownStyle(*style)) return std::nullopt;
    control.styles.emplace_back(*style);
  }
  return control;
}

bool ReadDialogLine(Cursor& cursor, DialogTemplate& layout) {
  const auto width = cursor.Number(1, kMaxCoordinate);
  const auto height = width ? cursor.Number(1, kMaxCoordinate) : std::nullopt;
  auto caption = height ? cursor.Quoted() : std::nullopt;
  // The layout is written only after the whole line has passed, including the check that nothing
  // follows the caption.
  if (!caption || !cursor.AtEnd()) return false;
  layout.size = {*width, *height};
  layout.caption = std::move(*caption);
  return true;
}

}  // namespace

bool ControlTemplate::HasStyle(std::string_view style) const {
  for (const std::string& s : styles) {
    if (s == style) return true;
  }
  return false;
}

int ControlTemplate::Limit() const {
  for (const std::string& s : styles) {
    // With a repeated style the first one counts: "limit=5 limit=9" gives 5.
    if (s.starts_with("limit=")) return std::stoi(s.substr(6));
  }
  return 0;
}

const ControlTemplate* DialogTemplate::Find(int id) const {
  for (const ControlTemplate& control : controls) {
    // The first control wins when ids repeat. The pointer is into the vector and lasts only until
    // that changes.
    if (control.id == id) return &control;
  }
  return nullptr;
}

Result<DialogTemplate> ParseDialogTemplate(std::string_view text) {
  DialogTemplate layout;
  bool have_dialog = false;
  std::size_t start = 0;
  // The <= allows a final empty line. For "a\n" the passes start at 0 and 2, then start is 3 and
  // the loop ends; the empty pass is skipped below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    Cursor cursor{text.substr(start, end - start)};
    start = end + 1;
    if (cursor.AtEnd() || cursor.line[cursor.at] == '#') continue;
    const auto keyword = cursor.Word();
    if (!keyword) return kErrorInvalidData;
    // A second dialog line is rejected as well, since TypeNamed does not know that word.
    if (!have_dialog) {
      if (*keyword != "dialog" || !ReadDialogLine(cursor, layout)) return kErrorInvalidData;
      have_dialog = true;
      continue;
    }
    auto control = ReadControl(cursor, *keyword);
    if (!control || layout.controls.size() >= kMaxControls) return kErrorInvalidData;
    layout.controls.push_back(std::move(*control));
  }
  if (!have_dialog) return kErrorInvalidData;
  return layout;
}

Result<DialogTemplate> LoadDialogTemplate(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return kErrorFileNotFound;
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return ParseDialogTemplate(text);
}

}  // namespace platform::ui
