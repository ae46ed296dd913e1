#include "uTls.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "testdienst.h"
#include "uApi.h"

namespace {

const std::string kOk = R"({"ok":true})";
const std::string kGeweigerd = "Beveiligde verbinding geweigerd: ";

const TTestCertificaten& Certs() { return TTestCertificaten::Geef(); }

std::string Melding(TZvApi& api, const std::string& actie = "ping") {
  try {
    api.Post(actie, "{}");
  } catch (const EApiError& e) {
    return e.what();
  }
  return "(geen fout)";
}

// The guard trusts the test CA alone unless a test says otherwise.
class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override { zv::seam::ZetCaBundels(std::vector<std::string>{Certs().CaBestand()}); }
  void TearDown() override { zv::seam::ZetCaBundels(std::nullopt); }

  static TZvApi Sessie(const std::string& url) {
    TZvApi api;
    api.SetServerUrl(url);
    return api;
  }
};

TEST(HostUitUrl, Table) {
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {"https://Api.Example.NL/backend/api.php", "api.example.nl"},
      {"  https://gebruiker:wacht@Host.nl:8443/pad?x=1 ", "host.nl"},
      {"https://[::1]:8443/backend/api.php", "[::1]"},
      {"http://127.0.0.1:8080", "127.0.0.1"},
      {"https://api.example.nl", "api.example.nl"},
      {"https://api.example.nl?action=ping", "api.example.nl"},
      {"https://api.example.nl#frag", "api.example.nl"},
      {"http://evil.example?@localhost/", "evil.example"},
      {"http://a@b@localhost:80/", "localhost"},
      {"localhost:8080/x", "localhost"},
      {"", ""},
  };
  for (const auto& [url, host] : gevallen) EXPECT_EQ(HostUitUrl(url), host) << url;
}

TEST(ControleerServerUrl, Table) {
  const std::string lang =
      "De server-URL moet met https:// beginnen. Over http gaan uw wachtwoord en gegevens onversleuteld over het "
      "netwerk.";
  const std::string kort = "De server-URL moet met https:// beginnen.";
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {"https://api.example.nl/backend/api.php", ""},
      {"HTTPS://API.EXAMPLE.NL/BACKEND/API.PHP", ""},
      {"  https://x  ", ""},
      {"http://127.0.0.1/backend/api.php", ""},
      {"http://localhost:8080/backend/api.php", ""},
      {"HTTP://LOCALHOST", ""},
      {"http://[::1]:8080/", ""},
      {"http://example.nl/backend/api.php", lang},
      {"http://192.168.1.10/backend/api.php", lang},
      {"http://localhost.example.nl/", lang},
      {"http://localhostx/", lang},
      {"http://evil.example?@localhost/", lang},
      {"http://evil.example#@127.0.0.1/", lang},
      {"ftp://example.nl/", kort},
      {"example.nl/backend/api.php", kort},
      {"htp://localhost/", kort},
  };
  for (const auto& [url, reden] : gevallen) EXPECT_EQ(ControleerServerUrl(url), reden) << url;
}

TEST_F(TlsTest, TrustedCertificateForTheHost) {
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Standaard(TScriptAntwoord::Json(kOk));
  for (const std::string host : {"localhost", "127.0.0.1"}) {
    TZvApi api = Sessie(dienst.ApiUrl(host));
    EXPECT_EQ(api.Post("ping", "{}"), kOk) << host;
    EXPECT_TRUE(dienst.Laatste().Tls);
    EXPECT_EQ(LaatsteTlsFout(), "");
  }
}

