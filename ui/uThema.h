// The five colour themes, the current theme and density, the colour pass over a window and
// the zebra rows of list views. Module state lives on the GUI thread only.
#pragma once

#include <QStyledItemDelegate>
#include <array>
#include <string>

#include "uKleur.h"

class QAbstractItemView;
class QWidget;

struct TThema {
  std::string Sleutel;  // settings and service key; empty for the standard theme
  std::string Naam;     // display name
  TKleur Achtergrond;   // forms, panels, tab sheets
  TKleur Veld;          // input fields and lists
  TKleur VeldTekst;     // text in input fields and lists
  TKleur LabelTekst;    // labels and check boxes
};

extern const std::array<TThema, 5> Themas;

// A tab sheet's integer tag is this dynamic property; the main window marks the sheets of
// its first tab group with 1, which the colour pass tints with TabbladKleur.
inline constexpr char TagEigenschap[] = "tag";

// Index of the theme whose key equals sleutel exactly, else 0.
int ThemaIndex(const std::string& sleutel);
// Makes index (0 when out of range) and compact current, colours venster and repaints it.
void PasThemaToe(QWidget* venster, int index, bool compact);
int HuidigThema();
bool IsCompact();
// The recursive colour pass over control and everything on it. Kinds: a QTreeView is a
// list view; line edits, spin boxes, text edits, combo boxes and QListViews are fields;
// QLabel and QCheckBox as such; a panel is a QFrame that is no label, scroll area, splitter,
// stack or tool box (views derive their panels from QFrame); a tab sheet is a page of a
// QTabWidget; a form is any top-level window. A brand-coloured panel is left alone. List
// views and fields also get their frame from ZetVeldKader.
void PasKleurenToe(QWidget* control, const TThema& thema, bool compact);
// The muted, darker background of marked tab sheets.
TKleur TabbladKleur(TKleur kleur);
// Mix of a and b, p percent of b.
TKleur MengKleur(TKleur a, TKleur b, int p);
// Gives a field (edit, memo, drop-down list, list) a frame that stands out from the background
// around it at a contrast of at least 3:1, under every theme and the toolkit's own colours.
void ZetVeldKader(QWidget* veld);
// Hooks the one shared zebra painter into lijst, replacing its item delegate.
void ZetZebra(QAbstractItemView* lijst);

// Paints rows in alternating shades of the current theme. Selected rows keep the selection
// colours, so the selection stays visible.
class TZebraTekenaar : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Prepares the drawing of one row of a list view.
  void TekenRegel(QStyleOptionViewItem& optie, int rij) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* optie, const QModelIndex& index) const override;
};
