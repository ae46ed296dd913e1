/*
 * Runs the login dialog: four panels share the area under the brand banner and ToonPaneel shows
 * one of them at a time. The login panel sends the user name, password and a stored device token
 * to the API; the step in the reply either completes the login, switches to the code panel, or is
 * shown as a message. The code panel takes one digit per field and submits itself once the last
 * field is filled; the settings panel stores the server URL and secret, and the fourth panel asks
 * for a password mail. Key presses in every input pass through eventFilter, which turns Enter into
 * the panel's action and limits digit fields to digits and Backspace. After a successful login the
 * theme the server sent stays readable through LoginThema.
 */
#include "uLogin.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <exception>
#include <functional>

#include "uApi.h"
#include "uApplicatie.h"
#include "uInstellingen.h"
#include "uJson.h"
#include "uKleur.h"
#include "uLetter.h"
#include "uMerk.h"
#include "uQtTekst.h"
#include "uSplash.h"
#include "uThema.h"
#include "uTekstHulp.h"
#include "uWerkplek.h"

namespace {

// kBannerHoogte plus kPaneelHoogte is 112 + 218 = 330, so each panel fills the dialog exactly
// below the banner.
constexpr int kBreedte = 440;
constexpr int kHoogte = 330;
constexpr int kBannerHoogte = 112;
constexpr int kPaneelHoogte = 218;
// In the $BBGGRR layout 0x0000FF has red part 255 and green and blue 0.
constexpr TKleur kRood = 0x0000FF;
constexpr TKleur kLinkKleur = 0xB56F1A;

// Used when the settings file holds no `url`.
const char* const kStandaardServerUrl = "https://app.zalvento.nl/_pre/backend/api.php";

// Set by every completed login and read by LoginThema after the dialog has closed; empty until a
// login completes.
std::string g_loginThema;

// Only the WindowText role changes; the label's other palette colours stay as inherited.
void ZetTekstKleur(QWidget* widget, const QColor& kleur) {
  QPalette palet = widget->palette();
  palet.setColor(QPalette::WindowText, kleur);
  widget->setPalette(palet);
}

// Every dialog label starts 300 by 18 pixels; callers resize the ones that need more room.
void ZetDialoogLetter(QLabel* label, int x, int y) {
  // Service messages land in these labels: never interpret them as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setFont(QFont(OntwerpLetter, 9));
  label->setGeometry(x, y, 300, 18);
}

QLabel* MaakDialoogLabel(QWidget* ouder, const QString& tekst, int x, int y) {
  auto* label = new QLabel(tekst, ouder);
  ZetDialoogLetter(label, x, y);
  return label;
}

// Wraps within the given size so longer service messages take more than one line.
QLabel* MaakFoutLabel(QWidget* ouder, int x, int y, int w, int h) {
  QLabel* label = MaakDialoogLabel(ouder, QString(), x, y);
  label->resize(w, h);
  label->setWordWrap(true);
  ZetTekstKleur(label, Kleur(kRood));
  return label;
}

// Inputs are 24 pixels high; only the position and width vary.
QLineEdit* MaakDialoogInvoer(QWidget* ouder, int x, int y, int w) {
  auto* invoer = new QLineEdit(ouder);
  invoer->setFont(QFont(OntwerpLetter, 10));
  invoer->setGeometry(x, y, w, 24);
  ZetVeldKader(invoer);
  return invoer;
}

// The style sheet sets the mask character by its code point.
void Maskeer(QLineEdit* invoer) {
  invoer->setEchoMode(QLineEdit::Password);
  invoer->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
}

// Every button handler runs through MetFoutafhandeling, so an exception from klik is shown by the
// standard error box instead of unwinding into Qt.
QPushButton* MaakDialoogKnop(QWidget* ouder, const QString& tekst, int x, int y, int w,
                             const std::function<void()>& klik) {
  auto* knop = new QPushButton(tekst, ouder);
  knop->setGeometry(x, y, w, 30);
  // No button has the default role: Enter belongs to the field that has the focus.
  knop->setAutoDefault(false);
  knop->setDefault(false);
  // The connection uses ouder as context, so it ends when the panel holding the button is
  // destroyed.
  QObject::connect(knop, &QPushButton::clicked, ouder, [klik] { MetFoutafhandeling(klik); });
  return knop;
}

// Focuses the control only when it can take the focus.
void Focus(QWidget* widget) {
  // isVisibleTo the window rather than isVisible, so a field on the shown panel passes even before
  // the dialog itself is on screen, as in the constructor.
  if (widget->isEnabled() && widget->isVisibleTo(widget->window()) && (widget->focusPolicy() & Qt::TabFocus))
    widget->setFocus();
}

// Both the main Return key and the keypad Enter count.
bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

bool IsKeyPress(const QEvent* event) { return event->type() == QEvent::KeyPress; }

// Runs a handler of a consumed event. Its exception is shown by the standard error box here,
// so it never unwinds through Qt's widget code.
bool Verwerkt(const std::function<void()>& handler) {
  MetFoutafhandeling(handler);
  return true;
}

// A klaar without a token leaves the session logged out; that is no login.
void VereisIngelogd(const TLoginResultaat& resultaat, const TZvApi& api) {
  // The thrown error is caught by the caller's own catch, so it appears as text in the panel like
  // any other refused login.
  if (resultaat.Stap == "klaar" && !api.IsIngelogd()) throw EApiError("Onbekende fout van de server.");
}

}  // namespace

