/*
 * Converts between QColor and the $BBGGRR values, using the byte helpers from uKleur.h.
 */
#include "uKleur.h"

QColor Kleur(TKleur bbggrr) { return QColor(RoodDeel(bbggrr), GroenDeel(bbggrr), BlauwDeel(bbggrr)); }

TKleur KleurWaarde(const QColor& kleur) {
  const QColor rgb = kleur.toRgb();
  return KleurUitDelen(rgb.red(), rgb.green(), rgb.blue());
}
