// The workstation steps of the main window after login, against the real test service and
// real files in a temporary settings folder; and the wipe command.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <cstdlib>
#include <filesystem>

#include "hoofd_opzet.h"
#include "modaal_hulp.h"
#include "uBeheer.h"
#include "uWerkplek.h"

namespace {

// Expected log line when registration answers with status "wacht", which is the only status the
// tests show producing it.
const QString kWacht =
    "Werkplek geregistreerd; wacht op goedkeuring door de beheerder (Beheer, tabblad Werkplekken). "
    "Tot die tijd werkt u zonder werkplek-binding.";
const QString kActief = "Werkplek geregistreerd en actief: volgende aanmeldingen zijn aan deze werkplek gebonden.";
// Expected log line when werkplek.dat cannot be written; the client id then stays empty.
const QString kNietOpgeslagen = "Werkplek-secret kon niet veilig worden opgeslagen; registratie niet geactiveerd.";

// A request counts as signed only when the client-id header equals clientId, the signature header
// is exactly 64 characters, and the nonce and time headers are present.
bool Ondertekend(const TOpgenomenVerzoek& v, const std::string& clientId) {
  return v.Kop("X-Zv-Client-Id") == clientId && v.Kop("X-Zv-Sig").size() == 64 && v.HeeftKop("X-Zv-Nonce") &&
         v.HeeftKop("X-Zv-Tijd");
}

// All four signing headers must be absent, so a request that carries only some of them fails both
// this check and Ondertekend.
bool Onondertekend(const TOpgenomenVerzoek& v) {
  return !v.HeeftKop("X-Zv-Client-Id") && !v.HeeftKop("X-Zv-Sig") && !v.HeeftKop("X-Zv-Nonce") &&
         !v.HeeftKop("X-Zv-Tijd");
}

class TWerkplekOpzet : public THoofdOpzet {
 protected:
  // The workstation name is taken from HOSTNAME once COMPUTERNAME is unset, as the expected body
  // in the first test shows. The quotes and backslash in the name check that the registration body
  // escapes it as JSON.
  void SetUp() override {
    THoofdOpzet::SetUp();
    LoginAls("beheerder");
    ::unsetenv("COMPUTERNAME");
    ::setenv("HOSTNAME", "pc \"7\"\\b", 1);
  }

  // Log lines about the workstation: what this step wrote.
  QStringList WerkplekRegels() const {
    // Collects lines containing "erkplek", so both "Werkplek..." and "...werkplek-binding" match
    // whatever the case of the first letter.
    QStringList uit;
    for (const QString& t : LogTeksten()) {
      if (t.contains("erkplek")) uit << t;
    }
    return uit;
  }

  // A request sent after the login sequence, to see whether the session signs.
  TOpgenomenVerzoek VolgendVerzoek() {
    // An empty ping after login shows which headers the session now adds to an ordinary request.
    form_->FApi->Post("ping", "{}");
    return dienst_.Laatste();
  }

  // The registration file sits in the fixture's temporary settings folder, so each test starts
  // without one unless it writes one.
  std::filesystem::path WerkplekDat() const { return SettingsMap() / "werkplek.dat"; }
};

}  // namespace

using Werkplek = TWerkplekOpzet;

