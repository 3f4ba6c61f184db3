#include "update/brand_file_refresh.h"

#include <optional>
#include <vector>

#include "config/options.h"
#include "feeds/download/brand_file_name.h"
#include "platform/fs/file_system.h"
#include "platform/net/session.h"
#include "platform/registry/registry.h"
#include "platform/xml/document.h"

namespace reg = platform::registry;

namespace {

// The fetched bodies in the batch's order; empty when any one of them failed.
std::vector<std::string> FetchAll(const BrandFileBatch& batch, const std::stop_token& stop) {
  auto session = platform::net::Session::Create({}, stop);
  if (!session) return {};
  std::vector<std::string> bodies;
  for (const BrandFileBatch::Entry& entry : batch.entries) {
    auto temp = platform::fs::CreateTempFile("ubf");
    if (!temp) return {};
    std::optional<std::string> body;
    if ((*session)->DownloadToFile(entry.url, *temp).ok()) {
      if (auto read = platform::fs::ReadWholeFile(*temp)) body = std::move(*read);
    }
    (void)platform::fs::DeleteFile(*temp);
    if (!body) return {};
    bodies.push_back(std::move(*body));
  }
  return bodies;
}

bool IsBrandFileIn(const std::string& folder, const std::string& path) {
  return !folder.empty() && path.size() > folder.size() && path.starts_with(folder) &&
         IsBrandFileName(std::string_view(path).substr(folder.size()));
}

bool IsWellFormedXml(const std::string& body) {
  auto document = platform::xml::Document::Create();
  return document.ok() && (*document)->LoadBytes(body);
}

void StoreStamp(const std::string& stamp) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kSetValue);
  if (key) (void)key->WriteString("LastUpdateCheckTimestamp", stamp);
}

}  // namespace

bool ApplyBrandFileBatch(const BrandFileBatch& batch, const std::string& user_data_folder,
                         std::stop_token stop) {
  if (batch.entries.empty()) return false;
  for (const BrandFileBatch::Entry& entry : batch.entries) {
    if (!IsBrandFileIn(user_data_folder, entry.copy_to)) return false;
  }
  const std::vector<std::string> bodies = FetchAll(batch, stop);
  if (bodies.size() != batch.entries.size()) return false;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (RequiresWellFormedXml(batch.entries[i].copy_to) && !IsWellFormedXml(bodies[i])) {
      return false;
    }
  }
  bool all_written = true;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    all_written &= platform::fs::ReplaceFileAtomically(batch.entries[i].copy_to, bodies[i]).ok();
  }
  // The stamp tells the service the batch is applied; a file that could not be written must be
  // announced again.
  if (all_written && !batch.last_update_check.empty()) StoreStamp(batch.last_update_check);
  return all_written;
}
