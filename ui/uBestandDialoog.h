// File dialogs and the desktop's open-document call of the work views, each behind one seam
// so that every save, open and show path can run without a desktop (tests answer them).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// What a file dialog asks.
struct TBestandVraag {
  QString titel;
  QString map;                 // the folder it opens in; empty: the dialog's own choice
  QString naam;                // the proposed file name
  QStringList filters;         // the entries' texts as shown, in order, e.g. "CSV-bestanden (*.csv)"
  QString standaardExtensie;   // appended when the user types a name without one, e.g. "png"
  bool overschrijfVraag = true;
  // The file pattern of each entry, e.g. "*.png" ("*.*" lists every file); an entry without
  // one here takes the patterns between its text's last parentheses, else lists every file.
  QStringList patronen;
};

// What the user answered.
struct TBestandKeuze {
  bool gekozen = false;
  QString pad;
  int filterIndex = 1;  // the chosen filter entry, counted from 1
};

TBestandKeuze KiesBestandOpslaan(QWidget* ouder, const TBestandVraag& vraag);
TBestandKeuze KiesBestandOpenen(QWidget* ouder, const TBestandVraag& vraag);

// Asks the desktop to open the file with its default application; false when it reports
// that it could not.
bool OpenBestand(const QString& pad);

namespace zv::detail {
// The file dialog that KiesBestandOpslaan or KiesBestandOpenen shows for vraag, set up but not
// yet shown: the Qt dialog (the same on every desktop), whose filter list shows each entry's
// text as given and lists the files of its pattern.
std::unique_ptr<QFileDialog> MaakBestandDialoog(QWidget* ouder, const TBestandVraag& vraag, bool opslaan);
}  // namespace zv::detail

namespace zv::seam {
// Replaces the file dialogs (opslaan tells which kind is asked); empty restores them.
using TBestandDialoog = std::function<TBestandKeuze(const TBestandVraag& vraag, bool opslaan)>;
void ZetBestandDialoog(TBestandDialoog dialoog);
// Replaces the desktop's open-document call; empty restores it.
using TBestandOpener = std::function<bool(const QString& pad)>;
void ZetBestandOpener(TBestandOpener opener);
}  // namespace zv::seam
