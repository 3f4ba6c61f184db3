#pragma once

#include <cstddef>
#include <cstdint>

// SHA-1 digest (FIPS 180-1). The system names its cache files after the hexadecimal digest of a
// document's address. One object serves one thread; Reset makes it ready for the next message.
class CSHA1 {
 public:
  // ReportHash formats.
  enum ReportType : int { REPORT_HEX = 0, REPORT_DIGIT = 1 };

  CSHA1();
  virtual ~CSHA1();  // wipes state, buffer and digest
  CSHA1(const CSHA1&) = delete;
  CSHA1& operator=(const CSHA1&) = delete;

  // Back to the initial state with no bytes counted.
  void Reset();
  // Feeds `length` bytes; any length, any number of calls. `data` may be null when length is 0.
  void Update(const unsigned char* data, std::size_t length);
  void Update(const char* data, std::size_t length) {
    Update(reinterpret_cast<const unsigned char*>(data), length);
  }
  // Pads and finishes the message, keeps the 20-byte digest and clears the working state; call
  // Reset before hashing another message.
  void Final();

  // Appends the digest of the last Final to the zero-terminated `text`: REPORT_HEX gives 40
  // upper-case hexadecimal digits (41 bytes with the terminator), REPORT_DIGIT the 20 bytes in
  // decimal separated by single spaces (at most 80 bytes). Any other type overwrites `text` with
  // "Error: Unknown report type!" (28 bytes). The caller provides room and an initial "".
  void ReportHash(char* text, int report_type = REPORT_HEX) const;
  // Copies the 20-byte digest of the last Final.
  void GetHash(unsigned char* digest20) const;

  static constexpr std::size_t kDigestSize = 20;

 private:
  void Transform(const unsigned char* block);
  void Wipe();

  std::uint32_t state_[5];
  std::uint32_t count_[2];  // message length in bits: low word, high word
  unsigned char buffer_[64];
  unsigned char digest_[kDigestSize];
};
