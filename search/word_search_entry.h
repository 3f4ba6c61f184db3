#pragma once

#include <string>

// The browser's right-click search entry: the per-user key
// HKCU\Software\Microsoft\Internet Explorer\MenuExt\<string 168 with string 4098>, whose default
// value is the full path of contextsearch.htm in the common data folder and whose "Contexts"
// DWORD 0x30 offers it on selected text and on links. The browser opens that page with the
// selection when the entry is chosen; the word-processor add-in is on exactly while the key
// exists. Registry failures are silent. Any thread.

// The entry's name as the menu shows it ("Trevant Glimmet").
std::string WordSearchEntryName();
// Its key path under HKEY_CURRENT_USER.
std::string WordSearchEntryKeyPath();

// Creates or updates the key with its two values.
void EnableWordSearchEntry();
// Deletes the key with everything under it.
void DisableWordSearchEntry();
// True exactly when the key can be opened for reading.
bool IsWordSearchEntryPresent();
