#include "feeds/content/transform_xml_file.h"
#include "feeds/download/cache_file.h"
#include "feeds/mycontent/my_content_page.h"
#include "host/data_folders.h"

MyContentSources DefaultMyContentSources() {
  MyContentSources sources;
  auto folder = UserDataFolder();
  if (folder.ok()) sources.data_folder = *folder;
  sources.cache_file = [](const std::string& url) {
    return CacheFileForUrl(url, FetchIfMissing::kYes, FeedCheck::kRequireFeed);
  };
  sources.transform = &TransformXmlFile;
  return sources;
}
