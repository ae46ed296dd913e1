// What the charts share: the lighter hover colour, the PNG writer, shortening, the number
// format of bar values, and the KPI tile on screen and on a canvas.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <filesystem>
#include <fstream>

#include "grafiek_hulp.h"
#include "qt/klik.h"
#include "tijdelijke_map.h"
#include "uApplicatie.h"
#include "uCanvas.h"
#include "uKpiTegel.h"
#include "uMerk.h"

using namespace zv::test;

namespace {

TEST(Lichter, MovesEachChannelTowardsWhiteByTruncatedPercent) {
  struct TGeval {
    TKleur kleur;
    int procent;
    TKleur uitkomst;
  };
  // Each channel c becomes c + (255 - c) * p / 100, truncated: 0x5C at 35 gives 92 + 57 = 149 =
  // 0x95, black at 30 gives 76 = 0x4C, and a top byte above the colour is dropped.
  for (const TGeval g : {TGeval{0x5C6F0F, 35, 0x95A163}, TGeval{0x5C6F0F, 0, 0x5C6F0F}, TGeval{0x5C6F0F, 100, 0xFFFFFF},
                         TGeval{0x000000, 30, 0x4C4C4C}, TGeval{0xFF5C6F0F, 0, 0x5C6F0F}, TGeval{0x759E1D, 30, 0x9EBB60}})
    EXPECT_EQ(Lichter(g.kleur, g.procent), g.uitkomst) << std::hex << g.kleur << " " << std::dec << g.procent;
}

// Reads the whole file as raw bytes.
std::string Inhoud(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BewaarAlsPng, WritesTheBitmapAt96DpiAndReplacesAnExistingFile) {
  TTijdelijkeMap map;
  const auto pad = map.Pad() / "dashboard.png";
  // An existing file at the target path must be replaced.
  std::ofstream(pad) << "oud";
  QImage bitmap = NieuweBitmap(86, 47);
  bitmap.setPixelColor(5, 6, Kleur(MerkKleur));
  BewaarAlsPng(bitmap, QString::fromStdString(pad.string()));
  const QImage terug(QString::fromStdString(pad.string()));
  ASSERT_FALSE(terug.isNull());
  EXPECT_EQ(terug.size(), QSize(86, 47));
  EXPECT_EQ(Pixel(terug, 5, 6), MerkKleur);
  EXPECT_EQ(Pixel(terug, 0, 0), GrafiekWit);
  // Dots per meter times 0.0254 gives dots per inch; the stored value is a whole number, hence the
  // tolerance.
  EXPECT_NEAR(terug.dotsPerMeterX() * 0.0254, 96, 0.1);
  // Exactly one entry in the folder: the PNG and nothing left over from writing it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map.Pad()), {}), 1) << "no temporary file left";
}

TEST(BewaarAlsPng, AFailedWriteRaisesADutchMessageAndLeavesTheOldFileIntact) {
  TTijdelijkeMap map;
  const auto bestaand = map.Pad() / "bestaand.png";
  std::ofstream(bestaand) << "vorige afbeelding";
  // A directory named like a PNG file, as a target that cannot be written.
  std::filesystem::create_directory(map.Pad() / "map.png");
  struct TGeval {
    QImage bitmap;
    std::filesystem::path pad;
  };
  // A null image over an existing file, a path in a missing folder, and a path that is a
  // directory: each must throw with the message followed by the path.
  for (const TGeval& g : {TGeval{QImage(), bestaand}, TGeval{NieuweBitmap(4, 4), map.Pad() / "weg" / "x.png"},
                          TGeval{NieuweBitmap(4, 4), map.Pad() / "map.png"}}) {
    const QString naam = QString::fromStdString(g.pad.string());
    try {
      BewaarAlsPng(g.bitmap, naam);
      ADD_FAILURE() << "no error for " << g.pad;
    } catch (const std::runtime_error& fout) {
      EXPECT_TRUE(QString::fromUtf8(fout.what()).startsWith(QStringLiteral("Afbeelding opslaan mislukt: ") + naam))
          << fout.what();
    }
  }
  // The failed write of a null image left the old file's bytes as they were.
  EXPECT_EQ(Inhoud(bestaand), "vorige afbeelding");
  EXPECT_TRUE(std::filesystem::is_directory(map.Pad() / "map.png"));
  // Two entries remain: the old file and the directory.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map.Pad()), {}), 2) << "no temporary file left";
}

// Shortening measured with a real font on a 96 dpi bitmap.
struct TMeetOpzet {
  // Declaration order matters: members initialise in this order, the painter needs the bitmap and
  // the canvas needs the painter.
  QImage beeld = NieuweBitmap(10, 10);
  QPainter painter{&beeld};
  zv::detail::TCanvas canvas{painter};
  TMeetOpzet() { canvas.Letter(8, false, 0); }
};

TEST(Verkort, DropsFourCharactersAndAddsDotsUntilTheTextFits) {
  TMeetOpzet m;
  const QString tekst = QStringLiteral("Debiteur met een bijzonder lange naam");
  // The width of a prefix of the text, so shortening must cut into it.
  const int breedte = m.canvas.Breedte(QStringLiteral("Debiteur met een"));
  const QString kort = zv::detail::Verkort(m.canvas, tekst, breedte);
  EXPECT_LE(m.canvas.Breedte(kort), breedte);
  ASSERT_TRUE(kort.endsWith(QStringLiteral("...")));
  // The step before did not fit: one character more of the original, with the dots.
  const QString stapEerder = tekst.left(kort.size() - 3 + 1) + QStringLiteral("...");
  EXPECT_GT(m.canvas.Breedte(stapEerder), breedte);
  EXPECT_TRUE(tekst.startsWith(kort.chopped(3)));

  EXPECT_EQ(zv::detail::Verkort(m.canvas, tekst, 10000), tekst) << "a text that fits stays";
  // Fewer than four characters are never cut, even when too wide; WWWW loses all four and becomes
  // just the dots.
  EXPECT_EQ(zv::detail::Verkort(m.canvas, QStringLiteral("WWW"), 1), QStringLiteral("WWW")) << "three characters stay";
  EXPECT_EQ(zv::detail::Verkort(m.canvas, QStringLiteral("WWWW"), 1), QStringLiteral("..."));
  EXPECT_EQ(zv::detail::Verkort(m.canvas, QString(), 0), QString());
}

// The rule as written, one step at a time, against which the faster search is held.
QString VerkortStapVoorStap(const zv::detail::TCanvas& c, const QString& tekst, int breedte) {
  // Works on code points, so a step never splits a surrogate pair.
  QList<uint> tekens = tekst.toUcs4();
  const auto alsTekst = [&] { return QString::fromUcs4(reinterpret_cast<const char32_t*>(tekens.constData()), tekens.size()); };
  // Each step drops four code points and adds three dots, a net loss of one: abcd too wide becomes
  // "...", and three code points end the loop.
  while (c.Breedte(alsTekst()) > breedte && tekens.size() >= 4) {
    tekens.resize(tekens.size() - 4);
    tekens.append({'.', '.', '.'});
  }
  return alsTekst();
}

TEST(Verkort, GivesWhatTheStepByStepRuleGives) {
  TMeetOpzet m;
  // Widths from -5 to just past the full width in steps of 3, over mixed widths, accents, euro
  // signs and an emoji.
  for (const QString& tekst : {QStringLiteral("Jansen & Zonen Installatietechniek B.V. te Amersfoort"),
                               QStringLiteral("WWWWWWWWWWiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiWWWWW"), QStringLiteral("iiiiiiiiiiiiiiWWWWWWWWWW"),
                               QStringLiteral("Bakker Café·Restaurant €€€ 😀 Ölçü"), QStringLiteral("abcd")})
    for (int breedte = -5; breedte <= m.canvas.Breedte(tekst) + 2; breedte += 3)
      EXPECT_EQ(zv::detail::Verkort(m.canvas, tekst, breedte), VerkortStapVoorStap(m.canvas, tekst, breedte))
          << tekst.toStdString() << " @ " << breedte;
}

TEST(Verkort, CutsWholeCharactersOnly) {
  TMeetOpzet m;
  for (const QString& tekst : {QStringLiteral("€·€·€·€·€·€·€·€·€·€·€·€·€·"), QStringLiteral("Café Ærø 😀😀😀😀😀😀 Ölçü"),
                               QString(1000, QChar(0x20AC))}) {
    for (int breedte : {0, 20, 60, 120}) {
      const QString kort = zv::detail::Verkort(m.canvas, tekst, breedte);
      // A UTF-8 round trip changes a string only if it holds a lone surrogate.
      EXPECT_EQ(QString::fromUtf8(kort.toUtf8()), kort) << "no broken character";
      EXPECT_TRUE(tekst.startsWith(kort.endsWith(QStringLiteral("...")) ? kort.chopped(3) : kort));
      // Checks directly that no high surrogate is left without its low half.
      for (qsizetype i = 0; i < kort.size(); ++i)
        EXPECT_FALSE(kort[i].isHighSurrogate() && (i + 1 == kort.size() || !kort[i + 1].isLowSurrogate()));
    }
  }
  // Steps remove one euro each until four code points remain; the last step leaves only the dots.
  EXPECT_EQ(zv::detail::Verkort(m.canvas, QString(1000, QChar(0x20AC)), 0), QStringLiteral("..."));
}

TEST(AlgemeenGetal, FifteenDigitsLocaleSeparatorAndShortExponent) {
  // The previous default locale is restored after the checks; Dutch gives a comma as decimal
  // separator.
  const QLocale eerder;
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  struct TGeval {
    double x;
    const char* tekst;
  };
  // 0.1 + 0.2 is 0.30000000000000004 but fifteen digits give 0,3; exponents carry no plus sign or
  // padding, and 1.23456789012345678E17 rounds to 1,23456789012346E17.
  for (const TGeval g : {TGeval{12, "12"}, TGeval{2.5, "2,5"}, TGeval{1234567, "1234567"}, TGeval{1e300, "1E300"},
                         TGeval{0.1 + 0.2, "0,3"}, TGeval{1.5e-7, "1,5E-7"}, TGeval{123456789012345678.0, "1,23456789012346E17"}})
    EXPECT_EQ(zv::detail::AlgemeenGetal(g.x), QString::fromLatin1(g.tekst)) << g.x;
  QLocale::setDefault(eerder);
}

struct TTegelOpzet {
  QWidget ouder;
  // Tile at (216, 40), 198 wide, with its title and strip colour.
  TKpiTegel tegel{&ouder, 216, 40, 198, "BETAALD VOOR HERINNERING", 0x759E1D};
  TTegelOpzet() {
    ouder.resize(840, 200);
    ouder.show();
  }
};

// Reads the active window-text colour of the widget's palette.
TKleur TekstKleur(const QWidget* w) { return KleurWaarde(w->palette().color(QPalette::Active, QPalette::WindowText)); }

TEST(KpiTegel, CardStripAndLabelsAsBuilt) {
  TTegelOpzet opzet;
  TKpiTegel& t = opzet.tegel;
  EXPECT_EQ(t.FPaneel->parentWidget(), &opzet.ouder);
  // The panel is 64 high whatever the width.
  EXPECT_EQ(t.FPaneel->geometry(), QRect(216, 40, 198, 64));
  EXPECT_EQ(KleurWaarde(t.FPaneel->palette().color(QPalette::Window)), GrafiekWit);
  EXPECT_EQ(t.FPaneel->frameShape(), QFrame::NoFrame);
  const auto vlakken = t.FPaneel->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(vlakken.isEmpty());
  // The first direct QFrame child is the strip: 4 wide, full height, in the tile colour.
  QFrame* strip = vlakken.first();
  EXPECT_EQ(strip->geometry(), QRect(0, 0, 4, 64));
  EXPECT_EQ(KleurWaarde(strip->palette().color(QPalette::Window)), 0x759E1Du);

  struct TLabel {
    QLabel* label;
    QRect plek;
    const char* tekst;
    int punten;
    bool vet;
  };
  // Labels are inset 14 and 178 wide, 198 - 20; the value starts as "-" and the sub-line empty.
  for (const TLabel& l : {TLabel{t.FTitelLabel, {14, 8, 178, 15}, "BETAALD VOOR HERINNERING", 8, false},
                          TLabel{t.FWaardeLabel, {14, 24, 178, 24}, "-", 15, true},
                          TLabel{t.FSubLabel, {14, 48, 178, 13}, "", 7, false}}) {
    EXPECT_EQ(l.label->parentWidget(), t.FPaneel.data());
    EXPECT_EQ(l.label->geometry(), l.plek) << l.tekst;
    EXPECT_EQ(l.label->text(), QString::fromUtf8(l.tekst));
    EXPECT_EQ(l.label->font().pointSize(), l.punten) << l.tekst;
    EXPECT_EQ(l.label->font().bold(), l.vet) << l.tekst;
    EXPECT_EQ(l.label->textFormat(), Qt::PlainText);
  }
  EXPECT_EQ(TekstKleur(t.FTitelLabel), GrafiekGrijs);
  EXPECT_EQ(TekstKleur(t.FSubLabel), GrafiekGrijs);
  // Plain text format shows the tags in the sub-line literally.
  t.Zet("17", "€ 1.234,56 · <b>x</b>");
  EXPECT_EQ(t.FWaardeLabel->text(), QStringLiteral("17"));
  EXPECT_EQ(t.FSubLabel->text(), QStringLiteral("€ 1.234,56 · <b>x</b>"));
  // Without OnKlik the panel keeps the arrow cursor.
  EXPECT_EQ(t.FPaneel->cursor().shape(), Qt::ArrowCursor) << "not clickable";
}

TEST(KpiTegel, ClicksOnEveryPartReachOnKlikWithTheCardAsSender) {
  TTegelOpzet opzet;
  TKpiTegel& t = opzet.tegel;
  std::vector<QWidget*> afzenders;
  t.OnKlik = [&](QWidget* sender) { afzenders.push_back(sender); };
  // Zet after OnKlik is set gives panel and labels the hand cursor.
  t.Zet("3", "sub");
  for (QWidget* w : {static_cast<QWidget*>(t.FPaneel.data()), static_cast<QWidget*>(t.FTitelLabel.data()),
                     static_cast<QWidget*>(t.FWaardeLabel.data()), static_cast<QWidget*>(t.FSubLabel.data())})
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
  QFrame* strip = t.FPaneel->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly).first();
  EXPECT_EQ(strip->cursor().shape(), Qt::ArrowCursor) << "the strip keeps the default cursor";
  // Clicks on all five parts, the strip included, report the panel as sender.
  for (QWidget* w : {static_cast<QWidget*>(t.FPaneel.data()), static_cast<QWidget*>(strip),
                     static_cast<QWidget*>(t.FTitelLabel.data()), static_cast<QWidget*>(t.FWaardeLabel.data()),
                     static_cast<QWidget*>(t.FSubLabel.data())})
    KlikOp(w);
  EXPECT_EQ(afzenders, std::vector<QWidget*>(5, t.FPaneel.data()));
}

