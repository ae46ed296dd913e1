// The login dialog on real widgets, against the scripted test service, with the settings
// file and the device-token files in temporary folders.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qt/klik.h"
#include "dichte_poort.h"
#include "modaal_hulp.h"
#include "testdienst.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uInstellingen.h"
#include "uKleur.h"
#include "uLogin.h"
#include "uWerkplek.h"
#include "werkmappen.h"

namespace {

const QString kHttpsWeigering = QStringLiteral(
    "De server-URL moet met https:// beginnen. Over http gaan uw wachtwoord en gegevens onversleuteld over het "
    "netwerk.");

// Builds a scripted "klaar" answer with token tok-1 and user jan. extra is spliced in before the
// closing brace, so it must start with a comma: Klaar(R"(,"ui_thema":"donker")") ends in
// ..."rol":"klant","ui_thema":"donker"}. With the default empty extra there is no ui_thema at all,
// which KlaarCompletesTheLogin relies on to see the theme emptied.
std::string Klaar(const std::string& extra = "") {
  return R"({"ok":true,"stap":"klaar","token":"tok-1","username":"jan","rol":"klant")" + extra + "}";
}
// Answer that moves the form to the code panel. Its challenge ch-1 is what every later login_mfa
// body in these tests must carry back.
const std::string kMfa = R"({"ok":true,"stap":"mfa","challenge":"ch-1"})";

// A key as a keyboard delivers it: press and release, through the application's notify.
void Toets(QWidget* doel, int toets, const QString& tekst = QString()) {
  // sendEvent delivers synchronously, so the form has handled both events before Toets returns.
  // The text is what a line edit would insert: digits pass their character, and Return, Enter and
  // Backspace pass none.
  QKeyEvent in(QEvent::KeyPress, toets, Qt::NoModifier, tekst);
  QApplication::sendEvent(doel, &in);
  QKeyEvent uit(QEvent::KeyRelease, toets, Qt::NoModifier, tekst);
  QApplication::sendEvent(doel, &uit);
}

// A press and release of one mouse button in the middle of w.
void KlikMet(QWidget* w, Qt::MouseButton knop) {
  // The press point is in w's own coordinates, and the global point is derived from the same spot
  // so both positions agree.
  const QPointF plek = QRectF(w->rect()).center();
  QMouseEvent in(QEvent::MouseButtonPress, plek, w->mapToGlobal(plek), knop, knop, Qt::NoModifier);
  QApplication::sendEvent(w, &in);
  // On release the held-buttons state is NoButton because the button has just gone up. The press
  // reports knop both as the button and as held.
  QMouseEvent uit(QEvent::MouseButtonRelease, plek, w->mapToGlobal(plek), knop, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &uit);
}

// Section/key names of every value line in the settings file.
std::set<std::string> Sleutels(const std::filesystem::path& ini) {
  // Keys are gathered as "section/key". A line before any header gets an empty section, for
  // example "/key".
  std::set<std::string> sleutels;
  std::string sectie;
  std::istringstream in(TWerkMappen::Lees(ini));
  for (std::string regel; std::getline(in, regel);) {
    // Drops a trailing CR so CRLF files parse too. Without this, "[server]\r" would fail the
    // header test and "url=...\r" would still count, but under the wrong section.
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    // size() > 1 keeps a lone "[" from being read as a header. "[]" gives an empty section name.
    if (regel.size() > 1 && regel.front() == '[' && regel.back() == ']') {
      sectie = regel.substr(1, regel.size() - 2);
    } else if (const auto is = regel.find('='); is != std::string::npos) {
      sleutels.insert(sectie + "/" + regel.substr(0, is));
    }
  }
  // Being a set, a key written twice in the file appears once, and comparisons ignore file order.
  return sleutels;
}

// True when some file of the folder holds the text in clear.
bool ErgensOpgeslagen(const std::filesystem::path& map, const std::string& tekst) {
  // Walks subfolders as well and reads only regular files. The match is a plain substring, so a
  // value stored encoded, as with Codeer, does not count as found.
  for (const auto& item : std::filesystem::recursive_directory_iterator(map))
    if (item.is_regular_file() && TWerkMappen::Lees(item.path()).find(tekst) != std::string::npos) return true;
  return false;
}

// Each test gets its own temporary folders (mappen_), a scripted service (dienst_), a session
// (api_), and the messages that the ZetFoutMelder handler received (meldingen_).
class LoginTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the folders exist before the service and the
  // session are constructed.
  LoginTest() : mappen_("ZalventoClient") {}

  void SetUp() override {
    // Messages are collected instead of shown, so tests can compare them. TearDown resets the
    // handler to nullptr so the lambda holding this does not outlive the fixture.
    zv::seam::ZetFoutMelder([this](const QString& melding) { meldingen_ << melding; });
    // Every test starts with the settings pointing at the scripted service. Logins reach dienst_
    // unless a test overwrites the url.
    SchrijfInstelling("server", "url", dienst_.ApiUrl());
  }
  void TearDown() override { zv::seam::ZetFoutMelder(nullptr); }

  // The form on screen, its user name and password filled in.
  std::unique_ptr<TLoginForm> Form(const QString& gebruiker = "jan", const QString& wachtwoord = "geheim") {
    // The form is given api_ so a successful login shows up in the fixture's session. It is shown
    // so that isVisible and focus checks are meaningful.
    auto form = std::make_unique<TLoginForm>(api_);
    form->show();
    // Filled after construction, so these values replace any user name the form prefilled from the
    // settings file.
    Invoer(*form, "FGebruikerInvoer")->setText(gebruiker);
    Invoer(*form, "FWachtwoordInvoer")->setText(wachtwoord);
    return form;
  }

