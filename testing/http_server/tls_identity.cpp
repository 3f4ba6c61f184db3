/*
 * Creates a key and an X.509 certificate signed with that same key through OpenSSL, and returns
 * both as PEM text. SelfSignedIdentity fills in the certificate field by field and signs it last,
 * because the signature covers all that was set before. Check turns a failed OpenSSL call into an
 * exception, and the unique_ptr aliases free what they hold when one is thrown.
 */
#include "testing/http_server/tls_identity.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace testing_support {
namespace {

// The free function is a template argument, so the deleter holds no state. It must return void,
// which BIO_free_all does and BIO_free does not.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("self-signed certificate: ") + what);
}

std::string Pem(const std::function<int(BIO*)>& write) {
  Bio bio(BIO_new(BIO_s_mem()));
  Check(bio && write(bio.get()) == 1, "PEM");
  char* data = nullptr;
  // The data still belongs to the BIO, so it is copied into the string before the BIO is freed on
  // return.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is given as both issuer and subject, since it signs itself.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
  // X509_add_ext adds a copy at the end (-1), so the extension made here is still freed here.
  Check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

}  // namespace

TlsIdentity SelfSignedIdentity(const std::string& host, int valid_from_days, int valid_until_days) {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  Certificate certificate(X509_new());
  // The version field counts from zero: 2 means version 3, the one that allows extensions.
  Check(certificate && X509_set_version(certificate.get(), 2) == 1, "certificate");
  unsigned char serial[16];
  Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
  // Clearing the top bit (0xff becomes 0x7f) keeps the serial within 16 bytes when encoded, as a
  // set one would need a leading zero byte.
  serial[0] &= 0x7f;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  Check(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get())), "serial");
  BN_free(number);
  constexpr long kDay = 24L * 60 * 60;
  Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), valid_from_days * kDay) &&
            X509_gmtime_adj(X509_getm_notAfter(certificate.get()), valid_until_days * kDay),
        "validity");
  // The name is part of the certificate, so the entry added below changes the certificate
  // directly.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1,
                                   0) == 1,
        "name");
  Check(X509_set_issuer_name(certificate.get(), name) == 1, "issuer");
  Check(X509_set_pubkey(certificate.get(), key.get()) == 1, "public key");
  in_addr address{};
  const bool is_address = inet_pton(AF_INET, host.c_str(), &address) == 1;
  AddExtension(certificate.get(), NID_subject_alt_name, (is_address ? "IP:" : "DNS:") + host);
  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
  Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");
  TlsIdentity identity;
  identity.certificate_pem =
      Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); });
  identity.key_pem = Pem([&](BIO* bio) {
    // Without a cipher the key is written unencrypted, so it can be loaded without a passphrase.
    return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  return identity;
}

}  // namespace testing_support