// All four panels are built before ToonPaneel, which touches each of them.
TLoginForm::TLoginForm(TZvApi& api, QWidget* parent) : QDialog(parent), FApi(&api) {
  setWindowTitle("Zalvento - inloggen");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kBreedte, kHoogte);

  MaakMerkPaneel(this, kBreedte);
  BouwInlogPaneel();
  BouwInstellingenPaneel();
  BouwMfaPaneel();
  BouwVergetenPaneel();

  // The remembered name is filled in before the focus choice, which reads it: a known name puts
  // the cursor in the password field.
  FGebruikerInvoer->setText(Q(LeesInstelling("server", "gebruiker", "")));
  ToonPaneel(FInlogPaneel);
  Focus(zv::detail::Trim(Gebruiker()).empty() ? FGebruikerInvoer : FWachtwoordInvoer);
}

// Each panel is a child of the dialog at the same place below the banner; visibility alone tells
// them apart.
QWidget* TLoginForm::MaakPaneel() {
  auto* paneel = new QWidget(this);
  paneel->setGeometry(0, kBannerHoogte, kBreedte, kPaneelHoogte);
  return paneel;
}

void TLoginForm::BouwInlogPaneel() {
  FInlogPaneel = MaakPaneel();
  FInlogPaneel->setObjectName("FInlogPaneel");
  MaakDialoogLabel(FInlogPaneel, "Gebruikersnaam", 24, 18);
  FGebruikerInvoer = MaakDialoogInvoer(FInlogPaneel, 24, 38, 392);
  FGebruikerInvoer->setObjectName("FGebruikerInvoer");
  // The filter lets eventFilter turn Enter in this field into a login.
  FGebruikerInvoer->installEventFilter(this);
  MaakDialoogLabel(FInlogPaneel, "Wachtwoord", 24, 72);
  FWachtwoordInvoer = MaakDialoogInvoer(FInlogPaneel, 24, 92, 392);
  FWachtwoordInvoer->setObjectName("FWachtwoordInvoer");
  Maskeer(FWachtwoordInvoer);
  FWachtwoordInvoer->installEventFilter(this);
  FInlogFout = MaakFoutLabel(FInlogPaneel, 24, 126, 392, 28);
  FInlogFout->setObjectName("FInlogFout");
  MaakDialoogKnop(FInlogPaneel, "Inloggen", 24, 160, 130, [this] { InloggenKlik(); });
  MaakDialoogKnop(FInlogPaneel, "Instellingen", 300, 160, 116, [this] { InstellingenKlik(); });

  // The link opens the forgotten-password panel through VergetenKlik.
  FLinkLabel = new TKlikLabel("Wachtwoord wijzigen?", FInlogPaneel, [this] { VergetenKlik(); });
  // Takes the dialog font and plain-text setup, then widens the label and centres it over the
  // panel.
  ZetDialoogLetter(FLinkLabel, 24, 196);
  FLinkLabel->setObjectName("FLinkLabel");
  FLinkLabel->resize(392, 16);
  FLinkLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FLinkLabel->setCursor(Qt::PointingHandCursor);
  QFont font = FLinkLabel->font();
  font.setUnderline(true);
  FLinkLabel->setFont(font);
  ZetTekstKleur(FLinkLabel, Kleur(kLinkKleur));
}

