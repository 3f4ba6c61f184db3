#pragma once

namespace platform::browser::webengine {

// Tells the engine the desktop's colour scheme, taken from the application's palette: dark when
// its window colour is darker than its text. Pages then match CSS `prefers-color-scheme` (and
// draw their scroll bars and form controls) accordingly; pages without a dark style look as they
// always do. The engine reads this once, as it starts, so call it after the application object
// exists and before the first profile or page; a theme changed later reaches pages only in the
// next run. GUI thread.
void FollowPaletteColourScheme();

// Whether the application's palette is a dark one, by the rule above.
bool PaletteIsDark();

}  // namespace platform::browser::webengine
