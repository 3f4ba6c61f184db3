#include "config/options.h"

#include <memory>
#include <optional>

#include "config/named_objects.h"
#include "platform/base/text.h"
#include "platform/registry/registry.h"
#include "platform/registry/value_codec.h"
#include "resources/ostrin/strings.h"

namespace {

namespace reg = platform::registry;
using resources::ostrin::ResourceString;

// The booleans in the order they are loaded, with where each lives.
struct BoolOption {
  const char* name;
  bool Options::*member;
};
constexpr BoolOption kLoadedBooleans[] = {
    {"RunInitialSetup", &Options::RunInitialSetup},
    {"ShownForFirstTime", &Options::ShownForFirstTime},
    {"ShowButtonText", &Options::ShowButtonText},
    {"ShowHighlightButton", &Options::ShowHighlightButton},
    {"ShowPopupBlockerButton", &Options::ShowPopupBlockerButton},
    {"ShowEmailPageButton", &Options::ShowEmailPageButton},
    {"ShowWordSearchButtons", &Options::ShowWordSearchButtons},
    {"ShowSeparators", &Options::ShowSeparators},
    {"KeepSearchHistory", &Options::KeepSearchHistory},
    {"PopupBlockingEnabled", &Options::PopupBlockingEnabled},
    {"PlaySoundWhenPopupBlocked", &Options::PlaySoundWhenPopupBlocked},
    {"FlashCursorWhenPopupBlocked", &Options::FlashCursorWhenPopupBlocked},
    {"AllowPopupsOnSecurePages", &Options::AllowPopupsOnSecurePages},
    {"FirstBlockedPopupMessageShown", &Options::FirstBlockedPopupMessageShown},
    {"TickerAsButtonOnly", &Options::TickerAsButtonOnly},
    {"TickerOpenInNewWindow", &Options::TickerOpenInNewWindow},
    {"ShowHeadlineDescriptions", &Options::ShowHeadlineDescriptions},
    {"TickerScrollingEnabled", &Options::TickerScrollingEnabled},
    {"DiscoverNewFeeds", &Options::DiscoverNewFeeds},
    {"CycleFeeds", &Options::CycleFeeds},
};

// The booleans read as ReadBoolSetting reads them (the user's value, then the machine's, then the
// fallback; a DWORD, or yes/no, true/false, 1/0 in any case), with each store's key opened once
// for all of them: a window's first start reads some thirty, and opening the key walks its path.
class BoolSettings {
 public:
  explicit BoolSettings(const std::string& path)
      : user_(Open(reg::Hive::kCurrentUser, path)),
        machine_(Open(reg::Hive::kLocalMachine, path)) {}

  bool Read(std::string_view name, bool fallback) const {
    if (auto user = From(user_, name)) return *user;
    return From(machine_, name).value_or(fallback);
  }

 private:
  static std::optional<reg::Key> Open(reg::Hive hive, const std::string& path) {
    auto key = reg::Key::Open(hive, path, reg::Access::kQueryValue);
    if (!key.ok()) return std::nullopt;
    return std::move(*key);
  }
  static std::optional<bool> From(const std::optional<reg::Key>& key, std::string_view name) {
    if (!key) return std::nullopt;
    auto value = key->QueryValue(name);
    if (!value.ok()) return std::nullopt;
    if (std::uint32_t number = 0; reg::DecodeDword(*value, &number).ok()) return number != 0;
    auto text = reg::DecodeString(*value);
    if (!text.ok()) return std::nullopt;
    for (std::string_view yes : {"yes", "true", "1"}) {
      if (platform::EqualsIgnoreCase(*text, yes)) return true;
    }
    for (std::string_view no : {"no", "false", "0"}) {
      if (platform::EqualsIgnoreCase(*text, no)) return false;
    }
    return std::nullopt;
  }

  std::optional<reg::Key> user_;
  std::optional<reg::Key> machine_;
};

// Text reads share one buffer as long as the key's longest value, as the key reported it when
// the load began; a value that grew since then does not fit and counts as unreadable.
class TextReader {
 public:
  TextReader(const reg::Key& key, std::uint32_t buffer_size) : key_(key), buffer_(buffer_size) {}