void TLoginForm::BouwInstellingenPaneel() {
  FInstellingenPaneel = MaakPaneel();
  FInstellingenPaneel->setObjectName("FInstellingenPaneel");
  MaakDialoogLabel(FInstellingenPaneel, "API-URL (backend/api.php)", 24, 18);
  FUrlInvoer = MaakDialoogInvoer(FInstellingenPaneel, 24, 38, 392);
  FUrlInvoer->setObjectName("FUrlInvoer");
  FUrlInvoer->installEventFilter(this);
  MaakDialoogLabel(FInstellingenPaneel, "Secret (optioneel - voor toekomstig gebruik)", 24, 72);
  FSecretInvoer = MaakDialoogInvoer(FInstellingenPaneel, 24, 92, 392);
  FSecretInvoer->setObjectName("FSecretInvoer");
  Maskeer(FSecretInvoer);
  FSecretInvoer->installEventFilter(this);
  MaakDialoogKnop(FInstellingenPaneel, "Opslaan", 24, 150, 130, [this] { InstellingenOpslaan(); });
  MaakDialoogKnop(FInstellingenPaneel, "Terug", 300, 150, 116, [this] { InstellingenTerug(); });
}

void TLoginForm::BouwMfaPaneel() {
  FMfaPaneel = MaakPaneel();
  FMfaPaneel->setObjectName("FMfaPaneel");
  MaakDialoogLabel(FMfaPaneel, "Voer de 6-cijferige code uit uw authenticator-app in:", 24, 20)->resize(400, 18);
  // One validator, parented to the dialog, serves every digit field. Its pattern admits one digit
  // and the fields hold at most one character, so a pasted text that is not one digit is refused.
  const auto* alleenCijfer = new QRegularExpressionValidator(QRegularExpression("[0-9]"), this);
  for (int i = 0; i < static_cast<int>(FCijfers.size()); ++i) {
    auto* cijfer = new QLineEdit(FMfaPaneel);
    cijfer->setObjectName(QString("FCijfers%1").arg(i));
    // Field i sits at x = 80 + 48 * i: 40-pixel fields with 8-pixel gaps, so field 2 starts at
    // 176.
    cijfer->setGeometry(80 + 48 * i, 56, 40, 46);
    cijfer->setMaxLength(1);
    cijfer->setAlignment(Qt::AlignCenter);
    cijfer->setFont(QFont(OntwerpLetter, 18));
    ZetVeldKader(cijfer);
    cijfer->setProperty("tag", i);
    // A paste bypasses the key filter; the validator keeps non-digits out of the field.
    cijfer->setValidator(alleenCijfer);
    cijfer->installEventFilter(this);
    // Wrapped in MetFoutafhandeling because filling the last field calls CodeBevestigen from
    // inside Qt's signal delivery.
    connect(cijfer, &QLineEdit::textChanged, this,
            [this, i] { MetFoutafhandeling([this, i] { CijferGewijzigd(i); }); });
    FCijfers[i] = cijfer;
  }
  FMfaFout = MaakFoutLabel(FMfaPaneel, 24, 118, 400, 34);
  FMfaFout->setObjectName("FMfaFout");
  MaakDialoogKnop(FMfaPaneel, "OK", 24, 160, 130, [this] { CodeBevestigen(); });
  MaakDialoogKnop(FMfaPaneel, "Annuleren", 300, 160, 116, [this] { MfaAnnuleren(); });
}

void TLoginForm::BouwVergetenPaneel() {
  FVergetenPaneel = MaakPaneel();
  FVergetenPaneel->setObjectName("FVergetenPaneel");
  MaakDialoogLabel(FVergetenPaneel, "Gebruikersnaam of e-mailadres", 24, 18);
  FIdentiteitInvoer = MaakDialoogInvoer(FVergetenPaneel, 24, 38, 392);
  FIdentiteitInvoer->setObjectName("FIdentiteitInvoer");
  FIdentiteitInvoer->installEventFilter(this);
  FVergetenInfo = MaakDialoogLabel(FVergetenPaneel, QString(), 24, 76);
  FVergetenInfo->setObjectName("FVergetenInfo");
  FVergetenInfo->resize(392, 60);
  FVergetenInfo->setWordWrap(true);
  MaakDialoogKnop(FVergetenPaneel, "Verzenden", 24, 150, 130, [this] { VergetenVerzenden(); });
  MaakDialoogKnop(FVergetenPaneel, "Terug", 300, 150, 116, [this] { VergetenTerug(); });
}