  // A missing child is recorded as a non-fatal test failure that names it, and nullptr is still
  // returned to the caller.
  static QLineEdit* Invoer(QWidget& form, const char* naam) {
    auto* invoer = form.findChild<QLineEdit*>(naam);
    EXPECT_NE(invoer, nullptr) << naam;
    return invoer;
  }
  static QLabel* Label(QWidget& form, const char* naam) {
    auto* label = form.findChild<QLabel*>(naam);
    EXPECT_NE(label, nullptr) << naam;
    return label;
  }
  static QWidget* Paneel(QWidget& form, const char* naam) {
    auto* paneel = form.findChild<QWidget*>(naam);
    EXPECT_NE(paneel, nullptr) << naam;
    return paneel;
  }
  static QLineEdit* Cijfer(QWidget& form, int i) {
    // Digit field i is named FCijfers0 to FCijfers5. The temporary QByteArray from toUtf8 lives
    // until the end of the full expression, which covers the findChild call.
    return Invoer(form, QStringLiteral("FCijfers%1").arg(i).toUtf8().constData());
  }
  // Searches only inside the named panel and returns the first button whose text matches exactly.
  // If none matches, a failure is recorded and nullptr is returned.
  static QPushButton* Knop(QWidget& form, const char* paneel, const QString& tekst) {
    for (auto* knop : Paneel(form, paneel)->findChildren<QPushButton*>())
      if (knop->text() == tekst) return knop;
    ADD_FAILURE() << "no button " << tekst.toStdString();
    return nullptr;
  }
  // Concatenates the names of all visible panels. "" therefore means none is visible, as after the
  // dialog closes, and a result equal to one name means exactly that panel is visible.
  static std::string ZichtbaarPaneel(QWidget& form) {
    std::string zichtbaar;
    for (const char* naam : {"FInlogPaneel", "FInstellingenPaneel", "FMfaPaneel", "FVergetenPaneel"})
      if (Paneel(form, naam)->isVisible()) zichtbaar += naam;
    return zichtbaar;
  }
  // Empty fields add nothing, so positions are lost. Fields 0 and 1 holding "3" and "8" plus field
  // 5 holding "5" read as "385".
  static std::string Code(QWidget& form) {
    std::string code;
    for (int i = 0; i < 6; ++i) code += Cijfer(form, i)->text().toStdString();
    return code;
  }
  static void TypCode(QWidget& form, const std::string& cijfers) {
    // Each digit goes to whichever widget has focus at that moment, so the form's own focus moves
    // decide where the next digit lands. Qt::Key_0 + (c - '0') gives the key code, so '7' becomes
    // Qt::Key_7. Only digits are meant to be passed.
    for (char c : cijfers) Toets(form.focusWidget(), Qt::Key_0 + (c - '0'), QString(QChar(c)));
  }

  // Recorded requests whose action parameter equals actie, in the order the service received them.
  std::vector<TOpgenomenVerzoek> Verzoeken(const std::string& actie) const {
    std::vector<TOpgenomenVerzoek> gevonden;
    for (const auto& v : dienst_.Verzoeken())
      if (v.Param("action") == actie) gevonden.push_back(v);
    return gevonden;
  }
  // "<geen>" is the fallback, so an absent gebruiker key can be told apart from an empty one.
  std::string Gebruiker() const { return LeesInstelling("server", "gebruiker", "<geen>"); }

  TWerkMappen mappen_;
  TTestDienst dienst_;
  TZvApi api_;
  QStringList meldingen_;
};

TEST_F(LoginTest, LayoutColoursAndMasking) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Zalvento - inloggen");
  // Equal minimum and maximum sizes mean the dialog cannot be resized.
  EXPECT_EQ(form->size(), QSize(440, 330));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  // All four panels occupy the same rectangle, so switching panels swaps one for another in place.
  for (const char* naam : {"FInlogPaneel", "FInstellingenPaneel", "FMfaPaneel", "FVergetenPaneel"})
    EXPECT_EQ(Paneel(*form, naam)->geometry(), QRect(0, 112, 440, 218)) << naam;
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_EQ(Invoer(*form, "FGebruikerInvoer")->geometry(), QRect(24, 38, 392, 24));
  EXPECT_EQ(Invoer(*form, "FWachtwoordInvoer")->geometry(), QRect(24, 92, 392, 24));
  EXPECT_EQ(Label(*form, "FInlogFout")->geometry(), QRect(24, 126, 392, 28));
  EXPECT_EQ(Knop(*form, "FInlogPaneel", "Inloggen")->geometry(), QRect(24, 160, 130, 30));
  EXPECT_EQ(Knop(*form, "FInlogPaneel", "Instellingen")->geometry(), QRect(300, 160, 116, 30));
  EXPECT_EQ(Label(*form, "FLinkLabel")->geometry(), QRect(24, 196, 392, 16));
  for (int i = 0; i < 6; ++i) {
    // Field i sits at x = 80 + 48·i. Field 5 starts at 320, and width 40 leaves an 8-pixel gap
    // between fields.
    EXPECT_EQ(Cijfer(*form, i)->geometry(), QRect(80 + 48 * i, 56, 40, 46));
    EXPECT_EQ(Cijfer(*form, i)->maxLength(), 1);
    EXPECT_EQ(Cijfer(*form, i)->font().pointSize(), 18);
  }
  EXPECT_EQ(Invoer(*form, "FGebruikerInvoer")->font().pointSize(), 10);

  for (const char* naam : {"FInlogFout", "FMfaFout"})
    EXPECT_EQ(Label(*form, naam)->palette().color(QPalette::WindowText), Kleur(0x0000FF)) << naam;
  QLabel* link = Label(*form, "FLinkLabel");
  EXPECT_EQ(link->text(), "Wachtwoord wijzigen?");
  EXPECT_EQ(link->palette().color(QPalette::WindowText), Kleur(0xB56F1A));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

  for (const char* naam : {"FWachtwoordInvoer", "FSecretInvoer"}) {
    QLineEdit* invoer = Invoer(*form, naam);
    EXPECT_EQ(invoer->echoMode(), QLineEdit::Password) << naam;
    EXPECT_EQ(invoer->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, invoer), '*') << naam;
  }
  // No button may be default or autoDefault. Otherwise Enter in a line edit could press a button
  // instead of being handled by that field.
  for (auto* knop : form->findChildren<QPushButton*>()) {
    EXPECT_FALSE(knop->isDefault()) << knop->text().toStdString();
    EXPECT_FALSE(knop->autoDefault()) << knop->text().toStdString();
  }
}