  std::optional<std::string> Read(std::string_view name) {
    reg::ValueType type = reg::ValueType::kNone;
    std::uint32_t size = static_cast<std::uint32_t>(buffer_.size());
    std::uint8_t scratch = 0;
    std::span<std::uint8_t> room =
        buffer_.empty() ? std::span<std::uint8_t>(&scratch, 0) : std::span<std::uint8_t>(buffer_);
    if (!key_.QueryValue(name, room, &type, &size).ok()) return std::nullopt;
    if (type != reg::ValueType::kString && type != reg::ValueType::kExpandString) {
      return std::nullopt;
    }
    if (size == 0 || size > buffer_.size() || buffer_[size - 1] != 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer_.data()), size - 1);
  }

 private:
  const reg::Key& key_;
  std::vector<std::uint8_t> buffer_;
};

std::optional<std::uint32_t> ReadNumber(const reg::Key& key, std::string_view name) {
  std::uint32_t number = 0;
  if (!key.ReadDword(name, &number).ok()) return std::nullopt;
  return number;
}

void ReadText(TextReader& reader, std::string_view name, std::string* out) {
  if (auto text = reader.Read(name)) *out = std::move(*text);
}

void ReadInRange(const reg::Key& key, std::string_view name, std::uint32_t low, std::uint32_t high,
                 std::uint32_t* out) {
  auto number = ReadNumber(key, name);
  if (number && *number >= low && *number <= high) *out = *number;
}

// Birth month and day: a stored number past the end of its range means "not set".
void ReadOrZero(const reg::Key& key, std::string_view name, std::uint32_t high,
                std::uint32_t* out) {
  if (auto number = ReadNumber(key, name)) *out = *number > high ? 0 : *number;
}

void LoadTypedValues(const reg::Key& key, std::uint32_t buffer_size,
                     const std::string& first_brand_feed_url, Options& o) {
  TextReader text(key, buffer_size);
  ReadText(text, "DefaultSearchId", &o.DefaultSearchId);
  ReadText(text, "tid", &o.tid);
  ReadText(text, "MyZip", &o.MyZip);
  ReadOrZero(key, "MyBirthMonth", 12, &o.MyBirthMonth);
  ReadOrZero(key, "MyBirthDay", 31, &o.MyBirthDay);
  ReadText(text, "BlockedPopupSoundFilename", &o.BlockedPopupSoundFilename);
  ReadInRange(key, "TickerSize", 1, 3, &o.TickerSize);
  ReadInRange(key, "TickerSpeed", 1, 3, &o.TickerSpeed);
  ReadInRange(key, "TickerScrollDirection", 1, 2, &o.TickerScrollDirection);
  if (auto url = text.Read("TickerSelectedFeedUrl")) {
    o.TickerSelectedFeedUrl = std::move(*url);
  } else if (!first_brand_feed_url.empty()) {
    o.TickerSelectedFeedUrl = first_brand_feed_url;
  }
  ReadInRange(key, "CycleFeedInterval", 1, UINT32_MAX, &o.CycleFeedInterval);
}