// Shows the given panel and hides the three others.
void TLoginForm::ToonPaneel(QWidget* paneel) {
  for (QWidget* p : {FInlogPaneel, FInstellingenPaneel, FMfaPaneel, FVergetenPaneel}) p->setVisible(p == paneel);
}

// Returns the field as typed; callers trim it where whitespace matters.
std::string TLoginForm::Gebruiker() const { return S(FGebruikerInvoer->text()); }

// Unguarded on purpose: a refused URL leaves the handler for the standard error box.
void TLoginForm::ZetServerUrlUitInstellingen() {
  // Falls back to kStandaardServerUrl when the settings hold no url.
  FApi->SetServerUrl(LeesInstelling("server", "url", kStandaardServerUrl));
}

void TLoginForm::InloggenKlik() {
  // The URL is set outside the try block, so a refused URL skips the panel message and reaches the
  // standard error box.
  FInlogFout->clear();
  ZetServerUrlUitInstellingen();
  TLoginResultaat resultaat;
  try {
    resultaat = FApi->Login(zv::detail::Trim(Gebruiker()), S(FWachtwoordInvoer->text()),
                            LeesApparaatToken(Gebruiker()));
    VereisIngelogd(resultaat, *FApi);
  } catch (const std::exception& e) {
    FInlogFout->setText("Inloggen mislukt: " + Q(e.what()));
    return;
  }
  // Only "klaar", "mfa" and "telefoon" are acted on; any other step is shown by name and the panel
  // stays open.
  if (resultaat.Stap == "klaar") {
    VoltooiLogin(resultaat, false);
  } else if (resultaat.Stap == "mfa") {
    // The challenge from the first step is kept for LoginMfa when the code is sent.
    FChallenge = resultaat.Challenge;
    ToonPaneel(FMfaPaneel);
    WisCode();
  } else if (resultaat.Stap == "telefoon") {
    // This step does not complete the login here; the login panel stays with this message.
    FInlogFout->setText("Telefoonverificatie vereist - rond dit eenmalig af in de webapp.");
  } else {
    FInlogFout->setText("Onbekende inlogstap: " + Q(resultaat.Stap));
  }
}

// The login is complete once the session holds its token; a settings folder that cannot be
// written only costs the remembered user name and device token, not the login.
void TLoginForm::VoltooiLogin(const TLoginResultaat& resultaat, bool naCode) {
  // Stored before accept so LoginThema can answer once exec has returned.
  g_loginThema = resultaat.UiThema;
  const std::string gebruiker = zv::detail::Trim(Gebruiker());
  try {
    // A device token is kept only after a code step and only when the server returned one; a
    // failure to store it is ignored.
    if (naCode && !resultaat.MfaApparaatToken.empty()) BewaarApparaatToken(gebruiker, resultaat.MfaApparaatToken);
  } catch (const std::exception&) {
  }
  try {
    SchrijfInstelling("server", "gebruiker", gebruiker);
  } catch (const std::exception&) {
  }
  // Ends exec with Accepted, which InloggenDialoog reports as true.
  accept();
}

// Joins each field's trimmed text; an empty field adds nothing, so a missing digit leaves the code
// shorter than 6.
std::string TLoginForm::Code() const {
  std::string code;
  for (const QLineEdit* cijfer : FCijfers) code += zv::detail::Trim(S(cijfer->text()));
  return code;
}

void TLoginForm::WisCode() {
  // FBezig makes CijferGewijzigd ignore the textChanged signals the clears send.
  FBezig = true;
  for (QLineEdit* cijfer : FCijfers) cijfer->clear();
  FBezig = false;
  Focus(FCijfers[0]);
}

