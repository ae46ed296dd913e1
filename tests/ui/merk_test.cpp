// Brand drawing: the logo, the brand banner and the header bar.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include "kop_hulp.h"
#include "uMerk.h"

namespace {

// Pixel reads one pixel of an image as a TKleur; Tekst reads the active window-text colour of a
// widget's palette.
TKleur Pixel(const QImage& beeld, int x, int y) { return KleurWaarde(beeld.pixelColor(x, y)); }
TKleur Tekst(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Active, QPalette::WindowText)); }

// The labels of a brand panel with text, in creation order.
std::vector<QLabel*> TekstLabels(QWidget* paneel) {
  // Only direct children are searched, and a label with a pixmap (the logo) is left out, so the
  // result holds the text labels alone.
  std::vector<QLabel*> labels;
  for (QLabel* l : paneel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->pixmap().isNull()) labels.push_back(l);
  return labels;
}

// TekenLogo resizes the image to n by n whatever its starting size (here 5 by 5). The ring's x on
// the middle line moves with n: 3 at 60, 2 at 32, 1 at 29.
TEST(Logo, RingAndBackgroundFollowTheSide) {
  struct TGeval {
    int n, ring;
  };
  for (const TGeval g : {TGeval{60, 3}, TGeval{32, 2}, TGeval{29, 1}}) {
    QImage beeld(5, 5, QImage::Format_RGB32);
    TekenLogo(beeld, g.n);
    // The 5 by 5 start image must not survive; the logo always has the requested side.
    ASSERT_EQ(beeld.size(), QSize(g.n, g.n));
    // Both opposite corners lie outside the ring and keep the brand background.
    EXPECT_EQ(Pixel(beeld, 0, 0), MerkKleur) << g.n;
    EXPECT_EQ(Pixel(beeld, g.n - 1, g.n - 1), MerkKleur) << g.n;
    // Left of the ring on the middle line brand, just inside it white.
    EXPECT_EQ(Pixel(beeld, g.ring - 1, g.n / 2), MerkKleur) << g.n;
    EXPECT_EQ(Pixel(beeld, g.ring + 1, g.n / 2), 0xFFFFFFu) << g.n;
  }
}

// Counts brand-coloured pixels in the inner square from 8 to 51 and tracks the leftmost and
// rightmost of them.
TEST(Logo, EuroSignIsDrawnInBrandColourAroundTheCentre) {
  QImage beeld;
  TekenLogo(beeld, 60);
  // links starts at 60, beyond any x tested, and rechts at 0, so the first hit sets both.
  int merk = 0, links = 60, rechts = 0;
  for (int y = 8; y < 52; ++y)
    for (int x = 8; x < 52; ++x)
      if (Pixel(beeld, x, y) == MerkKleur) {
        ++merk;
        links = std::min(links, x);
        rechts = std::max(rechts, x);
      }
  EXPECT_GT(merk, 100);
  // links plus rechts within 6 of 60 means the sign's midpoint lies within 3 pixels of x = 30.
  EXPECT_LE(std::abs((links + rechts) - 60), 6);  // centred within a few pixels
}

// The brand panel is a 112-high frameless strip across the given width, filled with the brand
// colour.
TEST(MerkPaneel, PositionsFontsAndColours) {
  QDialog venster;
  venster.resize(440, 300);
  QFrame* paneel = MaakMerkPaneel(&venster, 440);
  EXPECT_EQ(paneel->parentWidget(), &venster);
  EXPECT_EQ(paneel->geometry(), QRect(0, 0, 440, 112));
  EXPECT_EQ(KleurWaarde(paneel->palette().color(QPalette::Window)), MerkKleur);
  EXPECT_TRUE(paneel->autoFillBackground());
  EXPECT_EQ(paneel->frameShape(), QFrame::NoFrame);

  // findChild returns the first label found; the assertion that it has a pixmap confirms it is the
  // logo.
  auto* logo = paneel->findChild<QLabel*>();
  ASSERT_FALSE(logo->pixmap().isNull());
  // The logo is 60 by 60 at (24, 26), which centres it vertically in the 112-high panel: 26 + 60 +
  // 26 = 112.
  EXPECT_EQ(logo->geometry(), QRect(24, 26, 60, 60));
  EXPECT_EQ(logo->pixmap().size(), QSize(60, 60));

  // Two text labels in order: the brand name and the subtitle.
  const auto labels = TekstLabels(paneel);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Zalvento"));
  EXPECT_EQ(labels[0]->geometry(), QRect(104, 28, 320, 34));
  EXPECT_EQ(labels[0]->font().family(), QStringLiteral("Segoe UI"));
  EXPECT_EQ(labels[0]->font().pointSize(), 22);
  EXPECT_TRUE(labels[0]->font().bold());
  EXPECT_EQ(labels[1]->text(), QStringLiteral("Debiteurenbeheer - desktopclient"));
  // The subtitle starts at x 106, two pixels right of the name at 104.
  EXPECT_EQ(labels[1]->geometry(), QRect(106, 70, 320, 20));
  EXPECT_EQ(labels[1]->font().pointSize(), 10);
  EXPECT_FALSE(labels[1]->font().bold());
  // White text on labels that do not fill their own background, so the panel's brand colour shows
  // behind them.
  for (QLabel* l : labels) {
    EXPECT_EQ(Tekst(l), 0xFFFFFFu);
    EXPECT_FALSE(l->autoFillBackground());
  }
}

