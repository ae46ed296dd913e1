// Colours are kept as $BBGGRR values (blue in the high byte, red in the low byte), the way
// the theme table and the brand writes them; this is the one conversion to and from Qt.
#pragma once

#include <QColor>
#include <cstdint>

using TKleur = std::uint32_t;

QColor Kleur(TKleur bbggrr);
TKleur KleurWaarde(const QColor& kleur);
