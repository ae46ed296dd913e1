// What the dashboard and the reporting view share for their chart labels and their pictures:
// a white 860x468 picture (double at scale 2) with the brand title and the creation line, the
// charts copied onto it from scratch bitmaps, and the save dialog whose first filter entry
// asks for the double size.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstddef>
#include <string>

#include "uBestandDialoog.h"

class QPainter;
class TGrafiek;

namespace zv::detail {
// lengte bytes of tekst from the 1-based positie on; what lies beyond its end is absent.
std::string Deel(const std::string& tekst, std::size_t positie, std::size_t lengte);
std::string DagLabel(const std::string& dag);      // "yyyy-mm-dd" as "dd-mm"
std::string MaandLabel(const std::string& maand);  // "yyyy-mm" as "mm-yy"
// "Aangemaakt op dd-mm-yyyy hh:nn   ·   " followed by rest.
QString RapportOndertitel(const QDateTime& moment, const std::string& rest);
}  // namespace zv::detail

// A picture of 860x468 times s with the title and the creation line followed by rest.
QImage NieuweRapportAfbeelding(const QString& titel, const std::string& rest, int s);
// grafiek drawn at scale s on a scratch bitmap of w x h (times s), copied onto canvas at (x, y) times s.
void PlakGrafiek(QPainter& canvas, TGrafiek& grafiek, int x, int y, int w, int h, int s);

// The save dialog of a picture: titel, "zalvento-<soort>-yyyy-mm-dd.png", both sizes, no
// overwrite question.
TBestandKeuze KiesRapportAfbeelding(const QString& titel, const QString& soort);
// The scale the chosen filter entry asks for: 2 for the first, 1 otherwise.
int AfbeeldingSchaal(const TBestandKeuze& keuze);
// "<wat> opgeslagen op dubbele resolutie (1720x936): <pad>" or "<wat> opgeslagen als afbeelding: <pad>".
std::string AfbeeldingOpgeslagen(const std::string& wat, int s, const QString& pad);