TEST_F(LoginTest, FocusFollowsThePrefilledUserName) {
  struct TGeval {
    const char* opgeslagen;  // nullptr: no `gebruiker` in the settings file
    const char* focus;
  };
  // The nullptr case must run first. The second case writes gebruiker, and that value would still
  // be in the file for any case after it.
  for (const TGeval& g : {TGeval{nullptr, "FGebruikerInvoer"}, TGeval{"jan", "FWachtwoordInvoer"}}) {
    if (g.opgeslagen) SchrijfInstelling("server", "gebruiker", g.opgeslagen);
    // Built without Form(), so the text and focus seen here come from the form's own prefill.
    TLoginForm form(api_);
    EXPECT_EQ(Invoer(form, "FGebruikerInvoer")->text(), g.opgeslagen ? g.opgeslagen : "");
    ASSERT_NE(form.focusWidget(), nullptr);
    EXPECT_EQ(form.focusWidget()->objectName(), g.focus);
  }
}

TEST_F(LoginTest, KlaarCompletesTheLogin) {
  // A device token stored for jan beforehand must appear as apparaat_token in the login body.
  BewaarApparaatToken("jan", "dt-7");
  dienst_.Actie("login", TScriptAntwoord::Json(Klaar(R"(,"ui_thema":"donker")")));
  // Surrounding spaces are stripped from the user name but kept in the password, as the expected
  // body shows.
  auto form = Form("  jan  ", " geheim ");

  Toets(Invoer(*form, "FWachtwoordInvoer"), Qt::Key_Return);

  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(api_.IsIngelogd());
  // Exact string comparison, so key order and spacing of the request body are fixed too.
  EXPECT_EQ(dienst_.Laatste().Body, R"({"username":"jan","password":" geheim ","apparaat_token":"dt-7"})");
  EXPECT_EQ(Gebruiker(), "jan");
  EXPECT_EQ(LoginThema(), "donker");
  EXPECT_TRUE(meldingen_.isEmpty());

  // A later login without a theme empties it again.
  dienst_.Actie("login", TScriptAntwoord::Json(Klaar()));
  auto tweede = Form();
  tweede->InloggenKlik();
  EXPECT_EQ(tweede->result(), QDialog::Accepted);
  EXPECT_EQ(LoginThema(), "");
}

TEST_F(LoginTest, EveryOtherAnswerOfThePasswordStepKeepsTheDialogOpen) {
  struct TGeval {
    std::string antwoord;
    QString melding;
  };
  const std::vector<TGeval> gevallen = {
      {R"({"ok":true,"stap":"telefoon","telefoon_masker":"06****12"})",
       "Telefoonverificatie vereist - rond dit eenmalig af in de webapp."},
      {R"({"ok":true,"stap":"sms"})", "Onbekende inlogstap: sms"},
      {R"({"ok":true,"stap":"KLAAR","token":"t"})", "Onbekende inlogstap: KLAAR"},
      {R"({"ok":true})", "Onbekende inlogstap: "},
      {R"({"ok":false,"error":"Onjuiste gebruikersnaam of wachtwoord."})",
       "Inloggen mislukt: Onjuiste gebruikersnaam of wachtwoord."},
      {R"({"ok":false})", "Inloggen mislukt: Onbekende fout van de server."},
      // "klaar" without a token is no login.
      {R"({"ok":true,"stap":"klaar","username":"jan","ui_thema":"blauw"})",
       "Inloggen mislukt: Onbekende fout van de server."},
  };
  // Read once before the loop. Every rejected answer must leave the stored login theme exactly as
  // it was.
  const std::string themaVooraf = LoginThema();
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.antwoord);
    // Each case scripts a new answer and opens a fresh form, so no state passes from one case to
    // the next.
    dienst_.Actie("login", TScriptAntwoord::Json(g.antwoord));
    auto form = Form(" jan ", "geheim");
    Knop(*form, "FInlogPaneel", "Inloggen")->click();

    EXPECT_EQ(Label(*form, "FInlogFout")->text(), g.melding);
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
    // After a rejection both fields are left exactly as typed, spaces included.
    EXPECT_EQ(Invoer(*form, "FGebruikerInvoer")->text(), " jan ");
    EXPECT_EQ(Invoer(*form, "FWachtwoordInvoer")->text(), "geheim");
    EXPECT_FALSE(api_.IsIngelogd());
    EXPECT_EQ(Gebruiker(), "<geen>");
    EXPECT_EQ(LoginThema(), themaVooraf);
  }
  // After all seven rejected answers, the settings file still holds only the url written by SetUp.
  EXPECT_EQ(Sleutels(mappen_.Bin() / "ZalventoClient.ini"), std::set<std::string>{"server/url"});
  EXPECT_TRUE(meldingen_.isEmpty());
}