// MaakKopBalk fills the TMerkBalk record with the bar and its title and user labels, all parented
// to the bar, which itself sits on the window.
TEST(KopBalk, PartsOfTheRecordAndTheirPlaces) {
  QWidget venster;
  venster.resize(720, 520);
  TMerkBalk balk;
  MaakKopBalk(balk, &venster, 720);
  ASSERT_NE(balk.Paneel, nullptr);
  EXPECT_EQ(balk.Paneel->parentWidget(), &venster);
  EXPECT_EQ(balk.TitelLabel->parentWidget(), balk.Paneel);
  EXPECT_EQ(balk.GebruikerLabel->parentWidget(), balk.Paneel);
  // The header bar is 48 high across the given width.
  EXPECT_EQ(balk.Paneel->geometry(), QRect(0, 0, 720, 48));
  EXPECT_EQ(KleurWaarde(balk.Paneel->palette().color(QPalette::Window)), MerkKleur);
  EXPECT_EQ(balk.TitelLabel->geometry(), QRect(108, 14, 330, 20));
  EXPECT_EQ(balk.GebruikerLabel->geometry(), QRect(448, 15, 260, 18));
  // Title and user line start empty and are right aligned; the caller sets their text later.
  EXPECT_TRUE(balk.TitelLabel->text().isEmpty());
  EXPECT_TRUE(balk.GebruikerLabel->text().isEmpty());
  EXPECT_TRUE(balk.TitelLabel->alignment() & Qt::AlignRight);
  EXPECT_TRUE(balk.GebruikerLabel->alignment() & Qt::AlignRight);
  EXPECT_EQ(balk.TitelLabel->font().pointSize(), 11);
  EXPECT_EQ(balk.GebruikerLabel->font().pointSize(), 9);

  // Three text labels: the brand name, the title and the user line.
  const auto labels = TekstLabels(balk.Paneel);
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0]->text(), QStringLiteral("Zalvento"));
  EXPECT_EQ(labels[0]->geometry(), QRect(52, 12, 220, 24));
  EXPECT_EQ(labels[0]->font().pointSize(), 13);
  EXPECT_TRUE(labels[0]->font().bold());
  for (QLabel* l : labels) EXPECT_EQ(Tekst(l), 0xFFFFFFu);
  auto* logo = balk.Paneel->findChild<QLabel*>();
  // The 32-high logo at y 8 is centred in the 48-high bar: 8 + 32 + 8 = 48.
  EXPECT_EQ(logo->geometry(), QRect(12, 8, 32, 32));
}

