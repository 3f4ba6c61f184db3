#pragma once

#include <string>
#include <vector>

class QWebEngineProfile;

namespace platform::browser::webengine {

// What the pages an application makes for itself from local files (small pages shown in its own
// controls) may reach. Everything not named here is refused.
struct LocalPagesPolicy {
  // Folders (absolute paths) whose files the pages may load: the pages themselves, their images
  // and frames. Scripts of a local page cannot read any file, even from these.
  std::vector<std::string> file_folders;
  // Origins the pages may reach over the network, as "scheme://host:port" (http or https; the
  // port always written): the service whose pages and data they show.
  std::vector<std::string> network_origins;
};

// The process's one engine profile for such pages, made on first use and kept until the
// application object goes: off the record (nothing stored on disk), no file access for scripts
// of local pages, and every request checked against the current policy before it leaves (a
// refused one fails as a blocked load). Pages that show the open web must not use it. GUI
// thread.
QWebEngineProfile* LocalPagesProfile();

// Replaces the policy; requests from then on follow it. Before any call nothing is allowed but
// data: and about: addresses. Any thread.
void SetLocalPagesPolicy(LocalPagesPolicy policy);

// Whether the current policy lets a page of the profile load `url` (what the profile's request
// check answers). Any thread.
bool LocalPagesMayLoad(const std::string& url);

}  // namespace platform::browser::webengine