TEST_F(LoginTest, TransportFailureIsShownInTheLoginPanel) {
  // TDichtePoort provides a port to connect to. A zero port would make the test meaningless, so
  // the test stops.
  const TDichtePoort dicht;
  ASSERT_NE(dicht.Poort(), 0);
  // This loopback http address passes the URL check and reaches the connection attempt, as the
  // expected Verbindingsfout shows. That is unlike the http addresses refused in
  // RefusedUrlGoesToTheStandardHandler.
  SchrijfInstelling("server", "url", "http://127.0.0.1:" + std::to_string(dicht.Poort()) + "/backend/api.php");
  auto form = Form();
  form->InloggenKlik();
  EXPECT_TRUE(Label(*form, "FInlogFout")->text().startsWith("Inloggen mislukt: Verbindingsfout: "))
      << Label(*form, "FInlogFout")->text().toStdString();
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_EQ(Gebruiker(), "<geen>");
}

TEST_F(LoginTest, EmptyOrAbsurdlyLongUserNameGetsTheServiceAnswer) {
  dienst_.Actie("login", TScriptAntwoord::Json(R"({"ok":false,"error":"Gebruikersnaam ontbreekt."})"));
  // An empty name and a 100000-character name are both sent to the service, as the two recorded
  // requests show. The message comes from the scripted answer, not from a client-side check.
  for (const QString& gebruiker : {QString(), QString(100000, 'x')}) {
    auto form = Form(gebruiker, "geheim");
    form->InloggenKlik();
    EXPECT_EQ(Label(*form, "FInlogFout")->text(), "Inloggen mislukt: Gebruikersnaam ontbreekt.");
  }
  ASSERT_EQ(Verzoeken("login").size(), 2u);
  // An empty name is sent as "" and, with no stored device token, apparaat_token is "".
  EXPECT_EQ(Verzoeken("login")[0].Body, R"({"username":"","password":"geheim","apparaat_token":""})");
  EXPECT_EQ(Sleutels(mappen_.Bin() / "ZalventoClient.ini"), std::set<std::string>{"server/url"});
}

TEST_F(LoginTest, CodeStepThenKlaarStoresTheDeviceTokenAndTheUser) {
  dienst_.Actie("login", TScriptAntwoord::Json(kMfa));
  dienst_.Actie("login_mfa", TScriptAntwoord::Json(Klaar(R"(,"mfa_apparaat_token":"dt-9","ui_thema":"blauw")")));
  // " Jan " is capitalised and padded. The stored user becomes "Jan", while the device token is
  // looked up and stored under "jan".
  auto form = Form(" Jan ", "geheim wachtwoord");

  // Keypad Enter in the user field submits just as Return does in the password field.
  Toets(Invoer(*form, "FGebruikerInvoer"), Qt::Key_Enter);
  ASSERT_EQ(ZichtbaarPaneel(*form), "FMfaPaneel");
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
  EXPECT_FALSE(api_.IsIngelogd());

  // Six digits typed one after another: the focus moves on, the sixth submits.
  for (int i = 0; i < 5; ++i) {
    TypCode(*form, std::to_string(i + 1));
    EXPECT_EQ(form->focusWidget(), Cijfer(*form, i + 1));
    EXPECT_TRUE(Verzoeken("login_mfa").empty());
  }
  // The sixth digit submits the code by itself, without pressing OK.
  TypCode(*form, "6");

  ASSERT_EQ(Verzoeken("login_mfa").size(), 1u);
  EXPECT_EQ(Verzoeken("login_mfa")[0].Body, R"({"challenge":"ch-1","code":"123456"})");
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(api_.IsIngelogd());
  EXPECT_EQ(LeesApparaatToken("jan"), "dt-9");
  // The token file holds the encoded token followed by a newline, never the token itself.
  EXPECT_EQ(TWerkMappen::Lees(mappen_.Bin() / "apparaat-jan.dat"), Codeer("dt-9") + "\n");
  EXPECT_EQ(Gebruiker(), "Jan");
  EXPECT_EQ(LoginThema(), "blauw");

  // Stored: the URL, the user and the emptied legacy value; never a secret in clear.
  EXPECT_EQ(Sleutels(mappen_.Bin() / "ZalventoClient.ini"),
            (std::set<std::string>{"server/url", "server/gebruiker", "apparaten/jan"}));
  // Neither the password, the device token nor the session token (tok-1) may appear in clear in
  // any file under the folder.
  EXPECT_FALSE(ErgensOpgeslagen(mappen_.Bin(), "geheim wachtwoord"));
  EXPECT_FALSE(ErgensOpgeslagen(mappen_.Bin(), "dt-9"));
  EXPECT_FALSE(ErgensOpgeslagen(mappen_.Bin(), "tok-1"));

  // The next login of the user sends the stored device token.
  dienst_.Actie("login", TScriptAntwoord::Json(Klaar()));
  // A new form for "jan" sends the device token stored by the code step above.
  auto volgende = Form("jan", "x");
  volgende->InloggenKlik();
  EXPECT_EQ(dienst_.Laatste().Body, R"({"username":"jan","password":"x","apparaat_token":"dt-9"})");
}