// Both labels are plain text, so markup in a name or role is shown as typed and never rendered.
TEST(KopBalk, TitleAndUserLinesShowTheirTextLiterally) {
  QWidget venster;
  TMerkBalk balk;
  MaakKopBalk(balk, &venster, 720);
  for (QLabel* label : {balk.TitelLabel, balk.GebruikerLabel}) {
    label->setText(QStringLiteral("[<b>jan</b>, beheerder]"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("[<b>jan</b>, beheerder]"));
  }
}

// Growing the window from 720 to 960 wide, 240 more, stretches the bar and moves both right-hand
// labels by 240: title x 108 to 348, user x 448 to 688.
TEST(KopBalk, StretchesAndRightLabelsFollowWhenTheWindowGrows) {
  QWidget venster;
  venster.resize(720, 520);
  TMerkBalk balk;
  MaakKopBalk(balk, &venster, 720);
  venster.show();
  venster.resize(960, 760);
  EXPECT_EQ(balk.Paneel->geometry(), QRect(0, 0, 960, 48));
  EXPECT_EQ(balk.TitelLabel->geometry(), QRect(348, 14, 330, 20));
  EXPECT_EQ(balk.GebruikerLabel->geometry(), QRect(688, 15, 260, 18));
}

// At width 440 the user line keeps its 260 width at the right margin: 440 - 12 - 260 = 168. The
// title then ends at 427, the same right edge, and starts right of the brand name's drawn text.
TEST(KopBalk, NarrowParentKeepsTheUserLineAndMovesTheTitleRightOfTheBrandName) {
  QWidget venster;
  venster.resize(440, 120);
  TMerkBalk balk;
  MaakKopBalk(balk, &venster, 440);
  QLabel* naam = zv::test::MerkNaam(balk);
  // The title must start right of where the brand name's text ends, measured with the name's own
  // font.
  EXPECT_GT(balk.TitelLabel->x(), naam->x() + naam->fontMetrics().horizontalAdvance(naam->text()));
  EXPECT_EQ(balk.TitelLabel->geometry().right(), 427);
  EXPECT_EQ(balk.TitelLabel->y(), 14);
  EXPECT_EQ(balk.TitelLabel->height(), 20);
  EXPECT_EQ(balk.GebruikerLabel->geometry(), QRect(168, 15, 260, 18));
}

// The title as drawn, against the brand name and the window's edges. Where the title's
// place of the main window lies inside the window, the title ends where that place ends;
// in a narrower window it ends at the bar's right margin. Either way it is drawn right of
// the brand name, whole when it fits there and else cut short with "…".
TEST(KopBalk, TitleIsDrawnRightOfTheBrandNameAndCutShortOnlyWhenItDoesNotFit) {
  // Each case: window width, title text, the first x after the title's place, and whether the
  // title is expected to be cut short.
  struct TGeval {
    int w;
    const char* titel;
    int einde;  // first x after the title's place
    bool afgekort;
  };
  // At 720 the title's place ends at 108 + 330 = 438, at 960 at 348 + 330 = 678; the 440 and 560
  // windows end at the bar's right margin, w - 12 (428 and 548). The long titles are the ones
  // expected to be cut short.
  const TGeval gevallen[] = {
      {720, "Debiteuren", 438, false},
      {720, "Inloggen", 438, false},
      {960, "Dashboard", 678, false},
      {720, "Debiteuren, facturen en werkvoorraad van Korenbloem Installatietechniek B.V.", 438, true},
      {440, "Notitie verwijderen", 428, false},
      {440, "Bedrijfsrol wijzigen", 428, false},
      {440, "Werkplekregistratie wissen", 428, false},
      {440, "Notitie wissen (Korenbloem)", 428, false},
      {560, "Lokale AI installeren", 548, false},
      {440, "Werkplekregistratie wissen voor alle gebruikers van Korenbloem", 428, true},
      {560, "Lokale AI installeren en een eerste model ophalen voor deze werkplek", 548, true},
  };
  const QString puntjes = QStringLiteral("\u2026");
  // Width of the "…" in the title's font, Segoe UI 11 points, used to find where it must be drawn.
  const int puntjesBreedte = QFontMetrics(QFont(QStringLiteral("Segoe UI"), 11)).horizontalAdvance(puntjes);
  for (const TGeval& g : gevallen) {
    const QString titel = QString::fromUtf8(g.titel);
    SCOPED_TRACE(std::to_string(g.w) + " " + g.titel);
    QWidget venster;
    venster.resize(g.w, 120);
    TMerkBalk balk;
    MaakKopBalk(balk, &venster, g.w);
    balk.TitelLabel->setText(titel);
    venster.show();
    // LeesKop reads the bar as drawn; its titel and merkNaam rectangles and its beeld image are
    // checked below.
    const zv::test::TKopBeeld kop = zv::test::LeesKop(balk);

    ASSERT_FALSE(kop.titel.isEmpty());
    ASSERT_FALSE(kop.merkNaam.isEmpty());
    EXPECT_FALSE(kop.titel.intersects(kop.merkNaam));
    EXPECT_GT(kop.titel.left(), kop.merkNaam.right());
    EXPECT_TRUE(QRect(0, 0, g.w, 48).contains(kop.titel));
    // The title's right edge lies between einde - 4 and einde - 1, so at 720 between 434 and 437.
    EXPECT_LE(kop.titel.right(), g.einde - 1);
    EXPECT_GE(kop.titel.right(), g.einde - 4);

    // Right of the brand name the bar shows what a plain label ending at einde shows of the
    // whole title, unless the title is cut short; then its last character is the "…".
    const int vrij = kop.merkNaam.right() + 1;
    const QImage geheel = zv::test::TitelReferentie(g.w, titel, g.einde);
    // The columns from vrij to the right edge match a plain label of the whole title exactly when
    // the title is not cut short.
    EXPECT_EQ(zv::test::GelijkeKolommen(kop.beeld, geheel, vrij, g.w), !g.afgekort);
    if (g.afgekort) {
      const QImage alleenPuntjes = zv::test::TitelReferentie(g.w, puntjes, g.einde);
      // When cut short, the columns from einde minus the "…" width match a label drawing only the
      // "…".
      EXPECT_TRUE(zv::test::GelijkeKolommen(kop.beeld, alleenPuntjes, g.einde - puntjesBreedte, g.w));
    }
  }
}

}  // namespace
