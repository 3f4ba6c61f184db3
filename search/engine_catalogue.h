#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sync/named_mutex.h"
#include "platform/xml/document.h"
#include "search/search_engine.h"

// The engines of searchengines.xml, in document order, separators included.
//
// Load() fills the catalogue once: it holds a lock of this object and the named mutex it is
// given (the options mutex, so that windows of other processes starting at the same moment wait
// too) across the emptiness test and the whole read. A failed read leaves the catalogue empty and
// the next Load tries again. Once filled, the entries never change and may be read from any
// thread without locking, by whoever has seen Load return (or entries() non-empty after it).
class EngineCatalogue {
 public:
  EngineCatalogue() = default;
  EngineCatalogue(const EngineCatalogue&) = delete;
  EngineCatalogue& operator=(const EngineCatalogue&) = delete;

  // `user_data_folder` ends with "/"; `options_mutex` may be null.
  void Load(const std::string& user_data_folder, platform::sync::NamedMutex* options_mutex);

  const std::vector<SearchEngine>& entries() const { return entries_; }
  bool empty() const;

  // The engines of a loaded document (any root name), as Load reads them from the file.
  static std::vector<SearchEngine> ReadEngines(const platform::xml::Document& document);

 private:
  mutable std::mutex mutex_;
  std::vector<SearchEngine> entries_;
};

// The catalogue of this process.
EngineCatalogue& ProcessEngineCatalogue();
// ProcessEngineCatalogue().Load(UserDataFolder(), OptionsMutex()); the band calls it when it
// attaches to a browser window.
void LoadEngineCatalogue();