TEST_F(TlsTest, UntrustedChainOrNoBundleFailsTheHandshake) {
  struct Geval {
    const char* naam;
    std::vector<std::string> bundels;
    const TSleutelPaar* cert;
  };
  const std::vector<Geval> gevallen = {
      {"another CA", {Certs().VreemdeCaBestand()}, &Certs().Localhost()},
      {"self-signed", {Certs().CaBestand()}, &Certs().ZelfGetekend()},
      {"no bundle", {}, &Certs().Localhost()},
      {"bundle paths missing", {"/bestaat/niet/ca.pem", "/ook/niet.crt"}, &Certs().Localhost()},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    zv::seam::ZetCaBundels(g.bundels);
    TTestDienst dienst(TTestDienst::TSoort::Https, g.cert);
    TZvApi api = Sessie(dienst.ApiUrl());
    const std::string melding = Melding(api);
    EXPECT_TRUE(melding.starts_with("Verbindingsfout: ")) << melding;
    EXPECT_TRUE(dienst.Verzoeken().empty());
  }
}

TEST_F(TlsTest, OpenSslEnvironmentDoesNotAddTrust) {
  zv::seam::ZetCaBundels(std::vector<std::string>{});
  setenv("SSL_CERT_FILE", Certs().CaBestand().c_str(), 1);
  setenv("SSL_CERT_DIR", "/nonexistent", 1);
  TTestDienst dienst(TTestDienst::TSoort::Https);
  TZvApi api = Sessie(dienst.ApiUrl());
  const std::string melding = Melding(api);
  unsetenv("SSL_CERT_FILE");
  unsetenv("SSL_CERT_DIR");
  EXPECT_TRUE(melding.starts_with("Verbindingsfout: ")) << melding;
  EXPECT_TRUE(dienst.Verzoeken().empty());
}

TEST_F(TlsTest, CertificateForAnotherHostIsRefusedBeforeTheRequestIsSent) {
  struct Geval {
    const TSleutelPaar* cert;
    std::string host;
  };
  // The second case: an address is matched against the certificate's address entries only.
  const std::vector<Geval> gevallen = {{&Certs().AndereNaamCert(), "localhost"},
                                       {&Certs().AndereNaamCert(), "127.0.0.1"},
                                       {&Certs().AlleenNaamLocalhost(), "127.0.0.1"}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.host);
    TTestDienst dienst(TTestDienst::TSoort::Https, g.cert);
    TZvApi api = Sessie(dienst.ApiUrl(g.host));
    api.ZetWerkplek("werkplek-1", "geheim");
    EXPECT_EQ(Melding(api), kGeweigerd + "het certificaat is niet geldig voor " + g.host + ".");
    EXPECT_EQ(LaatsteTlsFout(), "het certificaat is niet geldig voor " + g.host);
    EXPECT_TRUE(dienst.Verzoeken().empty());
  }
}

TEST_F(TlsTest, ReasonBelongsToTheLastRequest) {
  TTestDienst verkeerd(TTestDienst::TSoort::Https, &Certs().AndereNaamCert());
  TTestDienst goed(TTestDienst::TSoort::Https);
  goed.Standaard(TScriptAntwoord::Json(kOk));
  TZvApi fout = Sessie(verkeerd.ApiUrl());
  EXPECT_TRUE(Melding(fout).starts_with(kGeweigerd));
  TZvApi api = Sessie(goed.ApiUrl());
  EXPECT_EQ(api.Post("ping", "{}"), kOk);
  EXPECT_EQ(LaatsteTlsFout(), "");
}

TEST_F(TlsTest, RedirectWithinTheHost) {
  TTestDienst dienst(TTestDienst::TSoort::Https);
  dienst.Actie("oud", TScriptAntwoord::Doorverwijzing(dienst.Basis() + "/v2/api.php?action=nieuw", 307));
  dienst.Actie("nieuw", TScriptAntwoord::Json(kOk));
  TZvApi api = Sessie(dienst.ApiUrl());
  EXPECT_EQ(api.Post("oud", "{}"), kOk);
  EXPECT_EQ(dienst.Laatste().Pad, "/v2/api.php");
}

