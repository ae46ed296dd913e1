/*
 * Builds, with OpenSSL, a test CA, an unrelated CA and four P-256 server key and certificate
 * pairs. The two CA certificates go as PEM files into a new temporary folder that is removed at
 * process exit. Geef constructs the single instance on first call. MaakCert fills in serial,
 * validity, names and extensions and signs with SHA-256. ServerPaar turns a new key and its
 * certificate into PEM text. Each OpenSSL step that is checked throws through Eis on failure.
 */
#include "testcertificaten.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

// Deleters, so that unique_ptr releases each OpenSSL object with its own free function.
struct TPKeyVrij { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct TX509Vrij { void operator()(X509* x) const { X509_free(x); } };
struct TBioVrij { void operator()(BIO* b) const { BIO_free(b); } };
using TSleutel = std::unique_ptr<EVP_PKEY, TPKeyVrij>;
using TCert = std::unique_ptr<X509, TX509Vrij>;

void Eis(bool ok, const char* wat) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + wat + " failed");
}

TSleutel NieuweSleutel() {
  // Generates an elliptic-curve key on the named P-256 curve.
  TSleutel k(EVP_EC_gen("P-256"));
  Eis(k != nullptr, "EVP_EC_gen");
  return k;
}

void VoegToe(X509* cert, X509* uitgever, int nid, const std::string& waarde) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context carries issuer and subject, so that values such as "hash" can be computed from the
  // certificates they refer to.
  X509V3_set_ctx(&ctx, uitgever, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, waarde.c_str());
  Eis(ext != nullptr, "X509V3_EXT_conf_nid");
  // X509_add_ext stores its own copy, so the local extension is freed right after.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

struct TCertAanvraag {
  std::string Naam;
  std::string AltNamen;  // subjectAltName value; empty for a CA
  bool IsCa = false;
};

// Signs with uitgeverSleutel; without an issuer certificate the result is self-signed.
TCert MaakCert(const TCertAanvraag& aanvraag, EVP_PKEY* sleutel, X509* uitgever, EVP_PKEY* uitgeverSleutel) {
  TCert cert(X509_new());
  // The value 2 means X.509 v3, the version that carries extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serie[8];
  RAND_bytes(serie, sizeof serie);
  // Clearing the top bit keeps the 64-bit serial positive as an ASN.1 INTEGER.
  serie[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Valid from one hour ago to two days ahead, so a small clock difference never makes it not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2L * 24 * 3600);
  X509_NAME* naam = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(naam, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(aanvraag.Naam.c_str()),
                             -1, -1, 0);
  // Without an issuer, the certificate names itself as issuer, which makes it self-signed.
  X509* ondertekenaar = uitgever ? uitgever : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(ondertekenaar));
  X509_set_pubkey(cert.get(), sleutel);
  if (aanvraag.IsCa) {
    VoegToe(cert.get(), ondertekenaar, NID_basic_constraints, "critical,CA:TRUE");
    VoegToe(cert.get(), ondertekenaar, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    VoegToe(cert.get(), ondertekenaar, NID_basic_constraints, "critical,CA:FALSE");
    VoegToe(cert.get(), ondertekenaar, NID_ext_key_usage, "serverAuth");
    VoegToe(cert.get(), ondertekenaar, NID_subject_alt_name, aanvraag.AltNamen);
  }
  // Must come after X509_set_pubkey, because "hash" derives the identifier from the certificate's
  // public key.
  VoegToe(cert.get(), ondertekenaar, NID_subject_key_identifier, "hash");
  Eis(X509_sign(cert.get(), uitgeverSleutel, EVP_sha256()) > 0, "X509_sign");
  return cert;
}

std::string Lees(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  // Memory BIO data is not NUL-terminated, so the returned length bounds the copy.
  return std::string(data, static_cast<size_t>(n));
}

std::string CertPem(X509* cert) {
  std::unique_ptr<BIO, TBioVrij> bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_X509(bio.get(), cert);
  return Lees(bio.get());
}

std::string SleutelPem(EVP_PKEY* sleutel) {
  std::unique_ptr<BIO, TBioVrij> bio(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(bio.get(), sleutel, nullptr, nullptr, 0, nullptr, nullptr);
  return Lees(bio.get());
}

std::string Schrijf(const std::string& map, const std::string& naam, const std::string& inhoud) {
  const std::string pad = map + "/" + naam;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is returned.
  std::ofstream(pad, std::ios::binary) << inhoud;
  return pad;
}

TSleutelPaar ServerPaar(const TCertAanvraag& aanvraag, X509* ca, EVP_PKEY* caSleutel) {
  TSleutel sleutel = NieuweSleutel();
  // Without a CA, the new key signs its own certificate.
  TCert cert = ca ? MaakCert(aanvraag, sleutel.get(), ca, caSleutel) : MaakCert(aanvraag, sleutel.get(), nullptr, sleutel.get());
  return {CertPem(cert.get()), SleutelPem(sleutel.get())};
}

}  // namespace

const TTestCertificaten& TTestCertificaten::Geef() {
  // A function-local static is initialised once, and that initialisation is thread-safe.
  static const TTestCertificaten certificaten;
  return certificaten;
}

TTestCertificaten::TTestCertificaten() {
  std::string sjabloon = (std::filesystem::temp_directory_path() / "zvcert-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place and creates the folder.
  Eis(mkdtemp(sjabloon.data()) != nullptr, "mkdtemp");
  map_ = sjabloon;
  // Removed at exit; the certificates live only as long as the test process.
  static struct TOpruimer {
    std::string map;
    ~TOpruimer() { std::error_code ec; std::filesystem::remove_all(map, ec); }
  } opruimer;
  opruimer.map = map_;

  TSleutel caSleutel = NieuweSleutel();
  // Empty AltNamen, because a CA certificate gets no subjectAltName here.
  TCert ca = MaakCert({"Zalvento Test-CA", "", true}, caSleutel.get(), nullptr, caSleutel.get());
  caBestand_ = Schrijf(map_, "test-ca.pem", CertPem(ca.get()));

  TSleutel vreemdeSleutel = NieuweSleutel();
  TCert vreemd = MaakCert({"Vreemde CA", "", true}, vreemdeSleutel.get(), nullptr, vreemdeSleutel.get());
  vreemdeCaBestand_ = Schrijf(map_, "vreemde-ca.pem", CertPem(vreemd.get()));

  // "IP:::1" is the IPv6 loopback address.
  localhost_ = ServerPaar({"localhost", "DNS:localhost,IP:127.0.0.1,IP:::1"}, ca.get(), caSleutel.get());
  andereNaam_ = ServerPaar({AndereNaam(), "DNS:" + AndereNaam()}, ca.get(), caSleutel.get());
  alleenNaam_ = ServerPaar({"localhost", "DNS:localhost"}, ca.get(), caSleutel.get());
  zelfGetekend_ = ServerPaar({"localhost", "DNS:localhost,IP:127.0.0.1"}, nullptr, nullptr);
}
