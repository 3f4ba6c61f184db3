#include "config/data_folders.h"
#include "feeds/content/queued_cache_file.h"
#include "feeds/content/transform_xml_file.h"
#include "feeds/mycontent/my_content_page.h"

MyContentSources DefaultMyContentSources() {
  MyContentSources sources;
  auto folder = UserDataFolder();
  if (folder.ok()) sources.data_folder = *folder;
  // The page is rebuilt from a toolbar window's thread, which must not wait on a feed server: a
  // feed not cached yet shows its stand-in and goes to the download worker, whose own rebuild
  // brings it in once the queue has run dry.
  sources.cache_file = [](const std::string& url) {
    return QueuedCacheFile(url, FeedCheck::kRequireFeed, {});
  };
  sources.transform = &TransformXmlFile;
  return sources;
}
