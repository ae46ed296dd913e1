// The yes/no question: its answers, its layout around the question, its captions and theme.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "kop_hulp.h"
#include "modaal_hulp.h"
#include "uMerk.h"
#include "uTeksten.h"
#include "uThema.h"
#include "uVraag.h"

namespace {

// Searches all descendants for the first button whose caption matches exactly, including the "&"
// mnemonic marker, and returns null when none does; the lambdas that call click() on the result
// assume the button is there.
QPushButton* Knop(QWidget* venster, const QString& tekst) {
  for (QPushButton* k : venster->findChildren<QPushButton*>())
    if (k->text() == tekst) return k;
  return nullptr;
}

// Only labels placed directly on the window are searched, so the title labels inside the header
// bar's frame are skipped and the first direct label is taken as the question.
QLabel* VraagLabel(QWidget* venster) {
  return venster->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

class VraagTest : public ::testing::Test {
 protected:
  // Frees the text catalogue and re-applies theme 0, not compact, through a throwaway widget, so
  // captions or a theme set by one test do not carry over into the next.
  void TearDown() override {
    VrijTeksten();
    QWidget leeg;
    PasThemaToe(&leeg, 0, false);
  }
};

// Each action is handed to BijModaal before VraagJaNee, which waits until the question is
// answered, so the action reaches the window that call opens; only the two Enter keys and the Ja
// button may give true.
TEST_F(VraagTest, OnlyTheYesButtonAnswersYes) {
  struct TGeval {
    const char* naam;
    std::function<void(QWidget*)> actie;
    bool antwoord;
  };
  const TGeval gevallen[] = {
      {"Enter", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Return); }, true},
      {"Enter op het numerieke blok", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Enter); }, true},
      {"knop Ja", [](QWidget* w) { Knop(w, "&Ja")->click(); }, true},
      {"Escape", [](QWidget* w) { zv::test::DrukToets(w, Qt::Key_Escape); }, false},
      {"knop Nee", [](QWidget* w) { Knop(w, "&Nee")->click(); }, false},
      {"sluitknop", [](QWidget* w) { w->close(); }, false},
  };
  for (const TGeval& g : gevallen) {
    zv::test::BijModaal(g.actie);
    EXPECT_EQ(VraagJaNee(QStringLiteral("Werkplek intrekken"), QStringLiteral("Weet u het zeker?")), g.antwoord)
        << g.naam;
  }
}

// A one-line question puts the label at (24,64), 392 wide, which leaves 24 on each side of the
// 440-wide window; with label height h the buttons sit at 80+h and the window is 120+h high, which
// is the 28-high buttons plus 12 below.
TEST_F(VraagTest, OneLineQuestionPutsTheButtons16PixelsBelowIt) {
  auto venster = zv::detail::MaakVraagVenster(QStringLiteral("Notitie verwijderen"), QStringLiteral("Verwijderen?"));
  EXPECT_EQ(venster->windowTitle(), QStringLiteral("Zalvento"));
  QLabel* vraag = VraagLabel(venster.get());
  ASSERT_NE(vraag, nullptr);
  EXPECT_EQ(vraag->text(), QStringLiteral("Verwijderen?"));
  EXPECT_EQ(vraag->pos(), QPoint(24, 64));
  EXPECT_EQ(vraag->width(), 392);
  EXPECT_TRUE(vraag->wordWrap());
  // The height must equal the word-wrapped text height at the label's 392 width, measured with a
  // tall enough box, so the label is sized to its text and no taller.
  EXPECT_EQ(vraag->height(), vraag->fontMetrics().boundingRect(QRect(0, 0, 392, 1000), Qt::TextWordWrap, "Verwijderen?").height());
  const int y = 64 + vraag->height() + 16;
  EXPECT_EQ(Knop(venster.get(), "&Ja")->geometry(), QRect(236, y, 90, 28));
  EXPECT_EQ(Knop(venster.get(), "&Nee")->geometry(), QRect(332, y, 90, 28));
  EXPECT_TRUE(Knop(venster.get(), "&Ja")->isDefault());
  EXPECT_EQ(venster->size(), QSize(440, y + 40));
  // Equal minimum and maximum size keep the user from resizing the question.
  EXPECT_EQ(venster->minimumSize(), venster->maximumSize());
}

// The same window built for a one-word question gives the height to compare against, so the six
// repeated sentences must wrap to more than three such lines.
TEST_F(VraagTest, LongQuestionWrapsAndPushesTheButtonsDown) {
  const QString lang = QStringLiteral("De werkplekregistratie van deze computer wordt gewist. ").repeated(6);
  auto kort = zv::detail::MaakVraagVenster(QString(), QStringLiteral("Kort?"));
  auto venster = zv::detail::MaakVraagVenster(QString(), lang);
  QLabel* vraag = VraagLabel(venster.get());
  EXPECT_EQ(vraag->width(), 392);
  EXPECT_GT(vraag->height(), 3 * VraagLabel(kort.get())->height());
  EXPECT_EQ(Knop(venster.get(), "&Ja")->y(), 64 + vraag->height() + 16);
  EXPECT_EQ(venster->height(), Knop(venster.get(), "&Ja")->y() + 40);
}

