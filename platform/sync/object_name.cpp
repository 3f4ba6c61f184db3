#include "platform/sync/object_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/base/paths.h"

namespace platform::sync {
namespace {

// Long enough for readable names such as a prefix and a data file path, short enough that
// the hashed form of a longer name stays well inside the 255-byte file name limit.
constexpr std::size_t kMaxPlainLength = 180;
constexpr std::size_t kHashedPrefixLength = 120;

bool IsPlainByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

// '%' and '~' are always escaped, so "%xx" only ever comes from escaping and '~' only from
// hashing: the plain and the hashed forms can never meet.
std::string Escape(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsPlainByte(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::uint64_t Fnv1a(std::string_view text, std::uint64_t basis) {
  std::uint64_t hash = basis;
  for (const char ch : text) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string Hex64(std::uint64_t value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 0xF];
  return out;
}

// Cuts at `length` without splitting a "%xx" escape.
std::string CutEscaped(const std::string& escaped, std::size_t length) {
  std::size_t cut = length;
  for (std::size_t back = 1; back <= 2 && cut >= back; ++back) {
    if (escaped[cut - back] == '%') cut -= back;
  }
  return escaped.substr(0, cut);
}

// A user namespace folder is only trusted when it is this user's own and nobody else can
// write to it: otherwise another user could plant objects where this user looks for them.
Status CheckUserFolder(const std::string& folder) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kErrorPathNotFound;
  if (info.st_uid != ::geteuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return kErrorAccessDenied;
  }
  return Status::Ok();
}

}  // namespace

std::string ObjectFileName(std::string_view name) {
  const std::string escaped = Escape(name);
  if (escaped.size() <= kMaxPlainLength) return "o_" + escaped;
  return "o_" + CutEscaped(escaped, kHashedPrefixLength) + "~" +
         Hex64(Fnv1a(name, 0xcbf29ce484222325ULL)) + Hex64(Fnv1a(name, 0x84222325cbf29ce4ULL));
}

Result<ObjectLocation> LocateObject(std::string_view name) {
  ObjectLocation location;
  if (name.substr(0, kGlobalPrefix.size()) == kGlobalPrefix) {
    name.remove_prefix(kGlobalPrefix.size());
    location.machine_wide = true;
  }
  if (name.empty()) return kErrorInvalidParameter;
  const std::string folder = location.machine_wide ? GlobalRuntimeDir() : UserRuntimeDir();
  if (!location.machine_wide) {
    if (const Status status = CheckUserFolder(folder); !status.ok()) return status;
  }
  location.path = folder + "/" + ObjectFileName(name);
  return location;
}

}  // namespace platform::sync
