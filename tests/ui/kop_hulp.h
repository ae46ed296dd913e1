// The header bar as the user sees it: where its brand name and its title are drawn, read
// from the rendered pixels, and a plain label's rendering of a title to compare with.
#pragma once

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "uMerk.h"

namespace zv::test {

// The smallest rectangle around every pixel in which a and b differ; empty when none does.
inline QRect Verschil(const QImage& a, const QImage& b) {
  QRect rand;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) rand |= QRect(x, y, 1, 1);
  return rand;
}

inline QLabel* MerkNaam(const TMerkBalk& balk) {
  for (QLabel* l : balk.Paneel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l != balk.TitelLabel && l->text() == QStringLiteral("Zalvento")) return l;
  return nullptr;
}

// The header bar of a window and its label showing titel.
inline TMerkBalk KopVan(const QWidget* venster, const QString& titel) {
  TMerkBalk balk;
  balk.Paneel = venster->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
  if (balk.Paneel)
    for (QLabel* l : balk.Paneel->findChildren<QLabel*>())
      if (l->text() == titel) balk.TitelLabel = l;
  return balk;
}

struct TKopBeeld {
  QImage beeld;     // the bar with its title, as drawn
  QRect merkNaam;   // where the brand name's pixels are
  QRect titel;      // where the title's pixels are
};

// Draws the bar of a shown window with and without its title and brand name.
inline TKopBeeld LeesKop(const TMerkBalk& balk) {
  TKopBeeld kop;
  const QString titel = balk.TitelLabel->text();
  kop.beeld = balk.Paneel->grab().toImage();
  balk.TitelLabel->clear();
  const QImage zonderTitel = balk.Paneel->grab().toImage();
  balk.TitelLabel->setText(titel);
  kop.titel = Verschil(kop.beeld, zonderTitel);
  QLabel* naam = MerkNaam(balk);
  naam->hide();
  kop.merkNaam = Verschil(kop.beeld, balk.Paneel->grab().toImage());
  naam->show();
  return kop;
}

// A bar of width w with only a plain white title label whose right-aligned text ends at x = einde.
inline QImage TitelReferentie(int w, const QString& tekst, int einde) {
  QFrame vlak;
  vlak.setFrameShape(QFrame::NoFrame);
  vlak.setAutoFillBackground(true);
  QPalette palet = vlak.palette();
  palet.setColor(QPalette::Window, Kleur(MerkKleur));
  vlak.setPalette(palet);
  vlak.resize(w, 48);
  auto* label = new QLabel(&vlak);
  label->setTextFormat(Qt::PlainText);
  label->setText(tekst);
  label->setFont(QFont(QStringLiteral("Segoe UI"), 11));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QPalette wit = label->palette();
  wit.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(wit);
  label->setGeometry(0, 14, einde, 20);
  return vlak.grab().toImage();
}

// Whether a and b have the same pixels in the columns van up to (not including) tot.
inline bool GelijkeKolommen(const QImage& a, const QImage& b, int van, int tot) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = van; x < tot; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

}  // namespace zv::test