void TLoginForm::CodeBevestigen() {
  const std::string code = Code();
  // Fewer than 6 characters is refused before any request is sent.
  if (code.size() < 6) {
    FMfaFout->setText("Vul alle 6 de cijfers in.");
    return;
  }
  FMfaFout->clear();
  TLoginResultaat resultaat;
  try {
    resultaat = FApi->LoginMfa(FChallenge, code);
    VereisIngelogd(resultaat, *FApi);
  } catch (const std::exception& e) {
    FMfaFout->setText("Code afgekeurd: " + Q(e.what()));
    // A refused code empties the digits and puts the cursor back in the first field.
    WisCode();
    return;
  }
  // A reply that is not an error but has another step counts as a refused code.
  if (resultaat.Stap != "klaar") {
    FMfaFout->setText("Code niet geaccepteerd, probeer opnieuw.");
    WisCode();
    return;
  }
  VoltooiLogin(resultaat, true);
}

void TLoginForm::MfaAnnuleren() {
  // The challenge is dropped, so getting back to the code panel needs a new password login.
  FChallenge.clear();
  ToonPaneel(FInlogPaneel);
  Focus(FWachtwoordInvoer);
}

// Backspace in a filled field clears it; in an empty field it moves back and clears the previous
// one. With digits in fields 0 and 1 and field 2 empty, Backspace there moves to field 1 and
// empties it. FBezig keeps the clears from moving the focus forward.
void TLoginForm::CijferKeyDown(int index) {
  FBezig = true;
  if (!FCijfers[index]->text().isEmpty()) {
    FCijfers[index]->clear();
  } else if (index > 0) {
    Focus(FCijfers[index - 1]);
    FCijfers[index - 1]->clear();
  }
  FBezig = false;
}

void TLoginForm::CijferGewijzigd(int index) {
  // A change to an empty text, as from clearing, neither moves the focus nor submits.
  if (FBezig || FCijfers[index]->text().isEmpty()) return;
  // A digit in the last field sends the code at once; any other field passes the focus on.
  if (index == static_cast<int>(FCijfers.size()) - 1) {
    CodeBevestigen();
    return;
  }
  QLineEdit* volgende = FCijfers[index + 1];
  Focus(volgende);
  // Selecting the next field's text makes the next digit typed replace any digit already there.
  volgende->selectAll();
}

// Only digits and Backspace reach a digit field; Backspace is handled here on key-down.
bool TLoginForm::CijferToets(int index, QKeyEvent* event) {
  // Backspace is consumed here; the field never gets to delete the character itself.
  if (event->key() == Qt::Key_Backspace) return Verwerkt([this, index] { CijferKeyDown(index); });
  const QString tekst = event->text();
  // Keys without text, such as arrows, and control characters below 32, such as Tab, pass through
  // to the field.
  if (tekst.isEmpty() || tekst.at(0).unicode() < 32) return false;
  // A single digit reaches the field; any other printable text is swallowed.
  return !(tekst.size() == 1 && tekst.at(0) >= '0' && tekst.at(0) <= '9');
}

void TLoginForm::InstellingenKlik() {
  // Shows the stored values, or the default URL and an empty secret when none are stored.
  FUrlInvoer->setText(Q(LeesInstelling("server", "url", kStandaardServerUrl)));
  FSecretInvoer->setText(Q(LeesInstelling("server", "secret", "")));
  ToonPaneel(FInstellingenPaneel);
  Focus(FUrlInvoer);
}

// Both values are stored before the URL is checked; a refused URL leaves them stored and the
// panel open, with the session's refusal shown by the standard error box.
void TLoginForm::InstellingenOpslaan() {
  // The URL is stored trimmed, and that trimmed text is what the session gets.
  const std::string url = zv::detail::Trim(S(FUrlInvoer->text()));
  SchrijfInstelling("server", "url", url);
  SchrijfInstelling("server", "secret", zv::detail::Trim(S(FSecretInvoer->text())));
  FApi->SetServerUrl(url);
  ToonPaneel(FInlogPaneel);
  Focus(FWachtwoordInvoer);
}

// Back discards the edits; InstellingenKlik reloads the stored values the next time.
void TLoginForm::InstellingenTerug() { ToonPaneel(FInlogPaneel); }

void TLoginForm::ToonVergetenInfo(const std::string& tekst, bool fout) {
  // A message that is not an error uses the application's text colour, which undoes red left by an
  // earlier error.
  ZetTekstKleur(FVergetenInfo, fout ? Kleur(kRood) : QApplication::palette().color(QPalette::WindowText));
  FVergetenInfo->setText(Q(tekst));
}

