#include "uKleur.h"

QColor Kleur(TKleur bbggrr) {
  return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                static_cast<int>((bbggrr >> 16) & 0xFF));
}

TKleur KleurWaarde(const QColor& kleur) {
  const QColor rgb = kleur.toRgb();
  return static_cast<TKleur>(rgb.red()) | static_cast<TKleur>(rgb.green()) << 8 |
         static_cast<TKleur>(rgb.blue()) << 16;
}
