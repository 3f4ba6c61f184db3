#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// True when `entry` matches `host`: the host ends with the entry, ASCII letters compared without
// case. There is no dot boundary ("ample.org" matches "example.org"); an empty entry matches
// every host, and an empty host matches only an empty entry. Text is UTF-8, whose lead bytes never
// occur inside a character, so a byte-wise ending is a character-wise ending.
bool DomainMatches(std::string_view entry, std::string_view host);

// A list of host names (or host-name endings) kept in the user's registry as the values
// <prefix>1, <prefix>2, ... of one key, in list order; duplicates are allowed.
//
// Not thread-safe: one owner guards it (PopupLists for the process-wide lists). Registry failures
// are silent: Load leaves what it could read, Save writes nothing when the key cannot be made.
class CDomainList {
 public:
  // `key_path` is relative to the current user's hive. Nothing is read yet.
  CDomainList(std::string key_path, std::string value_prefix);
  virtual ~CDomainList() = default;

  // Replaces the entries by the values <prefix>1, <prefix>2, ... up to the first that is missing
  // or is not zero-terminated text. A missing key gives an empty list.
  void Load();
  // Writes the entries as <prefix>1..n and deletes <prefix>n+1, n+2, ... up to the first number
  // that has no value, so a longer earlier list leaves nothing behind (unless it had a gap).
  void Save() const;
  // Load, `change`, and when it answers true Save, in one transaction of the key: one pass over
  // a long list, and no other writer in between.
  void Modify(const std::function<bool(CDomainList&)>& change);

  // Some entry matches `host` by the rule of DomainMatches.
  bool Contains(std::string_view host) const;
  // Removes every entry that matches `host` by the rule of DomainMatches: removing
  // news.example.org also removes example.org.
  void RemoveMatching(std::string_view host);
  void Append(std::string entry);

  const std::vector<std::string>& entries() const { return entries_; }
  const std::string& key_path() const { return key_path_; }
  const std::string& value_prefix() const { return value_prefix_; }

 private:
  std::string key_path_;
  std::string value_prefix_;
  std::vector<std::string> entries_;
  // The entries with ASCII letters lowered, in step with entries_, so that Contains (run inside
  // the browser's new-window request) folds only the host.
  std::vector<std::string> folded_;

  void Refold();
};
