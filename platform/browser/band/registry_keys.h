#pragma once

namespace platform::browser::band {

// Where the browser finds what to load into each window. Both keys are under
// HKEY_LOCAL_MACHINE.
//
// Bands: one value per band, named by the band's braced CLSID (its data is the band's own name
// and is not read). The class must be registered in HKEY_CLASSES_ROOT.
inline constexpr char kToolbarListKey[] = "Software\\Microsoft\\Internet Explorer\\Toolbar";
// Helper objects: one subkey per object, named by its braced CLSID. Each gets the window's
// WebBrowser as its site when the window is created.
inline constexpr char kHelperObjectsKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";

}  // namespace platform::browser::band
