// What every work view builds on: its status reporting, the request guard, tab sheets,
// plain-text labels, controls placed with their anchors in one call, the list loads, row
// choice, information boxes and the pieces of request bodies.
#pragma once

#include <QLabel>
#include <QTabWidget>
#include <QSize>
#include <QString>
#include <charconv>
#include <functional>
#include <string>

#include "uAnker.h"
#include "uApplicatie.h"
#include "uJson.h"
#include "uLijst.h"
#include "uQtTekst.h"
#include "uWerkView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;


// The page control of the work views. It knows its page area also before it is first shown
// (Qt places its pages only once visible), so sheets can be laid out at their real size.
class TPaginaControl : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  QRect PaginaVlak() const;
};

// A new tab sheet after the existing pages of pagina, captioned, and already at the size of
// the page area so that it can be laid out at its real size right away.
QWidget* NieuwTabblad(QTabWidget* pagina, const QString& caption);
// Makes child fill parent now and after every later resize of parent.
void VulOuder(QWidget& parent, QWidget& child);

// The layout of one tab sheet: W and H are the sheet's client size when it is built, raised
// to the screen's design size; a control made at its place keeps its distance to the
// anchored edges from then on.
struct TIndeling {
  TIndeling(QWidget* blad, int ontwerpBreedte, int ontwerpHoogte);
  template <class T>
  T* Anker(T* control, TAnkers ankers) const {
    Veranker(control, ankers, QSize(W, H));
    return control;
  }
  QWidget* blad;
  int W, H;
};
inline constexpr TAnkers LinksBoven = TAnkers(TAnker::Links) | TAnker::Boven;
inline constexpr TAnkers LinksOnder = TAnkers(TAnker::Links) | TAnker::Onder;
inline constexpr TAnkers RechtsBoven = TAnkers(TAnker::Rechts) | TAnker::Boven;
inline constexpr TAnkers RechtsOnder = TAnkers(TAnker::Rechts) | TAnker::Onder;
inline constexpr TAnkers Breed = TAnkers(TAnker::Links) | TAnker::Boven | TAnker::Rechts;        // top, left, right
inline constexpr TAnkers BreedOnder = TAnkers(TAnker::Links) | TAnker::Rechts | TAnker::Onder;  // bottom, left, right

// A label that always shows its text as plain text. Unless it is fixed, it grows to the
// width its text needs (never narrower than placed), also when the text changes. Its text
// shows in the part of it that lies before its parent's right margin; a text that does not
// fit there is shown cut short with "…", and whole as the label's tooltip.
class TTekstLabel : public QLabel {
 public:
  TTekstLabel(QWidget* ouder, bool vast);
  void ZetTekst(const QString& tekst);
  void ZetTekst(const std::string& tekst) { ZetTekst(Q(tekst)); }
  // What the label shows: text(), or its beginning with "…" when the whole does not fit.
  const QString& Getoond() const { return FGetoond; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Groei();
  // Where the text may show: the label's contents, up to its parent's right margin.
  QRect TekstVlak() const;
  void Kort();
  bool FVast;
  int FBreedte = 0;
  QString FGetoond;
};

enum class TLabelMaat { Groeit, Vast };
TTekstLabel* MaakLabel(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte,
                       TLabelMaat maat = TLabelMaat::Groeit);
// A bold label; kleur as the program stores colours ($BBGGRR), or -1 for the theme's.
TTekstLabel* MaakKopLabel(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte,
                          int kleur = -1);
QLineEdit* MaakVeld(QWidget* ouder, int x, int y, int breedte, int hoogte);
// A plain-text memo with a vertical scroll bar; long lines wrap.
QPlainTextEdit* MaakMemo(QWidget* ouder, int x, int y, int breedte, int hoogte, bool alleenLezen);
// A drop-down list to choose from (no typing); keuze runs when the user picks an entry,
// never when code fills or sets it.
QComboBox* MaakKeuze(QWidget* ouder, int x, int y, int breedte, int hoogte, const std::function<void()>& keuze);
// A check box whose handler runs on every click by the user.
QCheckBox* MaakVinkje(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte,
                      const std::function<void()>& klik);
// A standard list for a column table (captions and widths from kolommen).
TLijst* MaakLijst(QWidget* ouder, const TKolommen& kolommen, int x, int y, int breedte, int hoogte,
                  const std::function<void()>& klik);


// A JSON integer as it may stand unquoted in a body: optional minus, digits, no leading zeros.
bool IsHeelGetal(const std::string& id);
// The text as a whole number of type T (optional sign, digits, nothing else); 0 otherwise,
// also when it does not fit T.
template <class T>
T AlsHeelGetal(const std::string& tekst) {
  const char* begin = tekst.data();
  const char* eind = begin + tekst.size();
  if (begin != eind && *begin == '+' && ++begin != eind && *begin == '-') return 0;
  T waarde = 0;
  const auto [rest, fout] = std::from_chars(begin, eind, waarde);
  return fout == std::errc() && rest == eind ? waarde : 0;
}
// id when it is a whole number; else std::invalid_argument "Het id "<id>" is geen geheel getal.",
// so that a list value never changes the shape of a body.
const std::string& OngequoteId(const std::string& id);
// {"<lid>":<id>} with id unquoted (checked as above).
std::string IdBody(const std::string& lid, const std::string& id);
// "naam":"waarde", both escaped: one text member of a body.
std::string TekstLid(const std::string& naam, const std::string& waarde);