TEST_F(Werkplek, RegistratieDieWachtOndertekentVanafDan) {
  dienst_.Actie("werkplek_registreer",
                TScriptAntwoord::Json(R"({"ok":true,"client_id":"wp-7","secret":"s3cr3t","status":"wacht"})"));
  THoofdForm& form = Maak();
  form.Inloggen();

  // Exactly one registration goes out, and it is unsigned because no client id exists yet. A fresh
  // registration asks for no status.
  const auto registraties = VerzoekenVoor("werkplek_registreer");
  ASSERT_EQ(registraties.size(), 1u);
  // The raw string is the JSON body: the escaped host name followed by " (Linux)".
  EXPECT_EQ(registraties[0].Body, R"j({"naam":"pc \"7\"\\b (Linux)"})j");
  EXPECT_TRUE(Onondertekend(registraties[0]));
  EXPECT_TRUE(VerzoekenVoor("werkplek_status").empty());

  EXPECT_EQ(WerkplekRegels(), QStringList{kWacht});
  const QStringList log = LogTeksten();
  // The waiting line comes directly after the login line, so no other log line falls between them.
  EXPECT_EQ(log.indexOf("Ingelogd als jan (rol: beheerder)"), log.indexOf(kWacht) - 1);
  // The file holds the client id and the encoded secret, each on its own line with a trailing
  // newline.
  EXPECT_EQ(TWerkMappen::Lees(WerkplekDat()), "wp-7\n" + Codeer("s3cr3t") + "\n");
  EXPECT_EQ(form.FApi->ClientId(), "wp-7");
  EXPECT_TRUE(Ondertekend(VolgendVerzoek(), "wp-7"));
  // The log is hidden once the views are built, and holds the lines after logout.
  EXPECT_TRUE(form.FLog->isHidden());
  inloggen_ = false;
  form.UitloggenKlik();
  // After logout the log widget still holds the waiting line written during login.
  EXPECT_TRUE(form.FLog->toPlainText().contains(kWacht));
}

TEST_F(Werkplek, ElkeAndereStatusIsGeregistreerdEnActief) {
  // Only the exact lowercase "wacht" means waiting; each of these four variants must give the
  // active line.
  for (const char* status : {R"("status":"actief")", R"("status":"")", R"("status":"Wacht")", R"("status":null)"}) {
    SCOPED_TRACE(status);
    // Removing the file and the recorded requests makes each round register anew against a clean
    // request list.
    std::filesystem::remove(WerkplekDat());
    dienst_.WisVerzoeken();
    dienst_.Actie("werkplek_registreer", TScriptAntwoord::Json(std::string(R"({"ok":true,"client_id":"wp-8","secret":"x",)") +
                                                               status + "}"));
    THoofdForm& form = Maak();
    form.Inloggen();
    EXPECT_EQ(WerkplekRegels(), QStringList{kActief});
    EXPECT_EQ(form.FApi->ClientId(), "wp-8");
  }
}

// The first three cases fail at the transport or server and each give one line. The last four
// succeed but lack a usable string id or secret, and write no workstation line at all.
TEST_F(Werkplek, MislukteOfOnbruikbareRegistratie) {
  struct {
    const char* naam;
    TScriptAntwoord antwoord;
    QStringList regels;
  } const gevallen[] = {
      {"geweigerd", TScriptAntwoord::Json(R"({"ok":false,"error":"Registratie geweigerd."})", 403),
       {"Werkplek registreren mislukt: Registratie geweigerd."}},
      {"html", TScriptAntwoord::Bestand("<html>502</html>", "text/html", ""),
       {"Werkplek registreren mislukt: Onbekende fout van de server."}},
      {"verbroken", [] { TScriptAntwoord a; a.Verbreek = true; return a; }(),
       {"Werkplek registreren mislukt: Verbindingsfout: "}},
      {"zonder secret", TScriptAntwoord::Json(R"({"ok":true,"client_id":"wp-9","status":"wacht"})"), {}},
      {"zonder id", TScriptAntwoord::Json(R"({"ok":true,"secret":"x","status":"wacht"})"), {}},
      {"id is een object", TScriptAntwoord::Json(R"({"ok":true,"client_id":{"a":1},"secret":"x"})"), {}},
      {"secret is een lijst", TScriptAntwoord::Json(R"({"ok":true,"client_id":"wp-9","secret":[1]})"), {}},
  };
  // Each case gets its own service, whose default answer is ok and which has a login answer and
  // the case's registration answer.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TTestDienst dienst;
    dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "beheerder")));
    dienst.Actie("werkplek_registreer", g.antwoord);
    THoofdForm& form = Maak();
    // The login dialog is replaced by a lambda that logs in directly against this case's service
    // and reports IsIngelogd.
    form.FInloggenDialoog = [&dienst](TZvApi& api) {
      api.SetServerUrl(dienst.ApiUrl());
      api.Login("jan", "geheim", "");
      return api.IsIngelogd();
    };
    form.Inloggen();
    // A line ending in ": " fixes only the beginning (the transport's message follows).
    const QStringList regels = WerkplekRegels();
    // The count is asserted first so the loop below can index both lists; on failure the actual
    // lines are printed joined by "|".
    ASSERT_EQ(regels.size(), g.regels.size()) << regels.join("|").toStdString();
    for (qsizetype i = 0; i < regels.size(); ++i) {
      if (g.regels[i].endsWith(": ")) {
        EXPECT_TRUE(regels[i].startsWith(g.regels[i])) << regels[i].toStdString();
      } else {
        EXPECT_EQ(regels[i], g.regels[i]);
      }
    }
    // The login sequence went on: the window is fully logged in, unregistered and unsigned.
    EXPECT_TRUE(form.FIngelogd);
    EXPECT_NE(form.FBeheer, nullptr);
    // A failed registration leaves no client id, no file and no signing on later requests.
    EXPECT_EQ(form.FApi->ClientId(), "");
    EXPECT_FALSE(std::filesystem::exists(WerkplekDat()));
    form.FApi->Post("ping", "{}");
    EXPECT_TRUE(Onondertekend(dienst.Laatste()));
  }
}

