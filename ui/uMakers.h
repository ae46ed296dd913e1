// Makers of the common controls of the work views, and the size rules of their layouts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "uJson.h"

class QPushButton;
class TLijst;
class QWidget;

using TKlik = std::function<void()>;

// A push button (x, y, breedte, 25) on ouder; klik may be empty. An exception that leaves a
// handler of a maker is shown by the standard handler (MetFoutafhandeling).
QPushButton* MaakKnop(QWidget* ouder, const QString& tekst, int x, int y, int breedte, const TKlik& klik);
// The standard report list on ouder: read-only, whole rows selected, selection visible
// without focus, zebra rows, one column per caption ("id" 45 pixels, others 150); klik runs
// on a mouse click on a row.
TLijst* MaakLijst(QWidget* ouder, const QStringList& kolommen, int x, int y, int breedte, int hoogte,
                  const TKlik& klik);
// The larger of control's client width (height) and n.
int MinBreedte(const QWidget* control, int n);
int MinHoogte(const QWidget* control, int n);
// Centres a top-level window on its screen.
void CentreerOpScherm(QWidget* venster);

inline std::string JsonEsc(const std::string& s) { return JsonEscape(s); }
