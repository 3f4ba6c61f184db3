#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One entry of the engine catalogue (searchengines.xml) with its input fields.

enum class FieldType : std::uint32_t { Textbox = 1, Combobox = 2, Droplist = 3 };

// Bits of SearchFieldSpec::flags.
inline constexpr std::uint32_t kFieldLastCommaFirst = 1u << 0;  // "last, first" reordering
inline constexpr std::uint32_t kFieldNoUrlEncode = 1u << 1;     // value goes into the url as is

struct ComboItem {
  std::string display;  // shown; the value when the brand gave none
  std::string value;    // put into the url
};

struct DroplistItem {
  std::string text;        // menu label
  std::string buttontext;  // the field button's caption while chosen
  std::string icon;        // file name in the user data folder, never empty
  std::string value;
};

struct SmartMatchRule {
  std::string pattern;
  std::uint32_t numdecodes = 1;
};

struct SearchFieldSpec {
  std::string name;
  FieldType type = FieldType::Textbox;
  std::uint32_t size = 0;  // pixels; not used by Droplist
  std::string urlsubstitute;
  std::string defaultvalue;
  std::string flybyhelp;
  std::uint32_t historysize = 0;  // Textbox only; 0 = no history
  std::string emptytext;
  bool required = false;
  bool primary = false;
  bool persistlast = false;
  std::uint32_t flags = 0;  // kFieldLastCommaFirst | kFieldNoUrlEncode
  std::vector<DroplistItem> droplistItems;
  std::vector<ComboItem> comboItems;
  std::vector<SmartMatchRule> smartMatch;
};

inline constexpr std::uint32_t kDefaultGoButtonSize = 30;
inline constexpr const char* kDefaultGoButtonText = "Go";
inline constexpr std::int32_t kFirstEngineCommandId = 10000;

struct SearchEngine {
  bool separator = false;  // a separator line of the engine menu; nothing else is used
  std::string id;
  std::string text;  // "&" already doubled
  std::string flybyhelp;
  std::string buttontext;
  std::string url;
  std::string icon;  // file names in the user data folder, may be empty
  std::string bitmap;
  std::string bitmapmask;
  bool canbedefault = false;
  std::int32_t commandId = 0;  // kFirstEngineCommandId upward; 0 for separators
  std::uint32_t gobuttonsize = kDefaultGoButtonSize;
  std::string gobuttontext = kDefaultGoButtonText;
  std::vector<SearchFieldSpec> fields;
};

// The field an engine gets when its menuitem has no `field` element at all.
SearchFieldSpec DefaultSearchField();
