// Test helpers for the work views' lists: a user's click on a row, and the columns' widths.
#pragma once

#include <QRectF>
#include <vector>

#include "qt/klik.h"
#include "uLijst.h"

// Scrolls row rij into view and clicks it with the mouse, as a user does.
inline void KlikRij(TLijst* lijst, int rij) {
  lijst->scrollTo(lijst->model()->index(rij, 0));
  KlikOp(lijst->viewport(), QRectF(lijst->RijVlak(rij)).center());
}

inline std::vector<int> Breedtes(const TLijst* lijst) {
  std::vector<int> uit;
  for (int i = 0; i < lijst->AantalKolommen(); ++i) uit.push_back(lijst->columnWidth(i));
  return uit;
}