TEST_F(LoginTest, CodeStepWithoutDeviceTokenStoresNone) {
  dienst_.Actie("login", TScriptAntwoord::Json(kMfa));
  dienst_.Actie("login_mfa", TScriptAntwoord::Json(Klaar()));
  auto form = Form();
  form->InloggenKlik();
  TypCode(*form, "000000");
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Without mfa_apparaat_token no token file and no apparaten key are written.
  EXPECT_FALSE(std::filesystem::exists(mappen_.Bin() / "apparaat-jan.dat"));
  EXPECT_EQ(Sleutels(mappen_.Bin() / "ZalventoClient.ini"),
            (std::set<std::string>{"server/url", "server/gebruiker"}));
}

TEST_F(LoginTest, RejectedCodeClearsTheDigitsAndKeepsTheChallenge) {
  struct TGeval {
    std::string antwoord;
    QString melding;
  };
  const std::vector<TGeval> gevallen = {
      {R"({"ok":false,"error":"Code onjuist."})", "Code afgekeurd: Code onjuist."},
      {R"({"ok":true,"stap":"mfa","challenge":"ch-2"})", "Code niet geaccepteerd, probeer opnieuw."},
      {R"({"ok":true,"stap":"klaar","mfa_apparaat_token":"dt-x"})", "Code afgekeurd: Onbekende fout van de server."},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.antwoord);
    // The settings file is emptied and the url rewritten each case, so the Gebruiker check starts
    // from nothing.
    TWerkMappen::Schrijf(mappen_.Bin() / "ZalventoClient.ini", "");
    SchrijfInstelling("server", "url", dienst_.ApiUrl());
    // Recorded requests are cleared so each case counts exactly its own two login_mfa requests.
    dienst_.WisVerzoeken();
    dienst_.Actie("login", TScriptAntwoord::Json(kMfa));
    // The first code gets the rejecting answer and the second gets Klaar(). A new "mfa" step with
    // ch-2 counts as a rejection, and the retry still sends ch-1.
    dienst_.ActieReeks("login_mfa", {TScriptAntwoord::Json(g.antwoord), TScriptAntwoord::Json(Klaar())});
    auto form = Form();
    form->InloggenKlik();
    TypCode(*form, "123456");

    EXPECT_EQ(Label(*form, "FMfaFout")->text(), g.melding);
    EXPECT_EQ(ZichtbaarPaneel(*form), "FMfaPaneel");
    // After a rejection all six fields are emptied and focus returns to the first one, ready for a
    // new code.
    EXPECT_EQ(Code(*form), "");
    EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(Gebruiker(), "<geen>");
    EXPECT_FALSE(std::filesystem::exists(mappen_.Bin() / "apparaat-jan.dat"));

    // Another code for the same challenge.
    TypCode(*form, "654321");
    ASSERT_EQ(Verzoeken("login_mfa").size(), 2u);
    EXPECT_EQ(Verzoeken("login_mfa")[1].Body, R"({"challenge":"ch-1","code":"654321"})");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // A successful second code also clears the earlier rejection message.
    EXPECT_EQ(Label(*form, "FMfaFout")->text(), "");
  }
}

TEST_F(LoginTest, CompletedLoginIgnoresASettingsFolderThatCannotBeWritten) {
  dienst_.Actie("login", TScriptAntwoord::Json(kMfa));
  dienst_.Actie("login_mfa", TScriptAntwoord::Json(Klaar(R"(,"mfa_apparaat_token":"dt-9","ui_thema":"donker")")));
  auto form = Form();
  form->InloggenKlik();
  ASSERT_EQ(ZichtbaarPaneel(*form), "FMfaPaneel");

  // From here no settings folder can be written: beside the executable the write test
  // fails, and the home folder's ".config" is a file.
  mappen_.BlokkeerBin();
  TWerkMappen::Schrijf(mappen_.Home() / ".config", "geen map");
  // Proves that a settings write now throws, which is what the form meets when it stores the user.
  EXPECT_ANY_THROW(SchrijfInstelling("server", "gebruiker", "jan"));

  TypCode(*form, "123456");

  // The login still completes and no message is shown: the failed write of the user is not passed
  // on.
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_TRUE(api_.IsIngelogd());
  EXPECT_EQ(LoginThema(), "donker");
  EXPECT_TRUE(meldingen_.isEmpty());
  mappen_.DeblokkeerBin();
  // After unblocking, nothing was stored for gebruiker.
  EXPECT_EQ(Gebruiker(), "<geen>");
}

