#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/node.h"

// The value kinds of attributes in the brand files (settings, menus, engines). Each reader
// leaves `*out` untouched when the attribute is absent or its text does not convert, so that
// whatever default the caller put there stays; each answers whether it changed `*out`.
// Elements of one document belong to one thread at a time (see platform/xml/node.h).
namespace brand_attributes {

// The attribute text as written.
bool ReadString(const platform::xml::Node& element, std::string_view name, std::string* out);

// True exactly when the text begins with "1" ("10" is true, "true" is false); a present
// attribute always sets `*out`.
bool ReadFlag(const platform::xml::Node& element, std::string_view name, bool* out);

// A 32-bit unsigned decimal number (support::ParseUnsigned); text that does not convert counts
// as absent.
bool ReadUnsigned(const platform::xml::Node& element, std::string_view name, std::uint32_t* out);

// A file name made into a full path: `folder` (ending with "/") joined with the text when the
// text is not empty; an empty text is stored empty.
bool ReadFullPath(const platform::xml::Node& element, std::string_view name,
                  const std::string& folder, std::string* out);

// What the readers of the brand files did with each element, for a tool that tells a brand's
// author what the toolbar makes of their files. Nothing is observed unless an observer is in
// force on the reading thread (ScopedReadObserver); the toolbar itself never installs one.
class ReadObserver {
 public:
  virtual ~ReadObserver() = default;
  // A reader asked for `attribute` of `element` (present or not): the element is one the
  // toolbar reads, and the attribute one it knows.
  virtual void Asked(const platform::xml::Node& element, std::string_view attribute) = 0;
  // A reader looked at `element` as a whole (a container without attributes of its own).
  virtual void Visited(const platform::xml::Node& element) = 0;
  // The attribute is present but its text is not what the reader takes; `expected` says what
  // is (the attribute keeps its default).
  virtual void Ignored(const platform::xml::Node& element, std::string_view attribute,
                       std::string_view expected) = 0;
  // The reader left the whole element out, for `reason`; `fix` says what would keep it.
  virtual void Skipped(const platform::xml::Node& element, std::string_view reason,
                       std::string_view fix) = 0;
};

// Puts `observer` in force on this thread for the object's lifetime (one at a time).
class ScopedReadObserver {
 public:
  explicit ScopedReadObserver(ReadObserver* observer);
  ~ScopedReadObserver();
  ScopedReadObserver(const ScopedReadObserver&) = delete;
  ScopedReadObserver& operator=(const ScopedReadObserver&) = delete;

 private:
  ReadObserver* previous_;
};

// Reports to the observer in force, if any.
void NoteVisited(const platform::xml::Node& element);
void NoteIgnored(const platform::xml::Node& element, std::string_view attribute,
                 std::string_view expected);
void NoteSkipped(const platform::xml::Node& element, std::string_view reason, std::string_view fix);

// An attribute the element cannot do without: ReadString, and when it is absent the element is
// noted as skipped for want of it.
bool RequireString(const platform::xml::Node& element, std::string_view name, std::string* out);

// A keyword attribute: the index in `words` of its text, or nullopt when it is absent or none
// of them (an unknown word is noted as ignored).
std::optional<std::size_t> ReadKeyword(const platform::xml::Node& element, std::string_view name,
                                       std::initializer_list<std::string_view> words);

// Menu labels show "&" as an access-key marker; doubling each one makes the label show it
// literally.
std::string DoubleAmpersands(std::string_view text);

}  // namespace brand_attributes
