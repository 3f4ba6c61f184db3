#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Lists stored as the text values <prefix>1, <prefix>2, ... of one key of the current user's
// registry. Shared by the site lists and the blocked history, which other toolbar instances read
// in this very layout. Any thread; registry failures are silent.

// The texts of <prefix>1, <prefix>2, ... up to the first value that is missing, not REG_SZ or
// REG_EXPAND_SZ, or not zero-terminated. Empty when the key cannot be opened.
std::vector<std::string> LoadNumberedValues(std::string_view key_path, std::string_view prefix);

// Creates the key if needed, writes `texts` as <prefix>1..n (REG_SZ) and deletes <prefix>n+1,
// n+2, ... until a delete fails. Nothing is written when the key cannot be created.
void SaveNumberedValues(std::string_view key_path, std::string_view prefix,
                        const std::vector<std::string>& texts);

// Reads the list into `texts` and runs `change`, which may alter `texts`; when it answers true the
// list is written back as SaveNumberedValues writes it, all in one transaction of the key, so no
// other writer comes between the read and the write. When the key cannot be written, `texts` is
// read as LoadNumberedValues reads it and changed in memory only.
void ModifyNumberedValues(std::string_view key_path, std::string_view prefix,
                          std::vector<std::string>& texts, const std::function<bool()>& change);

// "<prefix><number>", the value name of entry `number` (from 1).
std::string NumberedValueName(std::string_view prefix, std::size_t number);
