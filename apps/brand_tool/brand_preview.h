#pragma once

#include <string>
#include <vector>

namespace brand_tool {

// The programs a preview runs: the platform browser and the toolbar module.
struct PreviewPrograms {
  std::string browser;
  std::string module;
};

struct PreviewResult {
  bool ok = false;
  std::string error;                  // what went wrong, when !ok
  std::vector<std::string> pictures;  // the files written, in the order taken
};

// Installs the toolbar with the brand folder's data into a temporary sandbox of its own (its
// own stores and data folders, working offline, every proxy pointing nowhere, so nothing goes
// out to the network), opens the browser offscreen on a blank page and writes into `out_folder`:
// toolbar-1x.png and toolbar-2x.png (the band at both scales), logo-menu.png, engine-menu.png
// and engine-ID.png for each engine chosen in turn. The sandbox is removed afterwards. Changes
// this process's environment (the platform roots of the sandbox).
PreviewResult PreviewBrand(const std::string& brand_folder, const std::string& out_folder,
                           const PreviewPrograms& programs);

}  // namespace brand_tool
