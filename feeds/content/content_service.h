#pragma once

#include <string>
#include <vector>

class BrandConfiguration;

// What the toolbar's own pages in content controls (the ticker page, the content buttons' local
// pages and the brand pages they show) may reach.

// The brand's service: the origin, "scheme://host:port" with the port always written, of each
// content button's content address (http and https only), each once.
std::vector<std::string> ContentServiceOrigins(const BrandConfiguration& brand);

// The folders their local files live in: the user data folder and the folders of the offline
// pages, each once.
std::vector<std::string> ContentPageFolders(const BrandConfiguration& brand);
