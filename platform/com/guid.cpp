/*
 * Turns identifiers into text and makes random ones from the kernel's random source. NewGuid tries
 * getrandom, then /dev/urandom, and aborts when neither fills all 16 bytes, so a partly random
 * identifier never gets out.
 */
#include "platform/com/guid.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::com {

namespace guid_detail {
void InvalidGuidLiteral() {}
}  // namespace guid_detail

namespace {

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop carries
// on from `filled`. An answer of zero counts as failure and cannot make it spin.
bool FillFromGetrandom(unsigned char* bytes, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(bytes + filled, size - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<std::size_t>(got);
  }
  return true;
}

// For kernels without getrandom (or a seccomp filter that refuses it).
bool FillFromDevice(unsigned char* bytes, std::size_t size) {
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = read(fd, bytes + filled, size - filled);
    if (got < 0 && errno == EINTR) continue;
    // Leaves the loop instead of returning, so that fd is closed on failure too.
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  return filled == size;
}

}  // namespace

std::string FormatGuid(const Guid& guid, GuidFormat format) {
  // Room for 36 characters and the terminating zero.
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                static_cast<unsigned>(guid.data3), guid.data4[0], guid.data4[1], guid.data4[2],
                guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
  if (format == GuidFormat::kBare) return text;
  return "{" + std::string(text) + "}";
}

Guid NewGuid() {
  unsigned char bytes[16];
  if (!FillFromGetrandom(bytes, sizeof bytes) && !FillFromDevice(bytes, sizeof bytes)) {
    std::abort();
  }
  Guid guid;
  std::memcpy(&guid.data1, bytes, 4);
  std::memcpy(&guid.data2, bytes + 4, 2);
  std::memcpy(&guid.data3, bytes + 6, 2);
  std::memcpy(guid.data4, bytes + 8, 8);
  // Fixes four bits here and two below, leaving 122 random: data3 0xABCD becomes 0x4BCD, and a
  // first data4 byte of 0xFF becomes 0xBF.
  guid.data3 = static_cast<std::uint16_t>((guid.data3 & 0x0FFF) | 0x4000);   // version 4
  guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
  return guid;
}

}  // namespace platform::com
