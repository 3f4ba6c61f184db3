#pragma once

#include <cstdint>
#include <string>

// One feed of the user's feed list, held by value. Entries compare field by field; the list's own
// look-ups (ContainsUrl, ReplaceByName) compare Url or Name exactly, byte for byte.
struct CFeedListEntry {
  std::string Url;               // address of the feed document
  std::string Name;              // display name
  std::int32_t TimeToLive = 30;  // minutes for which a downloaded copy counts as fresh
  bool Disabled = false;         // kept in the list, but neither collected nor shown
  std::string Image;             // ticker image of a brand feed; memory only, never saved

  friend bool operator==(const CFeedListEntry&, const CFeedListEntry&) = default;
};
