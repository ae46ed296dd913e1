/*
 * Checks how TZvApi::Download fetches one action's reply from a scripted local server and saves it
 * in a temporary folder. Each test scripts the reply with dienst.Actie and calls Download. It then
 * checks the returned path, the saved bytes, the request the server recorded, or the Dutch message
 * that ApiMelding captures from the raised error. The saved name comes from the reply's
 * Content-Disposition header with path parts removed, and otherwise is the action name plus
 * ".bin". The executable path and CA bundles set through zv::seam are process-wide, so tests that
 * change them reset them before returning.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "api_melding.h"
#include "testdienst.h"
#include "tijdelijke_map.h"
#include "uApi.h"
#include "uPaden.h"
#include "uTls.h"
#include "werkmappen.h"

// Writes the session token straight into TZvApi's FToken, so the fixture has a logged-in session
// without sending a login request.
class TZvApiTestToegang {
 public:
  static void ZetToken(TZvApi& api, const std::string& token) { api.FToken = token; }
};

namespace {

namespace fs = std::filesystem;

const std::string kPdf = "%PDF-1.4 inhoud\x01\x02";



// Each pair is a header value and the name expected from it, with std as the fallback. The
// parameter name matches in any case. A quoted value ends at its closing quote, or at the end if
// it has none, while an unquoted one runs to the end, so "; size=3" stays. Separators, colons,
// wildcards, angle brackets, pipes and control bytes are dropped, and leading dots and surrounding
// spaces trimmed: "../../etc/passwd" loses its slashes to "....etcpasswd" and then its dots. A
// name with nothing left gives the fallback.
TEST(BestandsnaamUitHeader, Table) {
  const std::string std = "actie_pdf.bin";
  const std::vector<std::pair<std::string, std::string>> gevallen = {
      {R"(attachment; filename="herinnering 12.pdf")", "herinnering 12.pdf"},
      {R"(attachment; FILENAME="Export.xlsx"; size=10)", "Export.xlsx"},
      {"attachment; filename=klanten.csv", "klanten.csv"},
      {"attachment; filename=klanten.csv; size=3", "klanten.csv; size=3"},
      {R"(attachment; filename="../../etc/passwd")", "etcpasswd"},
      {R"(attachment; filename="..\..\boot.ini")", "boot.ini"},
      {R"(attachment; filename="a\b/c:d*e?f<g>h|i.txt")", "abcdefghi.txt"},
      {"attachment; filename=\"tab\there\x1f.pdf\"", "tabhere.pdf"},
      {R"(attachment; filename="rapport.pdf)", "rapport.pdf"},
      {R"(attachment; filename="  .verborgen.pdf ")", "verborgen.pdf"},
      {R"(attachment; filename="faktuur-é.pdf")", "faktuur-é.pdf"},
      {R"(attachment; filename="...")", std},
      {R"(attachment; filename="")", std},
      {"attachment; filename=", std},
      {"attachment", std},
      {"", std},
  };
  for (const auto& [waarde, naam] : gevallen) EXPECT_EQ(BestandsnaamUitHeader(waarde, std), naam) << waarde;
}

// Reported names are the constant ones in the first list in any case, any "apparaat-<text>.dat",
// and the executable's own name and settings name, which follow ZetExePad. The constant settings
// name stays protected after the path changes. Look-alikes with a second extension, no text after
// "apparaat", or an added ".exe" are not reported.
TEST(EigenBestandsnaam, ClientFilesAreProtected) {
  zv::seam::ZetExePad("/opt/zalvento/ZalventoClient");
  for (const std::string naam : {"werkplek.dat", "WERKPLEK.DAT", "zalvento.ico", "zvw-schrijftest.tmp",
                                 "ZalventoClient.ini", "zalventoclient.INI", "ZalventoClient", "apparaat-jan.dat",
                                 "Apparaat-_x_.DAT"})
    EXPECT_TRUE(zv::detail::IsEigenBestandsnaam(naam)) << naam;
  for (const std::string naam : {"werkplek.dat.pdf", "apparaat.dat", "export.xlsx", "ZalventoClient.exe"})
    EXPECT_FALSE(zv::detail::IsEigenBestandsnaam(naam)) << naam;
  zv::seam::ZetExePad("/opt/zalvento/zv-anders");
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("zv-anders.ini"));
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("zv-anders"));
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("ZalventoClient.ini"));
  // The settings file's real name: the extension replaced, not ".ini" added.
  zv::seam::ZetExePad("/opt/zalvento/zv-client.bin");
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("zv-client.ini"));
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("ZV-CLIENT.INI"));
  EXPECT_TRUE(zv::detail::IsEigenBestandsnaam("zv-client.bin"));
  // Clears the process-wide executable path so later tests start from the default.
  zv::seam::ZetExePad("");
}

// Each test gets a fresh scripted server, an empty temporary folder and an API that SetUp points
// at the server with a token, so Download needs no login.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    api.SetServerUrl(dienst.ApiUrl());
    TZvApiTestToegang::ZetToken(api, "token-9");
  }

  std::vector<std::string> Inhoud() const {
    std::vector<std::string> namen;
    for (const auto& e : fs::directory_iterator(map.Pad())) namen.push_back(e.path().filename().string());
    return namen;
  }

  TTestDienst dienst;
  TZvApi api;
  TTijdelijkeMap map;
};

// The JSON argument becomes the request body unchanged and the action goes in the query. After
// ZetWerkplek the workstation id and a signature travel as headers, and only the signature's
// length of 64 is checked. An inline disposition is used like an attachment, and the space in its
// name is kept.
TEST_F(DownloadTest, SavesTheSignedRequestsReply) {
  api.ZetWerkplek("werkplek-3", "geheim");
  dienst.Actie("actie_pdf", TScriptAntwoord::Bestand(kPdf, "application/pdf", R"(inline; filename="herinnering 7.pdf")"));
  const std::string pad = api.Download("actie_pdf", R"({"id":7})", map.Tekst());
  EXPECT_EQ(pad, map.Tekst() + "/herinnering 7.pdf");
  EXPECT_EQ(TWerkMappen::Lees(pad), kPdf);
  const auto v = dienst.Laatste();
  EXPECT_EQ(v.Query, "action=actie_pdf");
  EXPECT_EQ(v.Body, R"({"id":7})");
  EXPECT_EQ(v.Kop("X-Auth-Token"), "token-9");
  EXPECT_EQ(v.Kop("X-Zv-Client-Id"), "werkplek-3");
  EXPECT_EQ(v.Kop("X-Zv-Sig").size(), 64u);
}

// A trailing slash on the folder is not doubled, and an empty argument is sent as "{}". The
// server's "../" parts are flattened into one name inside the folder, and an empty
// Content-Disposition value falls back to "<action>.bin". The count of 3 shows each call saved its
// own file.
TEST_F(DownloadTest, FolderAndNameRules) {
  dienst.Actie("dashboard_excel", TScriptAntwoord::Bestand("xlsx", "application/octet-stream", ""));
  EXPECT_EQ(api.Download("dashboard_excel", "", map.Tekst() + "/"), map.Tekst() + "/dashboard_excel.bin");
  EXPECT_EQ(dienst.Laatste().Body, "{}");

  dienst.Actie("klantenbestand_export",
               TScriptAntwoord::Bestand("a;b\n", "text/csv", "attachment; filename=\"../../../tmp/klanten.csv\""));
  EXPECT_EQ(api.Download("klantenbestand_export", "{}", map.Tekst()), map.Tekst() + "/tmpklanten.csv");
  TScriptAntwoord zonderWaarde = TScriptAntwoord::Bestand("pdf", "application/pdf", "");
  zonderWaarde.Koppen.emplace_back("Content-Disposition", "");
  dienst.Actie("actie_pdf", zonderWaarde);
  EXPECT_EQ(api.Download("actie_pdf", "{}", map.Tekst()), map.Tekst() + "/actie_pdf.bin");
  EXPECT_EQ(Inhoud().size(), 3u);
}

// The existing file is longer than the new content, so reading back exactly "nieuw" shows no old
// bytes remain past the new end.
TEST_F(DownloadTest, ReplacesAnExistingFile) {
  std::ofstream(map.Pad() / "klanten.csv") << "oude inhoud die langer is dan de nieuwe";
  dienst.Actie("x", TScriptAntwoord::Bestand("nieuw", "text/csv", "attachment; filename=klanten.csv"));
  EXPECT_EQ(TWerkMappen::Lees(api.Download("x", "{}", map.Tekst())), "nieuw");
}

// With the executable in the download folder, every protected name sent by the server is replaced
// by "<action>.bin", and no file of that name appears.
TEST_F(DownloadTest, NeverTakesTheNameOfTheClientsOwnFiles) {
  zv::seam::ZetExePad(map.Tekst() + "/ZalventoClient");
  for (const std::string naam : {"werkplek.dat", "ZalventoClient.ini", "apparaat-jan.dat", "ZalventoClient"}) {
    dienst.Actie("klantenbestand_template",
                 TScriptAntwoord::Bestand("inhoud", "text/csv", "attachment; filename=\"" + naam + "\""));
    EXPECT_EQ(api.Download("klantenbestand_template", "{}", map.Tekst()),
              map.Tekst() + "/klantenbestand_template.bin");
    EXPECT_FALSE(fs::exists(map.Pad() / naam)) << naam;
  }
  zv::seam::ZetExePad("");
}

// The name is a link to another file in the folder: Download raises the save error instead of
// writing through it, and the target keeps its content. Only the message's start is compared, as
// the system's error text follows the parenthesis.
TEST_F(DownloadTest, DoesNotWriteThroughASymbolicLink) {
  const fs::path doel = map.Pad() / "elders.txt";
  std::ofstream(doel) << "blijft";
  fs::create_symlink(doel, map.Pad() / "rapport.pdf");
  dienst.Actie("x", TScriptAntwoord::Bestand(kPdf, "application/pdf", "attachment; filename=rapport.pdf"));
  EXPECT_TRUE(ApiMelding([&] { api.Download("x", "{}", map.Tekst()); })
                  .starts_with("Downloaden mislukt: rapport.pdf kon niet worden opgeslagen ("));
  EXPECT_EQ(TWerkMappen::Lees(doel), "blijft");
}

// Seven replies, none saved. An ok-false JSON reply gives its error, and a JSON content type,
// matched in any case and with parameters, is no file whether its body parses or not. An empty
// body is refused with or without a name or type, and an HTML 500 is no file. A 404 text body with
// an "error" member gives that text.
TEST_F(DownloadTest, RefusedRepliesWriteNothing) {
  struct Geval {
    TScriptAntwoord antwoord;
    std::string melding;
  };
  TScriptAntwoord html = TScriptAntwoord::Bestand("<html>fout</html>", "text/html", "attachment; filename=a.pdf");
  html.Status = 500;
  TScriptAntwoord json404 = TScriptAntwoord::Bestand(R"({"error":"Dossier niet gevonden."})", "text/plain", "");
  json404.Status = 404;
  const std::vector<Geval> gevallen = {
      {TScriptAntwoord::Json(R"({"ok":false,"error":"Geen recht."})"), "Geen recht."},
      {TScriptAntwoord::Bestand(R"({"ok":true})", "Application/JSON; charset=utf-8", ""),
       "De server gaf geen bestand terug."},
      {TScriptAntwoord::Bestand("niet-json", "APPLICATION/JSON", ""), "De server gaf geen bestand terug."},
      {TScriptAntwoord::Bestand("", "application/pdf", "attachment; filename=a.pdf"),
       "De server gaf een leeg bestand terug."},
      {TScriptAntwoord::Bestand("", "", ""), "De server gaf een leeg bestand terug."},
      {html, "De server gaf geen bestand terug."},
      {json404, "Dossier niet gevonden."},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.melding);
    dienst.Actie("x", g.antwoord);
    EXPECT_EQ(ApiMelding([&] { api.Download("x", "{}", map.Tekst()); }), g.melding);
  }
  EXPECT_TRUE(Inhoud().empty());
}

// The redirect's own body is saved and the server sees one request, so the redirect's target is
// never fetched.
TEST_F(DownloadTest, RedirectIsNotFollowed) {
  TScriptAntwoord verder = TScriptAntwoord::Doorverwijzing(dienst.Basis() + "/elders");
  verder.Body = "verplaatst";
  dienst.Actie("x", verder);
  EXPECT_EQ(TWerkMappen::Lees(api.Download("x", "{}", map.Tekst())), "verplaatst");
  EXPECT_EQ(dienst.Verzoeken().size(), 1u);
}

// Without a token Download stops before any request, and a URL of one space counts as none. A
// dropped connection gives a message starting "Downloaden mislukt: ". With the test CA set as the
// bundle, a server whose certificate names another host is refused with a message naming
// localhost. No case writes a file.
TEST_F(DownloadTest, SessionAndTransportFailures) {
  TZvApi zonderSessie;
  zonderSessie.SetServerUrl(dienst.ApiUrl());
  EXPECT_EQ(ApiMelding([&] { zonderSessie.Download("x", "{}", map.Tekst()); }), "Niet ingelogd.");
  EXPECT_TRUE(dienst.Verzoeken().empty());

  api.SetServerUrl(" ");
  EXPECT_EQ(ApiMelding([&] { api.Download("x", "{}", map.Tekst()); }), "Geen server-URL ingesteld.");

  TScriptAntwoord weg;
  weg.Verbreek = true;
  dienst.Actie("x", weg);
  api.SetServerUrl(dienst.ApiUrl());
  const std::string melding = ApiMelding([&] { api.Download("x", "{}", map.Tekst()); });
  EXPECT_TRUE(melding.starts_with("Downloaden mislukt: ")) << melding;

  zv::seam::ZetCaBundels(std::vector<std::string>{TTestCertificaten::Geef().CaBestand()});
  TTestDienst verkeerd(TTestDienst::TSoort::Https, &TTestCertificaten::Geef().AndereNaamCert());
  api.SetServerUrl(verkeerd.ApiUrl());
  EXPECT_EQ(ApiMelding([&] { api.Download("x", "{}", map.Tekst()); }),
            "Beveiligde verbinding geweigerd: het certificaat is niet geldig voor localhost.");
  zv::seam::ZetCaBundels(std::nullopt);
  EXPECT_TRUE(Inhoud().empty());
}

// The missing folder's system error text ends up in the parentheses of the Dutch save message.
TEST_F(DownloadTest, FileSystemErrorsBecomeADutchMessage) {
  dienst.Actie("x", TScriptAntwoord::Bestand("data", "text/csv", "attachment; filename=a.csv"));
  EXPECT_EQ(ApiMelding([&] { api.Download("x", "{}", map.Tekst() + "/bestaat-niet"); }),
            "Downloaden mislukt: a.csv kon niet worden opgeslagen (No such file or directory).");
}

}  // namespace