void TLoginForm::VergetenKlik() {
  // Clears any earlier message before the panel is shown.
  ToonVergetenInfo("", false);
  // Proposes the trimmed user name from the login panel as the identity.
  FIdentiteitInvoer->setText(Q(zv::detail::Trim(Gebruiker())));
  ToonPaneel(FVergetenPaneel);
  Focus(FIdentiteitInvoer);
}

void TLoginForm::VergetenVerzenden() {
  const std::string identiteit = zv::detail::Trim(S(FIdentiteitInvoer->text()));
  // An empty identity is refused without a request.
  if (identiteit.empty()) {
    ToonVergetenInfo("Vul eerst uw gebruikersnaam of e-mailadres in.", true);
    return;
  }
  // The stored URL is applied first, as for a login, since this panel can be reached before any
  // login attempt.
  ZetServerUrlUitInstellingen();
  try {
    // The identity is escaped so quotes or backslashes in it keep the hand-built JSON body valid.
    FApi->Post("wachtwoord_vergeten", "{\"identiteit\":\"" + JsonEscape(identiteit) + "\"}");
  } catch (const std::exception& e) {
    ToonVergetenInfo(std::string("Versturen mislukt: ") + e.what(), true);
    return;
  }
  // The same text follows every request that did not throw, whether or not the account exists.
  ToonVergetenInfo(
      "Als de gebruiker of het e-mailadres bestaat, ontvangt u een e-mail om uw wachtwoord te wijzigen. "
      "De link daarin is 60 minuten geldig.",
      false);
}

void TLoginForm::VergetenTerug() {
  ToonPaneel(FInlogPaneel);
  Focus(FWachtwoordInvoer);
}

// Returns true only for Enter in the user or password field, which consumes the key after starting
// a login.
bool TLoginForm::InlogToets(QObject* object, QKeyEvent* event) {
  if ((object != FGebruikerInvoer && object != FWachtwoordInvoer) || !IsEnter(event)) return false;
  return Verwerkt([this] { InloggenKlik(); });
}

bool TLoginForm::InstellingenToets(QObject* object, QKeyEvent* event) {
  if ((object != FUrlInvoer && object != FSecretInvoer) || !IsEnter(event)) return false;
  return Verwerkt([this] { InstellingenOpslaan(); });
}

// Enter in the identity field sends the request; other keys and fields are not consumed.
bool TLoginForm::VergetenToets(QObject* object, QKeyEvent* event) {
  if (object != FIdentiteitInvoer || !IsEnter(event)) return false;
  return Verwerkt([this] { VergetenVerzenden(); });
}

// -1 for any object that is not one of the digit fields.
int TLoginForm::CijferIndex(QObject* object) const {
  for (int i = 0; i < static_cast<int>(FCijfers.size()); ++i)
    if (FCijfers[i] == object) return i;
  return -1;
}

bool TLoginForm::eventFilter(QObject* object, QEvent* event) {
  // Only key presses are filtered; all other events go to the default handling.
  if (!IsKeyPress(event)) return QDialog::eventFilter(object, event);
  auto* toets = static_cast<QKeyEvent*>(event);
  // Digit fields are checked first, so only CijferToets decides their keys.
  if (const int index = CijferIndex(object); index >= 0) return CijferToets(index, toets);
  // Each handler claims only its own fields and Enter, so at most one acts; when none does the key
  // reaches the field as usual.
  return InlogToets(object, toets) || InstellingenToets(object, toets) || VergetenToets(object, toets);
}

// No cancel role: Escape does not close the dialog; only the window's close box does. No
// default role either: Enter presses the button that has the focus, as Space does.
void TLoginForm::keyPressEvent(QKeyEvent* event) {
  // Accepting Escape here keeps QDialog from handling it, which would reject the dialog.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // Only an enabled push button with the focus is clicked; Enter elsewhere goes to the default
  // handling.
  if (auto* knop = qobject_cast<QPushButton*>(focusWidget()); knop && IsEnter(event) && knop->isEnabled()) {
    event->accept();
    knop->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Runs the dialog modally; true only when a login completed, false when it was closed.
bool InloggenDialoog(TZvApi& api) {
  TLoginForm form(api);
  return form.exec() == QDialog::Accepted;
}

// The theme of the last completed login in this process; empty if none completed.
std::string LoginThema() { return g_loginThema; }
