#pragma once

#include <string>

namespace platform::ui {

// Starts playing a .wav file and returns at once; any thread. False when the file is missing or
// is not a readable wave file: then nothing plays. A missing or busy audio device is silent.
bool PlaySoundFile(const std::string& path);

// Whether PlaySoundFile would hand the file to the player: it exists, is readable and is a
// RIFF/WAVE file.
bool IsPlayableSoundFile(const std::string& path);

}  // namespace platform::ui
