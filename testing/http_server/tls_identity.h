#pragma once

#include <string>

namespace testing_support {

// A certificate and its private key, in PEM.
struct TlsIdentity {
  std::string certificate_pem;
  std::string key_pem;
};

// A new self-signed certificate (P-256 key, SHA-256) for `host`: an IPv4 address or a DNS name,
// in the subject's common name and alternative names. It is valid from `valid_from_days` to
// `valid_until_days` counted from now (negative: in the past). Throws std::runtime_error when
// the crypto library fails.
TlsIdentity SelfSignedIdentity(const std::string& host, int valid_from_days = -1,
                               int valid_until_days = 30);

}  // namespace testing_support
