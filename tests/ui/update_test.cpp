// The update check: version parts and comparison, the version-file request against the real
// test service (plain HTTP on loopback and HTTPS through the TLS guard), the filling of the
// catalogue's version line, and the dialog.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "modaal_hulp.h"
#include "testdienst.h"
#include "uSjabloon.h"
#include "uTeksten.h"
#include "uTls.h"
#include "uUpdate.h"

namespace {

TScriptAntwoord Tekst200(const std::string& body) {
  return TScriptAntwoord::Bestand(body, "text/plain", "");
}

// Same plain-text file reply as Tekst200, with its status overridden so status handling can be
// tested with a valid body.
TScriptAntwoord MetStatus(const std::string& body, int status) {
  TScriptAntwoord a = TScriptAntwoord::Bestand(body, "text/plain", "");
  a.Status = status;
  return a;
}

// Records the addresses that the client hands to the desktop's browser.
class TLinkVanger : public QObject {
  Q_OBJECT
 public:
  // Registering for both schemes sends every QDesktopServices::openUrl call to Open instead of a
  // browser. Qt calls the handler method by name through the meta-object system, which is why Open
  // is Q_INVOKABLE and the class needs moc.
  TLinkVanger() {
    QDesktopServices::setUrlHandler("https", this, "Open");
    QDesktopServices::setUrlHandler("http", this, "Open");
  }
  // The handlers are removed again, so later code does not call into a destroyed object.
  ~TLinkVanger() override {
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
  }
  Q_INVOKABLE void Open(const QUrl& url) { geopend.push_back(url.toString().toStdString()); }
  std::vector<std::string> geopend;
};

// The dialog's text lines are its word-wrapped labels that are direct children. They are sorted by
// y, so index 0 is the top line.
std::vector<QLabel*> Regels(const QWidget& venster) {
  std::vector<QLabel*> uit;
  for (QLabel* l : venster.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (l->wordWrap()) uit.push_back(l);
  }
  std::sort(uit.begin(), uit.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
  return uit;
}

}  // namespace

// Parts are split on dots and indexed from 0, and a part that does not exist reads as 0. Spaces
// around a part are allowed, and a sign is read ("-1.2" gives -1, "+3.1" gives 3). A part that is
// not a plain integer, or that overflows an int, reads as 0, as does a negative index. Empty parts
// still count as positions, so "..7" has 7 at index 2.
TEST(Update, VersieDeel) {
  struct {
    const char* versie;
    int index;
    int verwacht;
  } const gevallen[] = {
      {"2.4", 0, 2},       {"2.4", 1, 4},         {"2.10", 1, 10},    {"3", 0, 3},
      {"3", 1, 0},         {"2.4.9", 2, 9},       {"2.4", 2, 0},      {" 2 . 5 \n", 1, 5},
      {"2.5-beta", 1, 0},  {"v2.5", 0, 0},        {"2.", 1, 0},       {"", 0, 0},
      {"-1.2", 0, -1},     {"+3.1", 0, 3},        {"99999999999.1", 0, 0}, {"2 5.1", 0, 0},
      {"2,5", 0, 0},       {"2.4", -1, 0},        {"..7", 2, 7},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(VersieDeel(g.versie, g.index), g.verwacht) << '"' << g.versie << "\" index " << g.index;
  }
}

// Only a strictly newer version counts. Parts compare as numbers, so 2.10 beats 2.4 and 3.0 beats
// 2.99. "2.4.9" is not newer than "2.4", so a third part never makes a version newer. "2.5-beta"
// reads its minor part as 0 and so loses to 2.4.
TEST(Update, IsNieuwer) {
  struct {
    const char* a;
    const char* b;
    bool verwacht;
  } const gevallen[] = {
      {"2.5", "2.4", true},    {"2.10", "2.4", true},   {"3", "2.4", true},     {"2.4.9", "2.4", false},
      {"2.4", "2.4", false},   {"1.9", "2.4", false},   {"2.5-beta", "2.4", false}, {"2.4", "2.5", false},
      {"-3.9", "2.4", false},  {"3.0", "2.99", true},
  };
  for (const auto& g : gevallen) EXPECT_EQ(IsNieuwer(g.a, g.b), g.verwacht) << g.a << " vs " << g.b;
}

// The trailing backend/api.php is matched without regard to case and cut off, together with any
// query. The rest keeps its case. An address without that backend segment, an empty one or a
// relative one gives an empty base.
TEST(Update, BasisUrl) {
  struct {
    const char* url;
    const char* basis;
  } const gevallen[] = {
      {"https://zv.example/backend/api.php", "https://zv.example/"},
      {"https://ZV.example/App/Backend/API.php", "https://ZV.example/App/"},
      {"https://zv.example/pre/backend/api.php?x=1", "https://zv.example/pre/"},
      {"https://zv.example/api.php", ""},
      {"", ""},
      {"backend/api.php", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(BasisUrl(g.url), g.basis) << g.url;
}

// The body is trimmed and accepted only as a bare version of at most twelve characters
// ("12345678.9.1" passes, the thirteen-character "2.5.1.2.3.4.5" does not) with a major part above
// 0. It also needs status exactly 200, so 203 fails, and a size below the 5 MB case. Every other
// case, a dropped connection included, gives an empty string.
TEST(Update, HaalLaatsteVersieLeestAlleenEenGeldigVersiebestand) {
  struct {
    const char* naam;
    TScriptAntwoord antwoord;
    const char* verwacht;
  } const gevallen[] = {
      {"gewoon", Tekst200("2.5"), "2.5"},
      {"witruimte eromheen", Tekst200(" \r\n2.10 \n\t"), "2.10"},
      {"alleen major", Tekst200("3"), "3"},
      {"twaalf tekens", Tekst200("  12345678.9.1\n"), "12345678.9.1"},
      {"dertien tekens", Tekst200("2.5.1.2.3.4.5"), ""},
      {"html-foutpagina", Tekst200("<html>2.5</html>"), ""},
      {"tekst", Tekst200("versie 2.5"), ""},
      {"major nul", Tekst200("0.9"), ""},
      {"leeg", Tekst200(""), ""},
      {"status 404", MetStatus("2.5", 404), ""},
      {"status 500", MetStatus("2.5", 500), ""},
      {"status 203", MetStatus("2.5", 203), ""},
      {"vijf MB", Tekst200(std::string(5 * 1024 * 1024, '9')), ""},
      {"verbinding verbroken", [] { TScriptAntwoord a; a.Verbreek = true; return a; }(), ""},
  };
  for (const auto& g : gevallen) {
    TTestDienst dienst;
    dienst.Pad("/downloads/versie.txt", g.antwoord);
    EXPECT_EQ(HaalLaatsteVersie(dienst.ApiUrl()), g.verwacht) << g.naam;
    // Each case must cause exactly one request, so a failed fetch is never retried.
    ASSERT_EQ(dienst.Verzoeken().size(), 1u) << g.naam;
  }
}

TEST(Update, VersieverzoekIsEenKaleGetZonderDoorverwijzing) {
  TTestDienst dienst;
  dienst.Pad("/App/downloads/versie.txt", TScriptAntwoord::Doorverwijzing("/elders/versie.txt"));
  dienst.Pad("/elders/versie.txt", Tekst200("9.9"));
  // The redirect is not followed: the result is empty and only the first path was requested. That
  // path keeps the "/App" part of the base with its case.
  EXPECT_EQ(HaalLaatsteVersie(dienst.Basis() + "/App/Backend/API.php"), "");
  const auto verzoeken = dienst.Verzoeken();
  ASSERT_EQ(verzoeken.size(), 1u);
  const TOpgenomenVerzoek& v = verzoeken[0];
  EXPECT_EQ(v.Methode, "GET");
  EXPECT_EQ(v.Pad, "/App/downloads/versie.txt");
  EXPECT_EQ(v.Query, "");
  EXPECT_EQ(v.Body, "");
  for (const std::string& kop : v.KopNamen()) {
    // rfind with position 0 tests for the prefix, so any header whose name starts with "X-" fails.
    EXPECT_NE(kop.rfind("X-", 0), 0u) << "onverwachte kop " << kop;
  }
}

TEST(Update, ZonderMarkeringGaatErGeenVerzoekUit) {
  TTestDienst dienst;
  dienst.Standaard(Tekst200("2.5"));
  // Without the backend/api.php marker there is no base, and the server must see no request at
  // all.
  EXPECT_EQ(HaalLaatsteVersie(dienst.Basis() + "/api.php"), "");
  EXPECT_TRUE(dienst.Verzoeken().empty());
}

TEST(Update, StilleServerGeeftNaDeTijdslimietNiets) {
  // The read time-out is cut to 150 ms against a server that waits 800 ms. Only EXPECT is used, so
  // the reset to 0 at the end always runs.
  zv::seam::ZetUpdateTijdslimiet(150);
  TTestDienst dienst;
  TScriptAntwoord traag = Tekst200("2.5");
  traag.Pauze = std::chrono::milliseconds(800);
  dienst.Pad("/downloads/versie.txt", traag);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(HaalLaatsteVersie(dienst.ApiUrl()), "");
  // The read time-out, not the server's reply, ended the request.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(700));
  zv::seam::ZetUpdateTijdslimiet(0);
}

TEST(Update, HttpsGaatDoorDeTlsWachter) {
  // The test CA is installed for the TLS check; each server lives in its own scope, so it stops
  // before the next one starts.
  zv::seam::ZetCaBundels(std::vector<std::string>{TTestCertificaten::Geef().CaBestand()});
  {
    TTestDienst goed(TTestDienst::TSoort::Https);
    goed.Pad("/downloads/versie.txt", Tekst200("2.5"));
    EXPECT_EQ(HaalLaatsteVersie(goed.ApiUrl()), "2.5");
  }
  {
    // A certificate for another host name and a self-signed certificate must both be refused,
    // which yields an empty result instead of the served "2.5".
    TTestDienst andereNaam(TTestDienst::TSoort::Https, &TTestCertificaten::Geef().AndereNaamCert());
    andereNaam.Pad("/downloads/versie.txt", Tekst200("2.5"));
    EXPECT_EQ(HaalLaatsteVersie(andereNaam.ApiUrl()), "");
  }
  {
    TTestDienst zelf(TTestDienst::TSoort::Https, &TTestCertificaten::Geef().ZelfGetekend());
    zelf.Pad("/downloads/versie.txt", Tekst200("2.5"));
    EXPECT_EQ(HaalLaatsteVersie(zelf.ApiUrl()), "");
  }
  zv::seam::ZetCaBundels(std::nullopt);
}

TEST(Sjabloon, VultTweeKeerProcentSVanLinksNaarRechtsInEenGang) {
  // The fallback text is filled with the same two values whenever a template is refused.
  const std::string standaard = "S %s / %s";
  struct {
    const char* sjabloon;
    std::vector<std::string> waarden;
    const char* verwacht;
  } const gevallen[] = {
      {"A %s B %s", {"1", "2"}, "A 1 B 2"},
      {"%s%s", {"x", "y"}, "xy"},
      {"A %s B %s", {"%s", "%d"}, "A %s B %d"},
      {"A %s", {"1", "2"}, "S 1 / 2"},
      {"%s %s %s", {"1", "2"}, "S 1 / 2"},
      {"A %d B %s", {"1", "2"}, "S 1 / 2"},
      {"100%% %s %s", {"1", "2"}, "S 1 / 2"},
      {"%s %s %", {"1", "2"}, "S 1 / 2"},
      {"%S %s", {"1", "2"}, "S 1 / 2"},
      {"%1$s %2$s", {"1", "2"}, "S 1 / 2"},
      {"", {"1", "2"}, "S 1 / 2"},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(zv::detail::VulSjabloon(g.sjabloon, g.waarden, standaard), g.verwacht) << g.sjabloon;
  }
}

TEST(Sjabloon, VersieregelUitDeCatalogusOfDeIngebouwdeTekst) {
  // An empty catalogue makes VersieRegel use the built-in text, with the running version (2.4
  // here) first.
  VrijTeksten();
  EXPECT_EQ(zv::detail::VersieRegel("2.5"), "U gebruikt versie 2.4; de nieuwste versie is 2.5.");
  zv::detail::VulTeksten({{"update_versies", "Nu %s, straks %s.", ""}});
  EXPECT_EQ(zv::detail::VersieRegel("2.5"), "Nu 2.4, straks 2.5.");
  zv::detail::VulTeksten({{"update_versies", "Nu %s, straks %n.", ""}});
  EXPECT_EQ(zv::detail::VersieRegel("2.5"), "U gebruikt versie 2.4; de nieuwste versie is 2.5.");
  zv::detail::VulTeksten({{"update_versies", "Versie %s", ""}});
  // "Versie %s" has one placeholder and falls back. The new version "2.%s" then appears literally,
  // which shows values are not fed through the template again.
  EXPECT_EQ(zv::detail::VersieRegel("2.%s"), "U gebruikt versie 2.4; de nieuwste versie is 2.%s.");
  VrijTeksten();
}

TEST(UpdateForm, DrieRegelsEnTweeKnoppen) {
  VrijTeksten();
  TUpdateForm form(nullptr, "2.5", "https://zv.example/#download");
  EXPECT_EQ(form.windowTitle(), "Nieuwe versie beschikbaar");
  const auto regels = Regels(form);
  ASSERT_EQ(regels.size(), 3u);
  EXPECT_EQ(regels[0]->text(), "Er is een nieuwe versie van de desktopclient beschikbaar.");
  EXPECT_TRUE(regels[0]->font().bold());
  EXPECT_EQ(regels[1]->text(), "U gebruikt versie 2.4; de nieuwste versie is 2.5.");
  EXPECT_FALSE(regels[1]->font().bold());
  EXPECT_EQ(regels[2]->text(),
            "De installer verwijdert de oude versie automatisch; uw instellingen blijven behouden.");
  // The text starts at y 130 with 8 pixels between lines. The buttons sit 8 pixels below the point
  // 8 under the last line, and the height adds 28 for the buttons plus 12 below them: y + 8 + 28 +
  // 12 = y + 48.
  EXPECT_EQ(regels[0]->y(), 130);
  EXPECT_EQ(regels[1]->y(), regels[0]->y() + regels[0]->height() + 8);
  auto* download = form.findChild<QPushButton*>("download");
  auto* later = form.findChild<QPushButton*>("later");
  ASSERT_TRUE(download && later);
  EXPECT_EQ(download->text(), "Nieuwe versie downloaden");
  EXPECT_EQ(later->text(), "Later");
  // As the default button, download is the one that Enter triggers.
  EXPECT_TRUE(download->isDefault());
  const int y = regels[2]->y() + regels[2]->height() + 8;
  EXPECT_EQ(download->geometry(), QRect(24, y + 8, 200, 28));
  EXPECT_EQ(later->geometry(), QRect(316, y + 8, 100, 28));
  EXPECT_EQ(form.height(), y + 48);
  EXPECT_EQ(form.width(), 440);
}

TEST(UpdateForm, StaatMiddenOpHetSchermOokBovenEenVensterElders) {
  // The owner sits in the top-left corner; the dialog still opens in the middle of the screen.
  QWidget eigenaar;
  eigenaar.setGeometry(0, 0, 320, 240);
  eigenaar.show();
  TUpdateForm form(&eigenaar, "2.5", "https://zv.example/#download");
  QPoint midden;
  // The callback runs on the dialog while exec is running, records its frame centre and closes it,
  // so exec returns.
  zv::test::BijModaal([&](QWidget* w) {
    midden = w->frameGeometry().center();
    static_cast<QDialog*>(w)->reject();
  });
  form.exec();
  const QPoint scherm = form.screen()->availableGeometry().center();
  // Within the few pixels of a window frame that is not known before the window is shown.
  EXPECT_LE((midden - scherm).manhattanLength(), 8) << midden.x() << "," << midden.y();
}

TEST(UpdateForm, RegelsTonenCatalogusTekstLetterlijk) {
  zv::detail::VulTeksten({{"update_melding", "Geen <i>toegang</i>", ""}, {"update_installer", "<b>vet</b> &amp;", ""}});
  TUpdateForm form(nullptr, "2.5", "https://zv.example/#download");
  const auto regels = Regels(form);
  ASSERT_EQ(regels.size(), 3u);
  EXPECT_EQ(regels[0]->text(), "Geen <i>toegang</i>");
  EXPECT_EQ(regels[2]->text(), "<b>vet</b> &amp;");
  // The labels must show markup from the catalogue literally, so each one is set to Qt::PlainText.
  for (QLabel* regel : regels) EXPECT_EQ(regel->textFormat(), Qt::PlainText) << regel->text().toStdString();
  VrijTeksten();
}

TEST(UpdateForm, DownloadOpentDeDownloadpaginaEnSluit) {
  TLinkVanger vanger;
  TUpdateForm form(nullptr, "2.5", "https://zv.example/app/#download");
  // Clicking download opens the page address exactly once through the desktop handler and accepts
  // the dialog.
  zv::test::BijModaal([](QWidget* w) { w->findChild<QPushButton*>("download")->click(); });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(vanger.geopend, (std::vector<std::string>{"https://zv.example/app/#download"}));
}

TEST(UpdateForm, LaterEnEscapeOpenenNiets) {
  TLinkVanger vanger;
  {
    TUpdateForm form(nullptr, "2.5", "https://zv.example/#download");
    zv::test::BijModaal([](QWidget* w) { w->findChild<QPushButton*>("later")->click(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
  }
  {
    TUpdateForm form(nullptr, "2.5", "https://zv.example/#download");
    zv::test::BijModaal([](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
  }
  // Neither Later nor Escape may open an address; both reject the dialog.
  EXPECT_TRUE(vanger.geopend.empty());
}

TEST(UpdateForm, ControleerUpdateToontDeDialoogAlleenVoorEenNieuwereVersie) {
  TLinkVanger vanger;
  TTestDienst dienst;
  dienst.Pad("/downloads/versie.txt", Tekst200("2.5\n"));
  zv::test::BijModaal([&](QWidget* w) {
    auto* form = qobject_cast<TUpdateForm*>(w);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>("download")->click();
  });
  // The server reports 2.5, newer than the running 2.4. The dialog opens, the callback clicks
  // download, and the page opened is the service base followed by "/#download".
  ControleerUpdate(nullptr, dienst.ApiUrl());
  EXPECT_EQ(vanger.geopend, (std::vector<std::string>{dienst.Basis() + "/#download"}));

  // An equal version, a third part, an older version and a malformed version must all open no
  // dialog.
  for (const char* versie : {"2.4", "2.4.9", "1.9", "x"}) {
    TTestDienst oud;
    oud.Pad("/downloads/versie.txt", Tekst200(versie));
    int dialogen = 0;
    // A 0 ms timer fires on every turn of any event loop. A dialog opened with exec would be
    // rejected and counted, so it cannot hang the test. The processEvents call afterwards lets the
    // timer run once more, which catches a dialog left open after ControleerUpdate returns.
    QTimer wacht;
    QObject::connect(&wacht, &QTimer::timeout, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        ++dialogen;
        qobject_cast<QDialog*>(w)->reject();
      }
    });
    wacht.start(0);
    ControleerUpdate(nullptr, oud.ApiUrl());
    QApplication::processEvents();
    EXPECT_EQ(dialogen, 0) << versie;
  }
}

#include "update_test.moc"