TEST_F(Werkplek, OnschrijfbaarBestandActiveertNiets) {
  // A directory at the file's path makes writing werkplek.dat fail, even though the server reports
  // the workstation active.
  std::filesystem::create_directory(WerkplekDat());
  dienst_.Actie("werkplek_registreer",
                TScriptAntwoord::Json(R"({"ok":true,"client_id":"wp-7","secret":"s3cr3t","status":"actief"})"));
  THoofdForm& form = Maak();
  form.Inloggen();
  EXPECT_EQ(WerkplekRegels(), QStringList{kNietOpgeslagen});
  EXPECT_EQ(form.FApi->ClientId(), "");
  EXPECT_TRUE(Onondertekend(VolgendVerzoek()));
  EXPECT_TRUE(form.FIngelogd);
  EXPECT_NE(form.FBeheer, nullptr);
}

// With a stored registration only "wacht" and "actief" produce a line. An empty status,
// "ingetrokken", an object status and an error answer are all silent.
TEST_F(Werkplek, OpgeslagenRegistratieVraagtAlleenDeStatus) {
  struct {
    TScriptAntwoord antwoord;
    QStringList regels;
  } const gevallen[] = {
      {TScriptAntwoord::Json(R"({"ok":true,"status":"wacht"})"),
       {"Deze werkplek wacht nog op goedkeuring door de beheerder; tot die tijd werkt u zonder werkplek-binding."}},
      {TScriptAntwoord::Json(R"({"ok":true,"status":"actief"})"),
       {"Werkplek-binding actief: deze sessie is ondertekend door werkplek wp-1."}},
      {TScriptAntwoord::Json(R"({"ok":true,"status":""})"), {}},
      {TScriptAntwoord::Json(R"({"ok":true,"status":"ingetrokken"})"), {}},
      {TScriptAntwoord::Json(R"({"ok":true,"status":{"x":1}})"), {}},
      {TScriptAntwoord::Json(R"({"ok":false,"error":"Onbekende werkplek."})"), {}},
  };
  // Saved once before the loop; no round removes the file, so every round starts with wp-1.
  ASSERT_TRUE(BewaarWerkplek("wp-1", "geheim"));
  for (const auto& g : gevallen) {
    TTestDienst dienst;
    dienst.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "beheerder")));
    dienst.Actie("werkplek_status", g.antwoord);
    THoofdForm& form = Maak();
    // The stored client id is loaded when the window is built, before any login.
    EXPECT_EQ(form.FApi->ClientId(), "wp-1");
    form.FInloggenDialoog = [&dienst](TZvApi& api) {
      api.SetServerUrl(dienst.ApiUrl());
      api.Login("jan", "geheim", "");
      return api.IsIngelogd();
    };
    form.Inloggen();
    EXPECT_EQ(WerkplekRegels(), g.regels);
    bool statusGevraagd = false;
    // Every request except the version file is signed with wp-1, none registers again, and the
    // status request sends the client id as its body.
    for (const auto& v : dienst.Verzoeken()) {
      if (v.Pad == "/downloads/versie.txt") continue;  // the version file goes without signature
      EXPECT_TRUE(Ondertekend(v, "wp-1")) << v.Param("action");
      EXPECT_NE(v.Param("action"), "werkplek_registreer");
      if (v.Param("action") == "werkplek_status") {
        statusGevraagd = true;
        EXPECT_EQ(v.Body, R"({"client_id":"wp-1"})");
      }
    }
    EXPECT_TRUE(statusGevraagd);
    EXPECT_EQ(form.FApi->ClientId(), "wp-1");
  }
}

