/*
 * Builds the menu data in one pass over the catalogue, then derives the command range and picks
 * the starting engine. The results hold pointers to the catalogue's elements, so that vector must
 * neither move nor change while they are used.
 */
#include "search/engine_menu.h"

#include <algorithm>

EngineMenuData MakeEngineMenuData(const std::vector<SearchEngine>& catalogue) {
  EngineMenuData menu;
  for (const SearchEngine& entry : catalogue) {
    EngineMenuEntry item;
    item.separator = entry.separator;
    item.commandId = entry.separator ? 0 : entry.commandId;
    if (!entry.separator) {
      item.label = "  " + entry.text;
      item.engine = &entry;
      menu.engines_by_command[entry.commandId] = &entry;
      menu.engine_order.push_back(&entry);
    }
    menu.entries.push_back(std::move(item));
  }
  for (std::size_t i = 0; i < menu.entries.size(); ++i) {
    std::int32_t id = menu.entries[i].commandId;
    // The first entry seeds both bounds; starting from the default 0 would pull the lowest down to
    // 0 even without separators.
    menu.lowest_command = i == 0 ? id : std::min(menu.lowest_command, id);
    menu.highest_command = i == 0 ? id : std::max(menu.highest_command, id);
  }
  if (!menu.entries.empty()) menu.first_engine = menu.entries.front().engine;
  return menu;
}

std::int32_t ChooseStartingEngine(const EngineMenuData& menu, std::string_view default_search_id) {
  std::int32_t chosen = menu.entries.empty() ? 0 : menu.entries.front().commandId;
  for (const SearchEngine* engine : menu.engine_order) {
    if (engine->id == default_search_id) chosen = engine->commandId;
  }
  return chosen;
}