TEST_F(LoginTest, DigitFieldKeys) {
  auto form = Form();
  // The code panel is opened directly, without a login. WisCode leaves focus on the first field,
  // as the following assertion checks.
  form->ToonPaneel(Paneel(*form, "FMfaPaneel"));
  form->WisCode();
  ASSERT_EQ(form->focusWidget(), Cijfer(*form, 0));

  // Letters and other characters change nothing.
  for (const auto& [toets, tekst] : std::vector<std::pair<int, QString>>{{Qt::Key_A, "a"}, {Qt::Key_Space, " "},
                                                                          {Qt::Key_Minus, "-"}}) {
    // Letters, a space and a minus leave the field empty and do not move the focus.
    Toets(Cijfer(*form, 0), toets, tekst);
    EXPECT_EQ(Cijfer(*form, 0)->text(), "");
    EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
  }

  TypCode(*form, "12");
  ASSERT_EQ(form->focusWidget(), Cijfer(*form, 2));
  // Backspace in an empty field empties the previous one and focuses it.
  Toets(Cijfer(*form, 2), Qt::Key_Backspace);
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 1));
  EXPECT_EQ(Code(*form), "1");
  // Backspace in a field with a digit only empties it.
  TypCode(*form, "7");
  Cijfer(*form, 1)->setFocus();
  Toets(Cijfer(*form, 1), Qt::Key_Backspace);
  EXPECT_EQ(Code(*form), "1");
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 1));
  Toets(Cijfer(*form, 1), Qt::Key_Backspace);
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
  EXPECT_EQ(Code(*form), "");
  // Backspace in the first, empty field does nothing.
  Toets(Cijfer(*form, 0), Qt::Key_Backspace);
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
  EXPECT_EQ(Code(*form), "");

  // A digit typed over a selected one replaces it and moves on.
  TypCode(*form, "98");
  Cijfer(*form, 0)->setFocus();
  // With field 0 selected, the typed "3" replaces the 9, keeps the 8 in field 1 and moves focus to
  // field 1.
  Cijfer(*form, 0)->selectAll();
  TypCode(*form, "3");
  EXPECT_EQ(Code(*form), "38");
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 1));

  // A digit in the sixth field while the third is empty: no request.
  Cijfer(*form, 5)->setFocus();
  // Fields 2 to 4 are empty, so the sixth digit reports that six digits are needed and sends
  // nothing. OK reports the same.
  TypCode(*form, "5");
  EXPECT_EQ(Label(*form, "FMfaFout")->text(), "Vul alle 6 de cijfers in.");
  EXPECT_EQ(Code(*form), "385");
  Knop(*form, "FMfaPaneel", "OK")->click();
  EXPECT_EQ(Label(*form, "FMfaFout")->text(), "Vul alle 6 de cijfers in.");
  EXPECT_EQ(Code(*form), "385");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(LoginTest, PastedNonDigitsStayOutOfTheDigitFields) {
  auto form = Form();
  form->ToonPaneel(Paneel(*form, "FMfaPaneel"));
  form->WisCode();
  // Every paste contains a non-digit. Even "a1" is kept out whole rather than filtered, and 50000
  // copies of é test a long paste.
  for (const QString& plak : {QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("a1"),
                              QString(50000, QChar(0x00e9))}) {
    QGuiApplication::clipboard()->setText(plak);
    Cijfer(*form, 0)->paste();
    // left(5) keeps the failure message short for the long paste.
    EXPECT_EQ(Cijfer(*form, 0)->text(), "") << plak.left(5).toStdString();
    EXPECT_EQ(form->focusWidget(), Cijfer(*form, 0));
  }
  // A single pasted digit is accepted and moves focus on, just like typing it.
  QGuiApplication::clipboard()->setText("7");
  Cijfer(*form, 0)->paste();
  EXPECT_EQ(Code(*form), "7");
  EXPECT_EQ(form->focusWidget(), Cijfer(*form, 1));
  Knop(*form, "FMfaPaneel", "OK")->click();
  EXPECT_EQ(Label(*form, "FMfaFout")->text(), "Vul alle 6 de cijfers in.");
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(LoginTest, CancelOnTheCodePanelReturnsToTheLoginPanel) {
  dienst_.Actie("login", TScriptAntwoord::Json(kMfa));
  auto form = Form();
  form->InloggenKlik();
  // Two digits typed, then cancelled: focus goes to the password field and no code request was
  // sent.
  TypCode(*form, "12");
  Knop(*form, "FMfaPaneel", "Annuleren")->click();
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_EQ(form->focusWidget(), Invoer(*form, "FWachtwoordInvoer"));
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_TRUE(Verzoeken("login_mfa").empty());
}

TEST_F(LoginTest, SettingsPanelStoresTrimmedUrlAndSecret) {
  auto form = Form();
  // Written after the form was created, yet shown in the panel. The settings are read when the
  // panel opens.
  SchrijfInstelling("server", "secret", "oud-geheim");
  Knop(*form, "FInlogPaneel", "Instellingen")->click();
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInstellingenPaneel");
  EXPECT_EQ(form->focusWidget(), Invoer(*form, "FUrlInvoer"));
  EXPECT_EQ(Invoer(*form, "FUrlInvoer")->text().toStdString(), dienst_.ApiUrl());
  EXPECT_EQ(Invoer(*form, "FSecretInvoer")->text(), "oud-geheim");

  // "Terug" stores nothing.
  Invoer(*form, "FUrlInvoer")->setText("https://elders.example/backend/api.php");
  Knop(*form, "FInstellingenPaneel", "Terug")->click();
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_EQ(LeesInstelling("server", "url", ""), dienst_.ApiUrl());

  struct TGeval {
    QString secret;
    std::string opgeslagen;
  };
  // Surrounding whitespace, a tab included, is trimmed. An empty or spaces-only secret is stored
  // as "" (the key exists), not left absent.
  for (const TGeval& g : {TGeval{"  nieuw geheim \t", "nieuw geheim"}, TGeval{"", ""}, TGeval{"   ", ""}}) {
    form->InstellingenKlik();
    // The URL with padding is stored trimmed, and api_ starts using it too.
    Invoer(*form, "FUrlInvoer")->setText(QString::fromStdString("  " + dienst_.ApiUrl() + " "));
    Invoer(*form, "FSecretInvoer")->setText(g.secret);
    // Return in the secret field saves, returns to the login panel and focuses the password field.
    Toets(Invoer(*form, "FSecretInvoer"), Qt::Key_Return);
    EXPECT_EQ(LeesInstelling("server", "url", ""), dienst_.ApiUrl());
    EXPECT_EQ(LeesInstelling("server", "secret", "<geen>"), g.opgeslagen);
    EXPECT_EQ(api_.ServerUrl(), dienst_.ApiUrl());
    EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
    EXPECT_EQ(form->focusWidget(), Invoer(*form, "FWachtwoordInvoer"));
  }
  EXPECT_TRUE(meldingen_.isEmpty());
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(LoginTest, WithoutStoredUrlTheBuiltInHttpsAddressIsOffered) {
  // With an empty settings file the panel offers a built-in address. Only its scheme and path end
  // are checked.
  TWerkMappen::Schrijf(mappen_.Bin() / "ZalventoClient.ini", "");
  auto form = Form();
  form->InstellingenKlik();
  const QString url = Invoer(*form, "FUrlInvoer")->text();
  EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
  EXPECT_TRUE(url.endsWith("/_pre/backend/api.php")) << url.toStdString();
  EXPECT_EQ(Invoer(*form, "FSecretInvoer")->text(), "");
}

TEST_F(LoginTest, RefusedUrlGoesToTheStandardHandler) {
  // Stored, then refused by the session: the box shows the reason, no request is sent.
  SchrijfInstelling("server", "url", "http://example.com/backend/api.php");
  auto form = Form();
  // The refusal goes to the ZetFoutMelder handler, not to the login panel's error label, and the
  // dialog stays open.
  Toets(Invoer(*form, "FWachtwoordInvoer"), Qt::Key_Return);
  EXPECT_EQ(meldingen_, QStringList{kHttpsWeigering});
  EXPECT_EQ(Label(*form, "FInlogFout")->text(), "");
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_TRUE(form->isVisible());

  // Entered in the settings panel: stored with the secret first, the panel stays.
  meldingen_.clear();
  SchrijfInstelling("server", "url", dienst_.ApiUrl());
  form->InstellingenKlik();
  Invoer(*form, "FUrlInvoer")->setText("http://192.168.1.5/backend/api.php");
  Invoer(*form, "FSecretInvoer")->setText("s3");
  // Opslaan with an http URL stores url and secret before the refusal, and the settings panel
  // stays open.
  KlikOp(Knop(*form, "FInstellingenPaneel", "Opslaan"));
  EXPECT_EQ(meldingen_, QStringList{kHttpsWeigering});
  EXPECT_EQ(LeesInstelling("server", "url", ""), "http://192.168.1.5/backend/api.php");
  EXPECT_EQ(LeesInstelling("server", "secret", ""), "s3");
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInstellingenPaneel");

  // The next login attempt shows the same box before any request.
  form->InstellingenTerug();
  KlikOp(Knop(*form, "FInlogPaneel", "Inloggen"));
  // The next login attempt adds a second, identical message and still sends no request.
  EXPECT_EQ(meldingen_, (QStringList{kHttpsWeigering, kHttpsWeigering}));
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  // A URL without a scheme gets the short reason.
  meldingen_.clear();
  // A URL with no scheme gets the short message instead of the full refusal text.
  SchrijfInstelling("server", "url", "zalvento.example/backend/api.php");
  Toets(Invoer(*form, "FGebruikerInvoer"), Qt::Key_Return);
  EXPECT_EQ(meldingen_, QStringList{"De server-URL moet met https:// beginnen."});
  EXPECT_TRUE(dienst_.Verzoeken().empty());
}

TEST_F(LoginTest, ForgottenPassword) {
  // Quotes, a backslash and outer spaces. The identity field receives the name trimmed but
  // otherwise unchanged.
  auto form = Form(R"(  jan "de" \ x  )");
  KlikOp(Label(*form, "FLinkLabel"));
  ASSERT_EQ(ZichtbaarPaneel(*form), "FVergetenPaneel");
  EXPECT_EQ(Invoer(*form, "FIdentiteitInvoer")->text(), R"(jan "de" \ x)");
  EXPECT_EQ(form->focusWidget(), Invoer(*form, "FIdentiteitInvoer"));
  QLabel* info = Label(*form, "FVergetenInfo");
  EXPECT_EQ(info->text(), "");

  const QColor rood = Kleur(0x0000FF);
  const QColor gewoon = QApplication::palette().color(QPalette::WindowText);
  // Spaces only count as empty: a local message is shown and no request is sent.
  Invoer(*form, "FIdentiteitInvoer")->setText("  ");
  Toets(Invoer(*form, "FIdentiteitInvoer"), Qt::Key_Return);
  EXPECT_EQ(info->text(), "Vul eerst uw gebruikersnaam of e-mailadres in.");
  EXPECT_EQ(info->palette().color(QPalette::WindowText), rood);
  EXPECT_TRUE(dienst_.Verzoeken().empty());

  dienst_.Actie("wachtwoord_vergeten", TScriptAntwoord::Json(R"({"ok":false,"error":"Te veel verzoeken."})"));
  Invoer(*form, "FIdentiteitInvoer")->setText(R"( jan "de" \ x )");
  Knop(*form, "FVergetenPaneel", "Verzenden")->click();
  EXPECT_EQ(info->text(), "Versturen mislukt: Te veel verzoeken.");
  EXPECT_EQ(info->palette().color(QPalette::WindowText), rood);

  dienst_.Actie("wachtwoord_vergeten", TScriptAntwoord::Json(R"({"ok":true})"));
  Knop(*form, "FVergetenPaneel", "Verzenden")->click();
  EXPECT_EQ(dienst_.Laatste().Body, R"({"identiteit":"jan \"de\" \\ x"})");
  EXPECT_EQ(info->text(),
            "Als de gebruiker of het e-mailadres bestaat, ontvangt u een e-mail om uw wachtwoord te wijzigen. De "
            "link daarin is 60 minuten geldig.");
  // On success the text returns to the application palette's text colour.
  EXPECT_EQ(info->palette().color(QPalette::WindowText), gewoon);
  EXPECT_EQ(ZichtbaarPaneel(*form), "FVergetenPaneel");

  // Opening the panel again starts without the old message.
  Knop(*form, "FVergetenPaneel", "Terug")->click();
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  EXPECT_EQ(form->focusWidget(), Invoer(*form, "FWachtwoordInvoer"));
  // Reopening the panel clears the old message.
  form->VergetenKlik();
  EXPECT_EQ(info->text(), "");
  EXPECT_EQ(Sleutels(mappen_.Bin() / "ZalventoClient.ini"), std::set<std::string>{"server/url"});
}

TEST_F(LoginTest, EnterOnAFocusedButtonPressesIt) {
  dienst_.Actie("login", TScriptAntwoord::Json(Klaar()));
  struct TGeval {
    const char* paneel;
    const char* knop;
    std::string naPaneel;
  };
  // Cases run in order on one form. Each case starts on the panel the previous case left visible.
  const TGeval gevallen[] = {
      {"FInlogPaneel", "Instellingen", "FInstellingenPaneel"},
      {"FInstellingenPaneel", "Terug", "FInlogPaneel"},
      {"FInlogPaneel", "Inloggen", ""},  // the login completes and the dialog closes
  };
  auto form = Form();
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.knop);
    ASSERT_EQ(ZichtbaarPaneel(*form), g.paneel);
    QPushButton* knop = Knop(*form, g.paneel, g.knop);
    knop->setFocus();
    ASSERT_EQ(form->focusWidget(), knop);
    Toets(knop, Qt::Key_Return);
    // After Inloggen the dialog has closed, so no panel is visible and ZichtbaarPaneel is "".
    EXPECT_EQ(ZichtbaarPaneel(*form), g.naPaneel);
  }
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Exactly one login request: the Return on Inloggen was handled once.
  EXPECT_EQ(Verzoeken("login").size(), 1u);
  // Still no default button: Enter in a field belongs to that field.
  for (QPushButton* knop : form->findChildren<QPushButton*>())
    EXPECT_FALSE(knop->isDefault()) << knop->text().toStdString();
}