TEST_F(TlsTest, RedirectToAnotherHostIsCheckedAgainstTheFirstHost) {
  // The first URL names 127.0.0.1; the next server's certificate names localhost only.
  TTestDienst alleenNaam(TTestDienst::TSoort::Https, &Certs().AlleenNaamLocalhost());
  TTestDienst beide(TTestDienst::TSoort::Https);
  alleenNaam.Standaard(TScriptAntwoord::Json(kOk));
  beide.Standaard(TScriptAntwoord::Json(kOk));
  TTestDienst eerste(TTestDienst::TSoort::Https);
  TZvApi api = Sessie(eerste.ApiUrl("127.0.0.1"));

  eerste.Actie("x", TScriptAntwoord::Doorverwijzing(alleenNaam.ApiUrl("localhost") + "?action=x"));
  EXPECT_EQ(Melding(api, "x"), kGeweigerd + "het certificaat is niet geldig voor 127.0.0.1.");
  EXPECT_TRUE(alleenNaam.Verzoeken().empty());

  // A certificate that also covers the first host is accepted.
  eerste.Actie("x", TScriptAntwoord::Doorverwijzing(beide.ApiUrl("localhost") + "?action=x"));
  EXPECT_EQ(api.Post("x", "{}"), kOk);
  EXPECT_EQ(beide.Verzoeken().size(), 1u);
}

TEST_F(TlsTest, RedirectsNeverDowngrade) {
  const std::string onveilig = kGeweigerd + "doorverwijzing naar een onbeveiligd adres.";
  TTestDienst plat;
  plat.Standaard(TScriptAntwoord::Json(kOk));

  TTestDienst veilig(TTestDienst::TSoort::Https);
  veilig.Actie("x", TScriptAntwoord::Doorverwijzing(plat.ApiUrl() + "?action=x"));
  TZvApi api = Sessie(veilig.ApiUrl());
  EXPECT_EQ(Melding(api, "x"), onveilig);
  EXPECT_TRUE(plat.Verzoeken().empty());

  // Plain to this machine stays allowed, but only towards the loopback names.
  TTestDienst platEerste;
  TZvApi lokaal = Sessie(platEerste.ApiUrl());
  platEerste.Actie("x", TScriptAntwoord::Doorverwijzing(plat.ApiUrl("localhost") + "?action=x"));
  EXPECT_EQ(lokaal.Post("x", "{}"), kOk);
  EXPECT_EQ(plat.Verzoeken().size(), 1u);
  TTestDienst anderAdres(TTestDienst::TSoort::Http, nullptr, "127.0.0.2");
  anderAdres.Standaard(TScriptAntwoord::Json(kOk));
  platEerste.Actie("x", TScriptAntwoord::Doorverwijzing(anderAdres.ApiUrl() + "?action=x"));
  EXPECT_EQ(Melding(lokaal, "x"), onveilig);
  EXPECT_TRUE(anderAdres.Verzoeken().empty());
}

TEST_F(TlsTest, PlainLoopbackNeedsNoBundle) {
  zv::seam::ZetCaBundels(std::vector<std::string>{});
  TTestDienst plat;
  plat.Standaard(TScriptAntwoord::Json(kOk));
  TZvApi api = Sessie(plat.ApiUrl());
  EXPECT_EQ(api.Post("ping", "{}"), kOk);
  EXPECT_FALSE(plat.Laatste().Tls);
}

TEST_F(TlsTest, ZoekCaBundelTakesTheFirstExistingFile) {
  zv::seam::ZetCaBundels(std::vector<std::string>{"/bestaat/niet.pem", "/tmp", Certs().VreemdeCaBestand(),
                                                  Certs().CaBestand()});
  EXPECT_EQ(ZoekCaBundel(), Certs().VreemdeCaBestand());
  zv::seam::ZetCaBundels(std::vector<std::string>{});
  EXPECT_EQ(ZoekCaBundel(), "");
}

}  // namespace
