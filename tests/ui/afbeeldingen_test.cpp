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
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "uMakers.h"
#include "uMerk.h"
#include "uSplash.h"
#include "uThema.h"
#include "uVraag.h"

namespace {

struct TOpname {
  const char* naam;
  // Builds the window under the current theme; it is shown, grabbed and freed.
  std::function<std::unique_ptr<QWidget>()> maak;
};

// Every kind of control the theme pass tells apart, with the header bar and zebra rows.
std::unique_ptr<QWidget> MaakThemaStaal() {
  auto venster = std::make_unique<QDialog>();
  venster->resize(720, 400);
  TMerkBalk balk;
  MaakKopBalk(balk, venster.get(), 720);
  balk.TitelLabel->setText(QStringLiteral("Debiteuren"));
  balk.GebruikerLabel->setText(QStringLiteral("jansen (beheerder)"));
  new QLabel(QStringLiteral("Klaar - log in om te beginnen."), venster.get());
  venster->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).last()->setGeometry(16, 56, 680, 18);
  auto* tabs = new QTabWidget(venster.get());
  tabs->setGeometry(16, 80, 688, 304);
  auto* blad = new QWidget;
  blad->setProperty(TagEigenschap, 1);
  tabs->addTab(blad, QStringLiteral("Debiteuren"));
  tabs->addTab(new QWidget, QStringLiteral("Organisatie"));
  auto* fout = new QLabel(QStringLiteral("Foutmelding blijft rood"), blad);
  fout->setGeometry(12, 12, 300, 18);
  QPalette rood = fout->palette();
  rood.setColor(QPalette::WindowText, Kleur(0x0000FF));
  fout->setPalette(rood);
  (new QLineEdit(QStringLiteral("Zoeken"), blad))->setGeometry(12, 36, 200, 24);
  (new QCheckBox(QStringLiteral("Alleen open posten"), blad))->setGeometry(224, 38, 200, 20);
  MaakKnop(blad, QStringLiteral("&Vernieuwen"), 560, 36, 110, nullptr);
  QTreeWidget* lijst = MaakLijst(blad, {"id", "naam", "saldo"}, 12, 70, 660, 196, nullptr);
  for (int i = 1; i <= 6; ++i)
    new QTreeWidgetItem(lijst, {QString::number(i), QStringLiteral("Debiteur %1").arg(i), QStringLiteral("€ 1.250,00")});
  lijst->topLevelItem(2)->setSelected(true);
  PasThemaToe(venster.get(), HuidigThema(), IsCompact());
  return venster;
}

std::vector<TOpname> Opnamen() {
  return {
      {"over", [] { return std::make_unique<TSplashForm>(); }},
      {"vraag-kort",
       [] {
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
  };
}

struct TThemaKeuze {
  const char* naam;
  int index;
};

TEST(Afbeeldingen, EachWindowUnderTheStandardAndTheDarkTheme) {
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  for (const TThemaKeuze thema : {TThemaKeuze{"standaard", 0}, TThemaKeuze{"donker", 3}}) {
    QWidget hoofd;
    PasThemaToe(&hoofd, thema.index, false);
    for (const TOpname& opname : Opnamen()) {
      std::unique_ptr<QWidget> venster = opname.maak();
      venster->show();
      const QImage beeld = venster->grab().toImage();
      EXPECT_EQ(beeld.size(), venster->size()) << opname.naam;
      const QString pad = map + QStringLiteral("/%1-%2.png").arg(opname.naam, thema.naam);
      EXPECT_TRUE(beeld.save(pad)) << pad.toStdString();
    }
  }
  QWidget hoofd;
  PasThemaToe(&hoofd, 0, false);
}

}  // namespace
