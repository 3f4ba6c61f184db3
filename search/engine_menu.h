#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_engine.h"

// What a toolbar window's engine menu shows, computed from the catalogue. The toolbar window
// turns it into its menu; the engines stay owned by the catalogue.
struct EngineMenuEntry {
  bool separator = false;
  std::string label;           // two spaces, then the engine's text
  std::int32_t commandId = 0;  // 0 for separators
  const SearchEngine* engine = nullptr;
};

struct EngineMenuData {
  std::vector<EngineMenuEntry> entries;
  std::map<std::int32_t, const SearchEngine*> engines_by_command;
  std::vector<const SearchEngine*> engine_order;
  // The radio-check range: lowest and highest identifier of all entries, separators with 0.
  std::int32_t lowest_command = 0;
  std::int32_t highest_command = 0;
  // The engine of the first entry (null when the first entry is a separator or there is none).
  const SearchEngine* first_engine = nullptr;
};

EngineMenuData MakeEngineMenuData(const std::vector<SearchEngine>& catalogue);

// The identifier the toolbar selects at start-up: the first entry's (0 when it is a separator
// or the menu is empty), replaced by that of every engine whose id equals `default_search_id`
// byte for byte, so the last such engine wins. The stored CurrentEngine plays no part.
std::int32_t ChooseStartingEngine(const EngineMenuData& menu, std::string_view default_search_id);
