// Renders the dialogs to PNG files in <build>/afbeeldingen/ under the standard and the dark
// theme, so a reviewer can look at them: run the test executable `afbeeldingen_test`.
// A new window joins by adding a row to Opnamen().
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include "uLijst.h"
#include <functional>
#include <memory>

#include "uApi.h"
#include "uInstellingen.h"
#include "uLogin.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uSplash.h"
#include "uThema.h"
#include "uVraag.h"
#include "werkmappen.h"

namespace {

// naam is also the first part of the picture's file name, "<naam>-<theme>.png".
struct TOpname {
  const char* naam;
  // Builds the window under the current theme; it is shown, grabbed and freed.
  std::function<std::unique_ptr<QWidget>()> maak;
};

// Every kind of control the theme pass tells apart, with the header bar and zebra rows.
std::unique_ptr<QWidget> MaakThemaStaal() {
  auto venster = std::make_unique<QDialog>();
  venster->resize(720, 400);
  // MaakKopBalk fills balk with the header bar's labels at a width of 720, whose texts are set
  // just below.
  TMerkBalk balk;
  MaakKopBalk(balk, venster.get(), 720);
  balk.TitelLabel->setText(QStringLiteral("Debiteuren"));
  balk.GebruikerLabel->setText(QStringLiteral("jansen (beheerder)"));
  new QLabel(QStringLiteral("Klaar - log in om te beginnen."), venster.get());
  // The status label made on the line above is fetched back as the last direct QLabel child of the
  // window, so that it can be placed under the header bar.
  venster->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).last()->setGeometry(16, 56, 680, 18);
  auto* tabs = new QTabWidget(venster.get());
  tabs->setGeometry(16, 80, 688, 304);
  auto* blad = new QWidget;
  blad->setProperty(TagEigenschap, 1);
  tabs->addTab(blad, QStringLiteral("Debiteuren"));
  tabs->addTab(new QWidget, QStringLiteral("Organisatie"));
  auto* fout = new QLabel(QStringLiteral("Foutmelding blijft rood"), blad);
  fout->setGeometry(12, 12, 300, 18);
  // The error label gets its own WindowText colour, so the picture shows whether the theme pass
  // leaves a label's own palette alone, as the label's text announces.
  QPalette rood = fout->palette();
  rood.setColor(QPalette::WindowText, Kleur(0x0000FF));
  fout->setPalette(rood);
  (new QLineEdit(QStringLiteral("Zoeken"), blad))->setGeometry(12, 36, 200, 24);
  (new QCheckBox(QStringLiteral("Alleen open posten"), blad))->setGeometry(224, 38, 200, 20);
  MaakKnop(blad, QStringLiteral("&Vernieuwen"), 560, 36, 110, nullptr);
  // Three columns with six rows; row 2 is selected, so the selection colour shows next to the
  // alternating rows.
  TLijst* lijst = MaakLijst(blad, {"id", "naam", "saldo"}, 12, 70, 660, 196, nullptr);
  std::vector<QStringList> rijen;
  for (int i = 1; i <= 6; ++i)
    rijen.push_back({QString::number(i), QStringLiteral("Debiteur %1").arg(i), QStringLiteral("€ 1.250,00")});
  lijst->ZetRijen(std::move(rijen));
  lijst->KiesRij(2);
  // Applied last, with the theme and compactness that are current, so that every control created
  // above is there when it runs.
  PasThemaToe(venster.get(), HuidigThema(), IsCompact());
  return venster;
}

// The login dialog over a temporary settings folder that remembers a user and a secret;
// toon brings up one panel the way the dialog's own handlers do.
std::unique_ptr<QWidget> MaakLogin(const std::function<void(TLoginForm&)>& toon) {
  // Static, so the session outlives every dialog returned from here, each of which keeps using it
  // after this function ends.
  static TZvApi sessie;  // borrowed by every login dialog, never used for a request here
  // mappen lives only until this function returns: the settings are written into its temporary
  // home while the form is built, and the folder is removed afterwards.
  TWerkMappen mappen("ZalventoClient");
  SchrijfInstelling("server", "gebruiker", "jansen");
  SchrijfInstelling("server", "secret", "geheim");
  auto form = std::make_unique<TLoginForm>(sessie);
  // toon runs before the form is returned, so its panel is already in place when the test shows
  // and grabs the window.
  toon(*form);
  return form;
}

