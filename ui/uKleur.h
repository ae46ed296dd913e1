// Colours are kept as $BBGGRR values (blue in the high byte, red in the low byte), the way
// the theme table and the brand write them; this is the one place that knows that layout.
#pragma once

#include <QColor>
#include <cstdint>

using TKleur = std::uint32_t;

constexpr int RoodDeel(TKleur k) { return static_cast<int>(k & 0xFF); }
constexpr int GroenDeel(TKleur k) { return static_cast<int>((k >> 8) & 0xFF); }
constexpr int BlauwDeel(TKleur k) { return static_cast<int>((k >> 16) & 0xFF); }
constexpr TKleur KleurUitDelen(int r, int g, int b) {
  return static_cast<TKleur>(r) | static_cast<TKleur>(g) << 8 | static_cast<TKleur>(b) << 16;
}

QColor Kleur(TKleur bbggrr);
TKleur KleurWaarde(const QColor& kleur);
