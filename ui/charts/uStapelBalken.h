// Stacked bar chart: rows of horizontal bars made of one segment per series, the row's label
// on the left, a text on the right and the series legend at the top right. All rows share
// the scale of the row with the largest sum.
#pragma once

#include "uGrafiek.h"

class TStapelBalken : public TGrafiek {
 public:
  // A paint box at (x, y, w, h) on ouder, without rows until the first ZetData; the series
  // names and colours (a colour for every name) are copied.
  TStapelBalken(QWidget* ouder, int x, int y, int w, int h, const std::string& titel,
                const std::vector<std::string>& reeksnamen, const std::vector<TKleur>& reekskleuren);

  // The rows, top first; nothing hovered; repaints.
  void ZetData(TStapelRijen rijen);
  void Teken(QPainter& canvas, int w, int h, int schaal) override;

  std::vector<std::string> FReeksen;
  std::vector<TKleur> FReeksKleuren;
  TStapelRijen FRijen;

 private:
  void TekenLegenda(zv::detail::TCanvas& c, int w, int s) const;
  // The colour of series j in a normal or hovered row.
  TKleur SegmentKleur(std::size_t j, bool hover) const;
};