// The bar spans the full 440 width and is 48 high, so the question label at y 64 stands 16 below
// it.
TEST_F(VraagTest, HeaderBarCarriesTheTitle) {
  auto venster = zv::detail::MaakVraagVenster(QStringLiteral("Rol opslaan"), QStringLiteral("Opslaan?"));
  auto* balk = venster->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(balk, nullptr);
  EXPECT_EQ(balk->geometry(), QRect(0, 0, 440, 48));
  QStringList teksten;
  for (QLabel* l : balk->findChildren<QLabel*>()) teksten << l->text();
  EXPECT_TRUE(teksten.contains(QStringLiteral("Rol opslaan")));
}

// The window is narrower than the main window: its title stands whole between the brand
// name and the bar's right margin, also with a company name added.
TEST_F(VraagTest, TitleIsDrawnWholeRightOfTheBrandName) {
  // The third title adds a company name in brackets; every pixel column from just right of the
  // brand name to the window edge must match a reference picture of the whole title.
  for (const char* tekst : {"Notitie verwijderen", "Bedrijfsrol wijzigen", "Notitie wissen (Korenbloem)"}) {
    const QString titel = QString::fromUtf8(tekst);
    SCOPED_TRACE(tekst);
    auto venster = zv::detail::MaakVraagVenster(titel, QStringLiteral("Doorgaan?"));
    venster->show();
    const TMerkBalk balk = zv::test::KopVan(venster.get(), titel);
    ASSERT_NE(balk.TitelLabel, nullptr);
    const zv::test::TKopBeeld kop = zv::test::LeesKop(balk);
    ASSERT_FALSE(kop.titel.isEmpty());
    EXPECT_GT(kop.titel.left(), kop.merkNaam.right());
    EXPECT_TRUE(QRect(0, 0, 440, 48).contains(kop.titel));
    const QImage geheel = zv::test::TitelReferentie(440, titel, 428);
    EXPECT_TRUE(zv::test::GelijkeKolommen(kop.beeld, geheel, kop.merkNaam.right() + 1, 440));
  }
}

// The catalogue text replaces the Ja caption and keeps its "&" mnemonic, while the entry with
// empty texts must leave the Nee button with its own default caption.
TEST_F(VraagTest, CaptionsComeFromTheTextCatalogue) {
  zv::detail::VulTeksten({{"knop_ja", "Ja", "Akkoord"}, {"KNOP_NEE", "", ""}});
  auto venster = zv::detail::MaakVraagVenster(QString(), QStringLiteral("Doorgaan?"));
  EXPECT_NE(Knop(venster.get(), "&Akkoord"), nullptr);
  EXPECT_NE(Knop(venster.get(), "&Nee"), nullptr);
}

// The theme is applied to another widget before the question exists, so the window takes its
// colours from the theme active at creation; the header bar keeps the brand colour whatever the
// theme.
TEST_F(VraagTest, FollowsTheThemeActiveWhenItOpens) {
  QWidget hoofd;
  PasThemaToe(&hoofd, ThemaIndex("donker"), true);
  auto venster = zv::detail::MaakVraagVenster(QStringLiteral("Titel"), QStringLiteral("Vraag?"));
  EXPECT_EQ(KleurWaarde(venster->palette().color(QPalette::Window)), 0x2D2925u);
  EXPECT_EQ(KleurWaarde(VraagLabel(venster.get())->palette().color(QPalette::Active, QPalette::WindowText)), 0xD2CDC8u);
  auto* balk = venster->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  EXPECT_EQ(KleurWaarde(balk->palette().color(QPalette::Window)), MerkKleur);
  EXPECT_EQ(HuidigThema(), 3);
  EXPECT_TRUE(IsCompact());
}

// Markup in the question and the title must reach the labels unchanged and be shown as plain text,
// and exactly one label may carry the title.
TEST_F(VraagTest, QuestionAndTitleShowUserTextLiterally) {
  // A crafted user name must not change what the question appears to say.
  const QString vraag = QStringLiteral("Rol van <b>jan</b> wijzigen?<br>Geen <i>toegang</i>");
  auto venster = zv::detail::MaakVraagVenster(QStringLiteral("<u>Rol</u>"), vraag);
  QLabel* label = VraagLabel(venster.get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), vraag);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  int titels = 0;
  for (QLabel* l : venster->findChildren<QLabel*>()) {
    if (l->text() != QStringLiteral("<u>Rol</u>")) continue;
    ++titels;
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
  }
  EXPECT_EQ(titels, 1);
}

}  // namespace
