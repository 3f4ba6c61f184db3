#include "update/update_check.h"

#include <algorithm>
#include <memory>

#include "config/brand_configuration.h"
#include "config/options.h"
#include "config/registry_timer.h"
#include "platform/fs/file_system.h"
#include "platform/net/offline.h"
#include "platform/net/session.h"
#include "platform/registry/registry.h"
#include "platform/xml/document.h"
#include "resources/ostrin/strings.h"

namespace reg = platform::registry;
namespace res = resources::ostrin;

namespace {

constexpr unsigned kIdsUpToDate = 6101;
constexpr unsigned kIdsUpdateUnavailable = 6102;
constexpr std::size_t kMaxStampLength = 50;

// The decimal value of a text's leading digits (none: 0) as a digit string without leading
// zeros, so that stamps of any length compare by value.
std::string DecimalDigits(const std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  const std::size_t start = std::min(text.find_first_not_of('0'), end);
  return text.substr(start, end - start);
}

bool DecimalLess(const std::string& a, const std::string& b) {
  const std::string x = DecimalDigits(a), y = DecimalDigits(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

std::string StoredStamp() {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key) return {};
  auto stamp = key->ReadString("LastUpdateCheckTimestamp");
  if (!stamp) return {};
  return stamp->substr(0, kMaxStampLength);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string CheckAddress(const UpdateCheckSettings& settings, UpdateCheckMode mode) {
  std::string url = mode == UpdateCheckMode::kManual ? settings.manual_url : settings.automatic_url;
  ReplaceAll(url, "%VERSION%", settings.version);
  ReplaceAll(url, "%LASTUPDATE%", LastUpdateText(settings.build_stamp));
  return url;
}

// The service's answer through a temporary file of ours, which is gone again afterwards.
std::unique_ptr<platform::xml::Document> FetchDocument(const std::string& url,
                                                       const std::stop_token& stop) {
  auto temp = platform::fs::CreateTempFile("ubu");
  if (!temp) return nullptr;
  std::unique_ptr<platform::xml::Document> document;
  auto session = platform::net::Session::Create({}, stop);
  if (session && (*session)->DownloadToFile(url, *temp).ok()) {
    if (auto created = platform::xml::Document::Create(); created && (*created)->Load(*temp)) {
      document = std::move(*created);
    }
  }
  (void)platform::fs::DeleteFile(*temp);
  return document;
}

BrandFileBatch MakeBatch(const UpdateCheckSettings& settings, const UpdateDocument& read) {
  BrandFileBatch batch{settings.version, read.lastupdated, {}};
  for (const ConfigFile& file : read.config_files) {
    batch.entries.push_back({file.downloadurl, settings.user_data_folder + file.filename});
  }
  return batch;
}

}  // namespace

UpdateCheckSettings UpdateCheckSettings::ForBrand(const BrandConfiguration& brand) {
  return {brand.settings().brandversioncheckurl, brand.settings().brandversioncheckmanualurl,
          res::ResourceString(res::kIdsVersion), res::ResourceString(res::kIdsBuildStamp),
          brand.user_data_folder()};
}

UpdateCheckSettings UpdateCheckSettings::ForProcess() {
  ReadBrandConfiguration();
  return ForBrand(ProcessBrandConfiguration());
}

std::string LastUpdateText(const std::string& build_stamp) {
  std::string stamp = StoredStamp();
  if (stamp.empty() || DecimalLess(stamp, build_stamp)) return build_stamp;
  return stamp;
}

bool CheckForUpdates(const UpdateCheckSettings& settings, UpdateCheckMode mode,
                     UpdateCheckClient& client, std::stop_token stop) {
  const bool manual = mode == UpdateCheckMode::kManual;
  if (!manual && platform::net::IsOffline()) return false;
  const std::string url = CheckAddress(settings, mode);
  const auto document = FetchDocument(url, stop);
  // Whoever stopped the check is going away and wants neither offers nor messages.
  if (stop.stop_requested()) return false;
  const auto read = document ? ReadUpdateDocument(*document) : std::nullopt;
  if (!read) {
    if (manual) client.ShowCheckMessage(res::ResourceString(kIdsUpdateUnavailable));
    return false;
  }
  bool offered = false;
  if (read->offer) {
    UpdateOffer offer = *read->offer;
    offer.document_url = url;
    client.OfferUpdate(offer);
    offered = true;
  }
  if (BrandFileBatch batch = MakeBatch(settings, *read); !batch.entries.empty()) {
    client.QueueBrandFiles(batch);
  }
  if (IsRegistryTimerDue(kUpdateSnoozeTimer)) SetRegistryTimer(kUpdateSnoozeTimer, 0, 4, 0, 0);
  if (manual && !offered) client.ShowCheckMessage(res::ResourceString(kIdsUpToDate));
  return true;
}
