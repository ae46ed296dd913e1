/*
 * Creates buttons and report lists at fixed positions and sends their click handlers through
 * MetFoutafhandeling. It also provides helpers for minimum sizes and for centring a window.
 */
#include "uMakers.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "uApplicatie.h"
#include "uLijst.h"

namespace {

constexpr int KnopHoogte = 25;

}  // namespace

QPushButton* MaakKnop(QWidget* ouder, const QString& tekst, int x, int y, int breedte, const TKlik& klik) {
  auto* knop = new QPushButton(tekst, ouder);
  knop->setGeometry(x, y, breedte, KnopHoogte);
  // A handler is connected only when klik is non-empty; the button is the context, so the
  // connection ends with it.
  if (klik) QObject::connect(knop, &QPushButton::clicked, knop, [klik] { MetFoutafhandeling(klik); });
  return knop;
}

TLijst* MaakLijst(QWidget* ouder, const QStringList& kolommen, int x, int y, int breedte, int hoogte,
                  const TKlik& klik) {
  auto* lijst = new TLijst(ouder);
  lijst->setGeometry(x, y, breedte, hoogte);
  // RijGeklikt triggers the handler; the column captions are set after the wiring.
  if (klik) QObject::connect(lijst, &TLijst::RijGeklikt, lijst, [klik] { MetFoutafhandeling(klik); });
  lijst->ZetKoppen(kolommen);
  return lijst;
}

// For example, a client width of 80 with n = 100 gives 100.
int MinBreedte(const QWidget* control, int n) { return std::max(control->contentsRect().width(), n); }
int MinHoogte(const QWidget* control, int n) { return std::max(control->contentsRect().height(), n); }

void CentreerOpScherm(QWidget* venster) {
  // Falls back to the primary screen; with no screen at all, the window stays where it is.
  const QScreen* scherm = venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
  if (!scherm) return;
  QRect plek = venster->frameGeometry();
  // The frame is centred, so the title bar and borders count toward the centring.
  plek.moveCenter(scherm->availableGeometry().center());
  venster->move(plek.topLeft());
}