TEST_F(Werkplek, WissenMetJaEnNee) {
  ASSERT_TRUE(BewaarWerkplek("wp-1", "geheim"));
  THoofdForm& form = Maak();
  QAction* wissen = nullptr;
  // The wipe action is found by its menu text in the fourth tab menu; the test fails if the text
  // changes.
  for (QAction* a : form.FTabMenus[3]->actions()) {
    if (a->text() == "&Werkplekregistratie wissen...") wissen = a;
  }
  ASSERT_NE(wissen, nullptr);

  QString titel;
  // The handler runs on the next modal dialog. Escape declines, so file, client id and log must
  // stay unchanged.
  zv::test::BijModaal([&](QWidget* w) {
    titel = w->windowTitle();
    zv::test::DrukToets(w, Qt::Key_Escape);
  });
  wissen->trigger();
  EXPECT_TRUE(std::filesystem::exists(WerkplekDat()));
  EXPECT_EQ(form.FApi->ClientId(), "wp-1");
  EXPECT_TRUE(WerkplekRegels().isEmpty());

  QStringList teksten;
  // The second dialog's label texts are collected before Return confirms the wipe.
  zv::test::BijModaal([&](QWidget* w) {
    for (QLabel* l : w->findChildren<QLabel*>()) teksten << l->text();
    zv::test::DrukToets(w, Qt::Key_Return);
  });
  wissen->trigger();
  EXPECT_TRUE(teksten.contains("Werkplekregistratie wissen"));
  EXPECT_TRUE(teksten.contains(
      "De lokale werkplekregistratie wissen? Bij de volgende aanmelding wordt deze computer opnieuw aangemeld en "
      "moet de beheerder hem opnieuw goedkeuren."));
  EXPECT_FALSE(std::filesystem::exists(WerkplekDat()));
  EXPECT_EQ(form.FApi->ClientId(), "");
  EXPECT_EQ(LogTeksten().last(), "Lokale werkplek-registratie gewist.");
  EXPECT_EQ(form.FStatusLabel->text(), "Werkplek-registratie gewist.");
  // Wiping is local only and sends no request to the service.
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  // The next login registers the computer anew.
  dienst_.Actie("werkplek_registreer",
                TScriptAntwoord::Json(R"({"ok":true,"client_id":"wp-2","secret":"nieuw","status":"wacht"})"));
  // With the file gone, the next login registers again and takes the new client id.
  form.Inloggen();
  EXPECT_EQ(VerzoekenVoor("werkplek_registreer").size(), 1u);
  EXPECT_EQ(form.FApi->ClientId(), "wp-2");
}

TEST_F(Werkplek, WissenTerwijlIngelogdMaaktDeSessieOnondertekend) {
  ASSERT_TRUE(BewaarWerkplek("wp-1", "geheim"));
  THoofdForm& form = Maak();
  form.Inloggen();
  EXPECT_TRUE(Ondertekend(VolgendVerzoek(), "wp-1"));
  // Return confirms the wipe dialog that WerkplekWissenKlik opens.
  zv::test::BijModaal([](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Return); });
  form.WerkplekWissenKlik();
  // Wiping keeps the session: later requests lose the signing headers but still carry the login
  // token.
  EXPECT_TRUE(form.FIngelogd);
  EXPECT_TRUE(Onondertekend(VolgendVerzoek()));
  EXPECT_EQ(VolgendVerzoek().Kop("X-Auth-Token"), "tok-1");
}
