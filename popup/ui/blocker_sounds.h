#pragma once

#include <string>
#include <string_view>
#include <vector>

// The sounds a person may choose for a blocked popup. Any thread; registry and folder failures
// are silent (fewer sounds).

// The most custom sounds kept.
inline constexpr std::size_t kCustomSoundLimit = 5;

// Every "*.wav" file of `folder` (ending with "/"), as full paths in directory order, except that
// the one equal to `brand_default` (without regard to case) comes first.
std::vector<std::string> FindBuiltInSounds(const std::string& folder,
                                           std::string_view brand_default);

// The values CustomPopupBlockedSound1..5 of the Options key, up to the first that is missing or
// not text.
std::vector<std::string> LoadCustomSounds();
// Writes the sounds as CustomPopupBlockedSound1..n into the Options key (created if missing) and
// deletes the following numbers until one is missing.
void SaveCustomSounds(const std::vector<std::string>& sounds);

// The file name part of a path (after the last "/").
std::string_view SoundFileName(std::string_view path);
