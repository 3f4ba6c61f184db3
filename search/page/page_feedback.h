#pragma once

#include <functional>

// What the page operations show beyond the page itself. The toolbar fills these with the window
// system's alert sound and wait cursor; an empty hook is skipped, so the operations stay free of
// the window system.
struct PageFeedback {
  std::function<void()> beep;
  std::function<void()> show_wait_cursor;
  std::function<void()> restore_cursor;
};
