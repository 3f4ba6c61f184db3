/*
 * Gathers the sounds on offer for a blocked popup, from the WAV files of a folder and from the
 * person's own paths. Those paths are numbered values of the Options key, loaded and saved under
 * the same prefix so that a saved list reads back in its order.
 */
#include "popup/ui/blocker_sounds.h"

#include "config/options.h"
#include "platform/base/text.h"
#include "platform/fs/file_system.h"
#include "popup/numbered_values.h"

namespace {

constexpr std::string_view kCustomSoundPrefix = "CustomPopupBlockedSound";

}  // namespace

std::vector<std::string> FindBuiltInSounds(const std::string& folder,
                                           std::string_view brand_default) {
  std::vector<std::string> sounds;
  auto found = platform::fs::FindEntries(folder, "*.wav");
  if (!found.ok()) return sounds;
  for (const auto& entry : found.value()) {
    if (entry.is_folder) continue;
    // No separator is added here, so the folder must already end with one.
    std::string path = folder + entry.name;
    // The brand's own sound leads the list, so that a fresh install offers it first.
    if (!brand_default.empty() && platform::EqualsIgnoreCase(path, brand_default)) {
      // Found as alpha.wav, Brand.WAV, the list becomes Brand.WAV, alpha.wav; the others keep
      // their order.
      sounds.insert(sounds.begin(), std::move(path));
    } else {
      sounds.push_back(std::move(path));
    }
  }
  return sounds;
}

std::vector<std::string> LoadCustomSounds() {
  auto sounds = LoadNumberedValues(OptionsKeyPath("Options"), kCustomSoundPrefix);
  // The limit is applied on loading; saving writes as many sounds as it is given.
  if (sounds.size() > kCustomSoundLimit) sounds.resize(kCustomSoundLimit);
  return sounds;
}

void SaveCustomSounds(const std::vector<std::string>& sounds) {
  SaveNumberedValues(OptionsKeyPath("Options"), kCustomSoundPrefix, sounds);
}

std::string_view SoundFileName(std::string_view path) {
  const auto slash = path.rfind('/');
  // The result points into `path` and is valid only as long as that text. A path ending with "/"
  // gives an empty name.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