TEST(KpiTegel, OnKlikSetAfterZetKeepsTheCursorButTakesClicks) {
  TTegelOpzet opzet;
  opzet.tegel.Zet("1", "");
  int kliks = 0;
  opzet.tegel.OnKlik = [&](QWidget*) { ++kliks; };
  // OnKlik set after Zet leaves the arrow cursor, yet a click is still reported.
  EXPECT_EQ(opzet.tegel.FWaardeLabel->cursor().shape(), Qt::ArrowCursor);
  KlikOp(opzet.tegel.FWaardeLabel);
  EXPECT_EQ(kliks, 1);
  opzet.tegel.Zet("2", "");
  EXPECT_EQ(opzet.tegel.FWaardeLabel->cursor().shape(), Qt::PointingHandCursor);
  // Clearing OnKlik and calling Zet keeps the hand cursor.
  opzet.tegel.OnKlik = nullptr;
  opzet.tegel.Zet("3", "");
  EXPECT_EQ(opzet.tegel.FWaardeLabel->cursor().shape(), Qt::PointingHandCursor) << "Zet never clears a cursor";
}

TEST(KpiTegel, ClickErrorsGoToTheStandardReportAndAFreedTileHearsNothing) {
  QWidget ouder;
  ouder.show();
  auto tegel = std::make_unique<TKpiTegel>(&ouder, 8, 8, 198, "TER INCASSO", 0x305AD8);
  tegel->OnKlik = [](QWidget*) { throw std::runtime_error("Details laden mislukt: weg"); };
  QString gemeld;
  zv::seam::ZetFoutMelder([&](const QString& m) { gemeld = m; });
  KlikOp(tegel->FTitelLabel);
  EXPECT_EQ(gemeld, QStringLiteral("Details laden mislukt: weg"));
  // The label pointer is kept before the tile is freed; a click on it afterwards must reach no
  // report.
  QLabel* label = tegel->FTitelLabel;
  tegel.reset();
  gemeld.clear();
  KlikOp(label);
  zv::seam::ZetFoutMelder(nullptr);
  EXPECT_TRUE(gemeld.isEmpty());
}