TEST_F(LoginTest, LinkFiresOnlyWhenTheButtonIsReleasedOnIt) {
  auto form = Form();
  QLabel* link = Label(*form, "FLinkLabel");
  const QPointF midden = QRectF(link->rect()).center();
  // Pressed on the link, dragged off and released below it: nothing happens.
  QMouseEvent in(QEvent::MouseButtonPress, midden, link->mapToGlobal(midden), Qt::LeftButton, Qt::LeftButton,
                 Qt::NoModifier);
  QApplication::sendEvent(link, &in);
  // 40 pixels below the label, outside its rectangle.
  const QPointF elders(midden.x(), link->height() + 40);
  QMouseEvent uit(QEvent::MouseButtonRelease, elders, link->mapToGlobal(elders), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
  QApplication::sendEvent(link, &uit);
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  // The right button does nothing either; a left click opens the panel.
  KlikMet(link, Qt::RightButton);
  EXPECT_EQ(ZichtbaarPaneel(*form), "FInlogPaneel");
  KlikOp(link);
  EXPECT_EQ(ZichtbaarPaneel(*form), "FVergetenPaneel");
}

TEST_F(LoginTest, ModalDialogEndsOnlyWithALoginOrTheCloseBox) {
  dienst_.Actie("login", TScriptAntwoord::Json(Klaar()));
  bool nogOpenNaEscape = false;
  zv::test::BijModaal([&](QWidget* w) {
    auto* form = qobject_cast<TLoginForm*>(w);
    ASSERT_NE(form, nullptr);
    // Escape does not close the dialog, as nogOpenNaEscape records.
    Toets(form, Qt::Key_Escape);
    nogOpenNaEscape = form->isVisible();
    Invoer(*form, "FGebruikerInvoer")->setText("jan");
    Invoer(*form, "FWachtwoordInvoer")->setText("geheim");
    Toets(Invoer(*form, "FWachtwoordInvoer"), Qt::Key_Return);
  });
  // The callback runs while InloggenDialoog waits on the dialog. The login completed inside it, so
  // the call returns true.
  EXPECT_TRUE(InloggenDialoog(api_));
  EXPECT_TRUE(nogOpenNaEscape);
  EXPECT_TRUE(api_.IsIngelogd());

  // Closing through the close box ends the dialog without a login, and InloggenDialoog returns
  // false.
  zv::test::BijModaal([](QWidget* w) { w->close(); });
  EXPECT_FALSE(InloggenDialoog(api_));
}

}  // namespace
