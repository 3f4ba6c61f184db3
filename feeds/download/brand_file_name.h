#pragma once

#include <string_view>

// Names of brand data files in the user data folder, the only files a brand data update may
// write: a plain file name that is none of the toolbar's own files there (feedlist.xml,
// downloadQueue.xml, mycontent.xml, mycontent.html, a cache file of 40 hexadecimal digits, or a
// hidden file such as a download in progress). Names compare without case. Pure; any thread.
bool IsBrandFileName(std::string_view name);

// True for brand files that must be well-formed XML before they replace the old copy (.xml and
// .xslt, any case).
bool RequiresWellFormedXml(std::string_view name);
