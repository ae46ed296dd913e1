/*
 * Builds the report pictures and their labels. NieuweRapportAfbeelding starts a blank picture with
 * the title and the creation line, and PlakGrafiek draws a chart onto it. KiesRapportAfbeelding
 * then asks where to save it, AfbeeldingSchaal turns the chosen filter into the scale s used by
 * the first two, and AfbeeldingOpgeslagen reports the result. Every coordinate is given at scale 1
 * and multiplied by s.
 */
#include "uAfbeelding.h"

#include <QDate>
#include <QPainter>

#include "uCanvas.h"
#include "uGrafiek.h"
#include "uMerk.h"
#include "uQtTekst.h"

namespace {
constexpr int kBreedte = 860, kHoogte = 468;
}  // namespace

namespace zv::detail {

std::string Deel(const std::string& tekst, std::size_t positie, std::size_t lengte) {
  // For positie 0, the unsigned positie - 1 wraps to the largest value and fails the test, so the
  // result is empty instead of throwing.
  return positie - 1 < tekst.size() ? tekst.substr(positie - 1, lengte) : std::string();
}

// In "yyyy-mm-dd" the day starts at position 9 and the month at 6; in "yyyy-mm" the month starts
// at 6 and the last two year digits at 3.
std::string DagLabel(const std::string& dag) { return Deel(dag, 9, 2) + "-" + Deel(dag, 6, 2); }
std::string MaandLabel(const std::string& maand) { return Deel(maand, 6, 2) + "-" + Deel(maand, 3, 2); }

QString RapportOndertitel(const QDateTime& moment, const std::string& rest) {
  return QStringLiteral("Aangemaakt op ") + moment.toString(QStringLiteral("dd-MM-yyyy HH:mm")) +
         Q("   \xC2\xB7   " + rest);
}

}  // namespace zv::detail

QImage NieuweRapportAfbeelding(const QString& titel, const std::string& rest, int s) {
  QImage beeld = NieuweBitmap(kBreedte * s, kHoogte * s);
  QPainter canvas(&beeld);
  zv::detail::TCanvas c(canvas);
  // Without a brush the canvas fills no shapes; only the two text lines are drawn.
  c.GeenKwast();
  c.Letter(12 * s, true, MerkKleur);
  c.Tekst(12 * s, 8 * s, titel);
  c.Letter(8 * s, false, GrafiekGrijs);
  c.Tekst(12 * s, 32 * s, zv::detail::RapportOndertitel(QDateTime::currentDateTime(), rest));
  return beeld;
}

void PlakGrafiek(QPainter& canvas, TGrafiek& grafiek, int x, int y, int w, int h, int s) {
  // Drawing on a separate bitmap gives the chart its own origin at (0, 0), the way it draws in its
  // widget.
  QImage kladblad = NieuweBitmap(w * s, h * s);
  {
    QPainter p(&kladblad);
    grafiek.Teken(p, w * s, h * s, s);
  }
  canvas.drawImage(QPoint(x * s, y * s), kladblad);
}

TBestandKeuze KiesRapportAfbeelding(const QString& titel, const QString& soort) {
  const QString naam =
      QStringLiteral("zalvento-%1-%2.png").arg(soort, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  const QStringList filters = {QStringLiteral("PNG - hoge resolutie 2x, voor presentaties (1720x936)"),
                               QStringLiteral("PNG - standaardresolutie (860x468)")};
  const QStringList patronen = {QStringLiteral("*.png"), QStringLiteral("*.png")};
  return KiesBestandOpslaan(nullptr, {titel, QString(), naam, filters, QStringLiteral("png"), false, patronen});
}

// Filter index 1 gives scale 2, and any other index gives scale 1.
int AfbeeldingSchaal(const TBestandKeuze& keuze) { return keuze.filterIndex == 1 ? 2 : 1; }

std::string AfbeeldingOpgeslagen(const std::string& wat, int s, const QString& pad) {
  return wat + (s == 2 ? " opgeslagen op dubbele resolutie (1720x936): " : " opgeslagen als afbeelding: ") + S(pad);
}