void ZetTekst(QWidget& form, const char* label, const QString& tekst) {
  // The label is looked up by object name, which lets a picture show a message that the dialog
  // would otherwise only show after a failed step.
  form.findChild<QLabel*>(label)->setText(tekst);
}

// Each maak builds a new window, once for each theme in the test loop; the order here is the order
// in which the pictures are written.
std::vector<TOpname> Opnamen() {
  return {
      {"over", [] { return std::make_unique<TSplashForm>(); }},
      {"vraag-kort",
       [] {
         // A short and a long question, so the pictures show the question window both at its
         // smallest and with wrapped text.
         return zv::detail::MaakVraagVenster(QStringLiteral("Notitie verwijderen"),
                                             QStringLiteral("Deze notitie verwijderen?"));
       }},
      {"vraag-lang",
       [] {
         return zv::detail::MaakVraagVenster(
             QStringLiteral("Werkplekregistratie wissen"),
             QStringLiteral("De werkplekregistratie van deze computer wordt gewist. Daarna moet een beheerder "
                            "de werkplek opnieuw goedkeuren voordat u weer kunt werken. Doorgaan?"));
       }},
      {"thema-staal", MaakThemaStaal},
      {"login-inloggen",
       [] {
         return MaakLogin([](TLoginForm& form) {
           form.findChild<QLineEdit*>("FWachtwoordInvoer")->setText(QStringLiteral("geheim"));
           ZetTekst(form, "FInlogFout", QStringLiteral("Inloggen mislukt: Onjuiste gebruikersnaam of wachtwoord."));
         });
       }},
      {"login-instellingen", [] { return MaakLogin([](TLoginForm& form) { form.InstellingenKlik(); }); }},
      {"login-code",
       [] {
         return MaakLogin([](TLoginForm& form) {
           // Panel shown, cleared, then only the first two digit boxes filled, so the picture
           // shows a code that is partly typed, next to its error text.
           form.ToonPaneel(form.findChild<QWidget*>("FMfaPaneel"));
           form.WisCode();
           form.findChild<QLineEdit*>("FCijfers0")->setText(QStringLiteral("4"));
           form.findChild<QLineEdit*>("FCijfers1")->setText(QStringLiteral("2"));
           ZetTekst(form, "FMfaFout", QStringLiteral("Code niet geaccepteerd, probeer opnieuw."));
         });
       }},
      {"login-vergeten",
       [] {
         return MaakLogin([](TLoginForm& form) {
           form.VergetenKlik();
           ZetTekst(form, "FVergetenInfo",
                    QStringLiteral("Als de gebruiker of het e-mailadres bestaat, ontvangt u een e-mail om uw "
                                   "wachtwoord te wijzigen. De link daarin is 60 minuten geldig."));
         });
       }},
  };
}

struct TThemaKeuze {
  const char* naam;
  int index;
};

TEST(Afbeeldingen, EachWindowUnderTheStandardAndTheDarkTheme) {
  // ZV_BUILD_DIR is a string literal, so it joins "/afbeeldingen" at compile time.
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  // Theme index 0 is written as "standaard" and index 3 as "donker" in the file names.
  for (const TThemaKeuze thema : {TThemaKeuze{"standaard", 0}, TThemaKeuze{"donker", 3}}) {
    // The theme is chosen through a throwaway widget before any window is made, so each window is
    // built under it.
    QWidget hoofd;
    PasThemaToe(&hoofd, thema.index, false);
    for (const TOpname& opname : Opnamen()) {
      std::unique_ptr<QWidget> venster = opname.maak();
      venster->show();
      const QImage beeld = venster->grab().toImage();
      // A grab of another size than the window fails, with the window's name in the message.
      EXPECT_EQ(beeld.size(), venster->size()) << opname.naam;
      const QString pad = map + QStringLiteral("/%1-%2.png").arg(opname.naam, thema.naam);
      EXPECT_TRUE(beeld.save(pad)) << pad.toStdString();
    }
  }
  // Index 0 is put back, so the next test in the same process starts under the standard theme.
  QWidget hoofd;
  PasThemaToe(&hoofd, 0, false);
}

}  // namespace
