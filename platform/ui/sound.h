#pragma once

#include <string>

namespace platform::ui {

// Starts playing a .wav file and returns at once; any thread. False when the file is missing or
// is not a readable wave file: then nothing plays. A missing or busy audio device is silent.
bool PlaySoundFile(const std::string& path);

}  // namespace platform::ui
