// The brand look shared by every window: the logo, the tall brand banner of the dialogs and
// the narrow header bar. The theme pass recognises both bars by the brand colour and leaves
// them as they are.
#pragma once

#include "uKleur.h"

class QFrame;
class QImage;
class QLabel;
class QWidget;

inline constexpr TKleur MerkKleur = 0x5C6F0F;

// The parts of a header bar: the panel (owned by its parent) and its two right-hand labels
// (owned by the panel).
struct TMerkBalk {
  QFrame* Paneel = nullptr;
  QLabel* TitelLabel = nullptr;
  QLabel* GebruikerLabel = nullptr;
};

// Makes beeld an n x n picture of the logo.
void TekenLogo(QImage& beeld, int n);
// The brand banner (0, 0, w, 112) on venster.
QFrame* MaakMerkPaneel(QWidget* venster, int w);
// The header bar (0, 0, w, 48) on ouder, stretching with it. Its title is drawn right of the
// brand name, also in windows narrower than the main window, and cut short with "…" only when
// it does not fit there.
void MaakKopBalk(TMerkBalk& balk, QWidget* ouder, int w);