TEST(TekenKpiTegel, FrameStripAndTextsAtScaleOneAndTwo) {
  for (int s : {1, 2}) {
    QImage beeld = NieuweBitmap(200 * s, 120 * s);
    {
      QPainter p(&beeld);
      TekenKpiTegel(p, 10 * s, 20 * s, 158 * s, 88 * s, MerkKleur, "1.234", "Herinneringen (30d)", "vandaag 3 · totaal 9", s);
    }
    const int x = 10 * s, y = 20 * s, w = 158 * s, h = 88 * s;
    // Frame on the last column and last row of the tile; one column further stays white.
    EXPECT_EQ(Pixel(beeld, x + w - 1, y + 5), GrafiekKader);
    EXPECT_EQ(Pixel(beeld, x + 20, y + h - 1), GrafiekKader);
    EXPECT_EQ(Pixel(beeld, x + w, y + 5), GrafiekWit);
    // On the middle row the tile colour forms a single run 4s wide at the left edge.
    EXPECT_EQ(Reeksen(beeld, y + h / 2, MerkKleur, x, x + w), (std::vector<std::pair<int, int>>{{x, 4 * s}})) << s;
    // The strip stops one row above the bottom frame.
    EXPECT_EQ(Pixel(beeld, x + 2, y + h - 2), MerkKleur);
    EXPECT_EQ(Pixel(beeld, x + 2, y + h - 1), GrafiekKader);
    EXPECT_GT(Inkt(beeld, x + 12 * s, y + 8 * s, 100 * s, 10 * s), 0) << "title";
    EXPECT_GT(Inkt(beeld, x + 12 * s, y + 22 * s, 60 * s, 22 * s), 0) << "value";
    EXPECT_GT(Inkt(beeld, x + 12 * s, y + h - 20 * s, 100 * s, 10 * s), 0) << "sub-line";
  }
}

