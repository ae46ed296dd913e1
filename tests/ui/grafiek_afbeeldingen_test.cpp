// Renders each chart with data, hovered and empty, and the KPI tiles, to PNG files in
// <build>/afbeeldingen/ for a reviewer to look at: run `grafiek_afbeeldingen_test`.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "grafiek_hulp.h"
#include "uDonutGrafiek.h"
#include "uKpiTegel.h"
#include "uMerk.h"
#include "uStaafGrafiek.h"
#include "uStapelBalken.h"

using namespace zv::test;

namespace {

// Created by the test before any image is saved; each image lands here as grafiek-<naam>.png.
const QString Map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");

void Bewaar(const QImage& beeld, const char* naam) {
  // ASSERT in a void helper only returns from Bewaar, so a null image is reported and skipped
  // while the caller goes on to its next shot.
  ASSERT_FALSE(beeld.isNull()) << naam;
  BewaarAlsPng(beeld, Map + QStringLiteral("/grafiek-%1.png").arg(QString::fromLatin1(naam)));
}

// The chart on screen as it is, hovered over (x, y), and after empty data.
void Opnamen(TGrafiek& grafiek, const char* naam, int x, int y, const std::function<void()>& leeg) {
  grafiek.OnKlik = [](int) {};
  Bewaar(OpScherm(grafiek), (std::string(naam) + "-gegevens").c_str());
  BeweegMuis(grafiek.FBox, x, y);
  // FHover stays below zero when the point hits nothing, so this checks that (x, y) really lands
  // on a bar or segment.
  EXPECT_GE(grafiek.FHover, 0) << naam;
  Bewaar(OpScherm(grafiek), (std::string(naam) + "-hover").c_str());
  const QSize maat = grafiek.FBox->size();
  // Taken while still hovered, at twice the box size with scale 2; the donut tests show a bitmap
  // export draws without the hover highlight.
  Bewaar(OpBitmap(grafiek, maat.width() * 2, maat.height() * 2, 2), (std::string(naam) + "-export-2x").c_str());
  // The callback replaces the data, so the last shot shows the chart's empty state.
  leeg();
  Bewaar(OpScherm(grafiek), (std::string(naam) + "-leeg").c_str());
}

TEST(GrafiekAfbeeldingen, EachChartWithDataHoveredAndEmpty) {
  ASSERT_TRUE(QDir().mkpath(Map));
  // A shown parent gives the charts real on-screen boxes for OpScherm and the mouse events.
  QWidget ouder;
  ouder.resize(900, 700);
  ouder.show();

  TStaafGrafiek staaf(&ouder, 8, 8, 430, 200, "Logins per dag (14 dagen)");
  TGrafiekPunten dagen;
  for (int d = 1; d <= 14; ++d)
    dagen.push_back({QStringLiteral("%1-03").arg(d, 2, 10, QChar('0')).toStdString(), double((d * 7) % 11 + 2), MerkKleur, ""});
  staaf.ZetData(dagen);
  // Hovers at (138, 150) and clears with an empty point list.
  Opnamen(staaf, "staaf", 12 + 29 * 4 + 10, 150, [&] { staaf.ZetData({}); });

  TDonutGrafiek donut(&ouder, 448, 8, 382, 162, "Verdeling over de fasen (klik voor details)");
  donut.ZetData({{"Eerste herinnering", 10, 0xA5CA5D, "€ 1.250,00 · 4 daarna betaald"},
                 {"Tussenherinnering", 5, 0x759E1D, "€ 640,50 · 2 daarna betaald"},
                 {"Laatste herinnering", 2, 0x415008, "€ 310,00 · 0 daarna betaald"}},
                "17");
  // At height 162, DonutMaten gives r 53 and centre (77, 93), so 40 px left of centre is on the
  // ring, in segment 0, which holds 10 of 17. The empty state uses one zero-valued point, which
  // the donut tests show counts as no data.
  Opnamen(donut, "donut", 77 - 40, 93, [&] { donut.ZetData({{"Eerste herinnering", 0, 0xA5CA5D, ""}}, "0"); });

  TStapelBalken stapel(&ouder, 8, 220, 822, 130, "Ouderdom openstaand - top 5 debiteuren (klik voor de uitsplitsing)",
                       {"0-30 dgn", "31-60", "61-90", "90+"}, {0x759E1D, 0x279FEF, 0x305AD8, 0x2D2DA3});
  // Rows vary: a very long name, rows with fewer than four values, and zero buckets.
  stapel.ZetData({{"Jansen & Zonen Installatietechniek B.V. te Amersfoort", "€ 12.450,00", {450000, 300000, 295000, 200000}},
                  {"De Vries", "€ 8.000,00", {800000}},
                  {"Bakker Café·Restaurant", "€ 4.100,00", {0, 100000, 0, 310000}},
                  {"Visser", "€ 1.500,00", {50000, 50000, 50000}},
                  {"Smit", "€ 900,00", {0, 0, 0, 90000}}});
  Opnamen(stapel, "stapel", 300, 60, [&] { stapel.ZetData({}); });

  QImage tegels = NieuweBitmap(860, 120);
  {
    // Scoped so the painter ends before the image is saved.
    QPainter p(&tegels);
    TekenKpiTegel(p, 10, 10, 158, 88, MerkKleur, "128", "Herinneringen (30d)", "vandaag 6 · totaal 1.412", 1);
    TekenKpiTegel(p, 180, 10, 158, 88, 0x759E1D, "42", "Facturen onderhanden", "€ 18.234,56 openstaand", 1);
    // A wider tile with an empty sub-text.
    TekenKpiTegel(p, 350, 10, 415, 88, 0x305AD8, "7", "Ingelogde gebruikers (30 dagen)", "", 1);
  }
  Bewaar(tegels, "tegels-export");
  TKpiTegel tegel(&ouder, 8, 400, 198, "BETAALD VOOR HERINNERING", 0x759E1D);
  tegel.Zet("23", "€ 4.812,75");
  // The on-screen tile is captured through its panel's grab.
  Bewaar(tegel.FPaneel->grab().toImage(), "tegel-scherm");
}

}  // namespace
