// Certificates for the HTTPS test service, made with OpenSSL the first time a test asks for
// them (once per process); nothing of it is stored in the source tree.
#pragma once

#include <string>

struct TSleutelPaar {
  std::string CertPem;
  std::string SleutelPem;
};

class TTestCertificaten {
 public:
  static const TTestCertificaten& Geef();

  // PEM file holding the test CA alone: point the guard's CA bundle list at it.
  const std::string& CaBestand() const { return caBestand_; }
  // PEM file of an unrelated CA that signed none of the server certificates.
  const std::string& VreemdeCaBestand() const { return vreemdeCaBestand_; }
  // Signed by the test CA, valid for localhost, 127.0.0.1 and ::1.
  const TSleutelPaar& Localhost() const { return localhost_; }
  // Signed by the test CA, valid only for AndereNaam().
  const TSleutelPaar& AndereNaamCert() const { return andereNaam_; }
  static std::string AndereNaam() { return "andere-naam.example"; }
  // Signed by the test CA, valid for the name localhost only (no address entries).
  const TSleutelPaar& AlleenNaamLocalhost() const { return alleenNaam_; }
  // Self-signed for localhost and 127.0.0.1; no CA vouches for it.
  const TSleutelPaar& ZelfGetekend() const { return zelfGetekend_; }

 private:
  TTestCertificaten();
  std::string map_;
  std::string caBestand_, vreemdeCaBestand_;
  TSleutelPaar localhost_, andereNaam_, alleenNaam_, zelfGetekend_;
};
