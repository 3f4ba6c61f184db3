/*
 * Computes SHA-1 piece by piece: bytes gather in a 64-byte buffer, and full blocks are folded into
 * five 32-bit words of state. Update counts the bits and hands blocks to Transform; Final sends
 * the padding and the length through Update as well, then writes the state out as the digest.
 * Final also wipes the working state to zeros, not to the initial constants, which is why Reset
 * must come before another message. The digest itself stays readable until the next Final or the
 * destructor.
 */
#include "support/sha1.h"

#include <string.h>

#include <cstdio>
#include <cstring>

namespace {

// `bits` must be 1 to 31, since a shift by 32 is undefined; the callers pass 1, 5 and 30.
constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

// Overwrites memory in a way the optimiser may not drop as a dead store.
void SecureZero(void* data, std::size_t size) {
  explicit_bzero(data, size);
}

}  // namespace

CSHA1::CSHA1() {
  // Reset leaves the digest alone, so without this a report before the first Final would read
  // indeterminate bytes.
  std::memset(digest_, 0, sizeof digest_);
  Reset();
}

CSHA1::~CSHA1() {
  Wipe();
  SecureZero(digest_, sizeof digest_);
}

void CSHA1::Reset() {
  state_[0] = 0x67452301u;
  state_[1] = 0xEFCDAB89u;
  state_[2] = 0x98BADCFEu;
  state_[3] = 0x10325476u;
  state_[4] = 0xC3D2E1F0u;
  count_[0] = count_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
}

void CSHA1::Wipe() {
  SecureZero(state_, sizeof state_);
  SecureZero(count_, sizeof count_);
  SecureZero(buffer_, sizeof buffer_);
}

void CSHA1::Transform(const unsigned char* block) {
  std::uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    // Reads big-endian words whatever the machine's byte order: 61 62 63 80 becomes 0x61626380.
    w[t] = (std::uint32_t{block[4 * t]} << 24) | (std::uint32_t{block[4 * t + 1]} << 16) |
           (std::uint32_t{block[4 * t + 2]} << 8) | std::uint32_t{block[4 * t + 3]};
  }
  for (int t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
  // One step: the round function's value f and the constant k mixed into the rotating words.
  const auto step = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
    const std::uint32_t temp = RotateLeft(a, 5) + f + e + word + k;
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = temp;
  };
  for (int t = 0; t < 20; ++t) step((b & c) | (~b & d), 0x5A827999u, w[t]);
  for (int t = 20; t < 40; ++t) step(b ^ c ^ d, 0x6ED9EBA1u, w[t]);
  for (int t = 40; t < 60; ++t) step((b & c) | (b & d) | (c & d), 0x8F1BBCDCu, w[t]);
  for (int t = 60; t < 80; ++t) step(b ^ c ^ d, 0xCA62C1D6u, w[t]);
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
}

void CSHA1::Update(const unsigned char* data, std::size_t length) {
  if (length == 0) return;
  // Bytes already waiting in the buffer, taken before the count moves on: after 70 bytes the count
  // is 560 bits, and 70 & 63 gives 6.
  std::size_t used = (count_[0] >> 3) & 63;
  // The bit count is 64 bits in two halves; carry whatever the low half overflows.
  const std::uint64_t bits =
      (std::uint64_t{count_[1]} << 32 | count_[0]) + (static_cast<std::uint64_t>(length) << 3);
  count_[0] = static_cast<std::uint32_t>(bits);
  count_[1] = static_cast<std::uint32_t>(bits >> 32);

  std::size_t i = 0;
  // With 60 bytes waiting and 100 new ones, 4 complete the buffered block, 64 are hashed straight
  // from `data`, and the last 32 are kept for later.
  if (used + length >= 64) {
    i = 64 - used;
    std::memcpy(buffer_ + used, data, i);
    Transform(buffer_);
    for (; i + 63 < length; i += 64) Transform(data + i);
    used = 0;
  }
  std::memcpy(buffer_ + used, data + i, length - i);
}

void CSHA1::Final() {
  unsigned char length_bytes[8];
  for (int i = 0; i < 8; ++i) {
    // The length is saved before the padding goes in, because Update counts the padding too. The
    // high word comes first.
    const std::uint32_t half = count_[i < 4 ? 1 : 0];
    length_bytes[i] = static_cast<unsigned char>(half >> ((3 - (i & 3)) * 8));
  }
  static const unsigned char kPad[64] = {0x80};
  const std::size_t used = (count_[0] >> 3) & 63;
  // Pads to 56 modulo 64, which leaves 8 bytes for the length. With 3 bytes used it adds 53; with
  // 56 used it adds 64 and so fills a second block. The result is 1 to 64, so the 0x80 marker
  // always goes in and kPad is long enough.
  const std::size_t pad_length = used < 56 ? 56 - used : 120 - used;
  Update(kPad, pad_length);
  Update(length_bytes, 8);
  for (int i = 0; i < 20; ++i) {
    digest_[i] = static_cast<unsigned char>(state_[i >> 2] >> ((3 - (i & 3)) * 8));
  }
  Wipe();
}

void CSHA1::ReportHash(char* text, int report_type) const {
  if (text == nullptr) return;
  char piece[8];
  switch (report_type) {
    case REPORT_HEX:
      for (unsigned char byte : digest_) {
        std::snprintf(piece, sizeof piece, "%02X", byte);
        std::strcat(text, piece);
      }
      break;
    case REPORT_DIGIT:
      for (std::size_t i = 0; i < kDigestSize; ++i) {
        std::snprintf(piece, sizeof piece, i == 0 ? "%u" : " %u", unsigned{digest_[i]});
        std::strcat(text, piece);
      }
      break;
    default:
      std::strcpy(text, "Error: Unknown report type!");
      break;
  }
}

void CSHA1::GetHash(unsigned char* digest20) const {
  if (digest20 != nullptr) std::memcpy(digest20, digest_, kDigestSize);
}