void SaveValues(reg::Key& key, const Options& o) {
  (void)key.WriteString("Version", ResourceString(resources::ostrin::kIdsVersion));
  (void)key.WriteString("tid", o.tid);
  (void)key.WriteBool("RunInitialSetup", o.RunInitialSetup);
  (void)key.WriteBool("ShownForFirstTime", o.ShownForFirstTime);
  (void)key.WriteBool("ShowButtonText", o.ShowButtonText);
  (void)key.WriteBool("ShowHighlightButton", o.ShowHighlightButton);
  (void)key.WriteBool("ShowPopupBlockerButton", o.ShowPopupBlockerButton);
  (void)key.WriteBool("ShowEmailPageButton", o.ShowEmailPageButton);
  (void)key.WriteBool("ShowWordSearchButtons", o.ShowWordSearchButtons);
  (void)key.WriteBool("ShowSeparators", o.ShowSeparators);
  (void)key.WriteBool("KeepSearchHistory", o.KeepSearchHistory);
  (void)key.WriteString("DefaultSearchId", o.DefaultSearchId);
  (void)key.WriteString("MyZip", o.MyZip);
  (void)key.WriteDword("MyBirthMonth", o.MyBirthMonth);
  (void)key.WriteDword("MyBirthDay", o.MyBirthDay);
  (void)key.WriteBool("PopupBlockingEnabled", o.PopupBlockingEnabled);
  (void)key.WriteBool("PlaySoundWhenPopupBlocked", o.PlaySoundWhenPopupBlocked);
  (void)key.WriteBool("FlashCursorWhenPopupBlocked", o.FlashCursorWhenPopupBlocked);
  (void)key.WriteBool("AllowPopupsOnSecurePages", o.AllowPopupsOnSecurePages);
  (void)key.WriteString("BlockedPopupSoundFilename", o.BlockedPopupSoundFilename);
  (void)key.WriteBool("FirstBlockedPopupMessageShown", o.FirstBlockedPopupMessageShown);
  (void)key.WriteBool("TickerAsButtonOnly", o.TickerAsButtonOnly);
  (void)key.WriteDword("TickerSize", o.TickerSize);
  (void)key.WriteDword("TickerSpeed", o.TickerSpeed);
  (void)key.WriteDword("TickerScrollDirection", o.TickerScrollDirection);
  (void)key.WriteBool("TickerOpenInNewWindow", o.TickerOpenInNewWindow);
  (void)key.WriteBool("ShowHeadlineDescriptions", o.ShowHeadlineDescriptions);
  (void)key.WriteString("TickerSelectedFeedUrl", o.TickerSelectedFeedUrl);
  (void)key.WriteBool("TickerScrollingEnabled", o.TickerScrollingEnabled);
  (void)key.WriteBool("DiscoverNewFeeds", o.DiscoverNewFeeds);
  (void)key.WriteBool("CycleFeeds", o.CycleFeeds);
  (void)key.WriteDword("CycleFeedInterval", o.CycleFeedInterval);
  for (const auto& button : o.ShowBtn) (void)key.WriteBool("ShowBtn" + button.id, button.shown);
}

}  // namespace

bool Options::IsButtonShown(std::string_view id, bool fallback) const {
  for (const auto& button : ShowBtn) {
    if (button.id == id) return button.shown;
  }
  return fallback;
}

std::string OptionsKeyPath(std::string_view subkey) {
  return std::string("Software\\") + ResourceString(resources::ostrin::kIdsCompanyWord) + "\\" +
         ResourceString(resources::ostrin::kIdsProductWord) + "\\" + std::string(subkey);
}

void UserOptions::ResetToDefaults(const Options& defaults, std::string first_brand_feed_url) {
  std::lock_guard lock(mutex_);
  values_ = defaults;
  first_brand_feed_url_ = std::move(first_brand_feed_url);
}

void UserOptions::Load() {
  const std::string path = OptionsKeyPath("Options");
  std::lock_guard lock(mutex_);
  const BoolSettings flags(path);
  for (const auto& option : kLoadedBooleans) {
    values_.*option.member = flags.Read(option.name, values_.*option.member);
  }
  for (auto& button : values_.ShowBtn) {
    button.shown = flags.Read("ShowBtn" + button.id, button.shown);
  }
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, path, reg::Access::kQueryValue);
  if (!key) return;
  auto info = key->QueryInfo();
  if (!info) return;
  LoadTypedValues(*key, info->max_value_data_length, first_brand_feed_url_, values_);
}

void UserOptions::Save() const {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kSetValue);
  if (!key) return;
  std::lock_guard lock(mutex_);
  SaveValues(*key, values_);
}

Options UserOptions::Snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

UserOptions& ProcessOptions() {
  static UserOptions* options = new UserOptions();  // never destroyed: windows may outlive main
  return *options;
}

void LoadOptions() {
  ProcessOptions().Load();
}

void SaveOptions() {
  ProcessOptions().Save();
}

platform::sync::NamedMutex* OptionsMutex() {
  static platform::sync::NamedMutex* mutex =
      CreateNamedMutex(std::string(ResourceString(resources::ostrin::kIdsBandClsid)) + "_Options")
          .release();
  return mutex;
}