TEST(TekenKpiTegel, ShortensTitleAndSubButNeverTheValueAndScaleZeroIsOne) {
  const auto teken = [](int s, const std::string& waarde, const std::string& titel, const std::string& sub) {
    // The bitmap is wider than the tile so a value running past the tile shows as ink.
    QImage beeld = NieuweBitmap(400, 120);
    QPainter p(&beeld);
    TekenKpiTegel(p, 10, 10, 158, 88, MerkKleur, waarde, titel, sub, s);
    // Ends painting before the bitmap is returned.
    p.end();
    return beeld;
  };
  const std::string lang(1000, 'm');
  const QImage beeld = teken(1, std::string(30, '8'), lang, lang);
  // Both title and sub-line leave the tile's last 8 columns empty.
  EXPECT_EQ(Inkt(beeld, 10 + 158 - 8, 12, 7, 14), 0) << "title ends within w - 20s";
  EXPECT_EQ(Inkt(beeld, 10 + 158 - 8, 10 + 88 - 20, 7, 12), 0) << "sub-line too";
  EXPECT_GT(Inkt(beeld, 170, 32, 200, 22), 0) << "the value runs on past the tile";
  EXPECT_EQ(Inkt(teken(1, "5", "TER", ""), 22, 10 + 88 - 22, 140, 14), 0) << "no sub-line";
  // Scale 0 and negative scales draw the same pixels as scale 1.
  EXPECT_EQ(teken(0, "5", "Titel", "sub"), teken(1, "5", "Titel", "sub"));
  EXPECT_EQ(teken(-3, "5", "Titel", "sub"), teken(1, "5", "Titel", "sub"));
  // A lower-case title draws the same pixels as its capitals, euro sign included.
  EXPECT_EQ(teken(1, "5", "regelingen €", "x"), teken(1, "5", "REGELINGEN €", "x")) << "ASCII capitals";
}

}  // namespace
