// The reporting view ("Rapportage"): the results of the reminder process as four KPI tiles,
// reminders per month, the split over the three reminder phases and the ageing of the five
// largest outstanding debtors; a click on a tile or a chart fills the details list, and the
// three charts can be saved as one picture.
#pragma once

#include <QImage>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "uJson.h"
#include "uWerkView.h"

class QTabWidget;
class QWidget;
class TDonutGrafiek;
class TKpiTegel;
class TLijst;
class TStaafGrafiek;
class TStapelBalken;
class TTekstLabel;
class TZvApi;
class TZvApiSdk;

class TRapportageTab : public TStatusMelder {
 public:
  // Builds the tab sheet "Rapportage" on pagina; sends nothing.
  TRapportageTab(QTabWidget* pagina, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TRapportageTab();
  TRapportageTab(const TRapportageTab&) = delete;
  TRapportageTab& operator=(const TRapportageTab&) = delete;

  // The first load after login.
  void Laad();
  // "Vernieuwen": tiles, months, phases and summary, then the ageing of the debtors.
  void LaadRapportage();
  void LaadOuderdom();
  // The detail rows behind one figure, in the details list.
  void LaadDetails(const std::string& soort, const std::string& sleutel);

  void BetaaldVoorGeklikt();
  void TerIncassoGeklikt();
  void RegelingGeklikt();
  void MaandGeklikt(int AIndex);
  void FaseGeklikt(int AIndex);
  void DebiteurGeklikt(int AIndex);

  // "Exporteren als afbeelding...": asks for a file and writes the picture.
  void ExporteerAfbeelding();
  // The picture of the three charts with title and summary, at scale 1 or 2.
  QImage Afbeelding(int schaal) const;

  std::unique_ptr<TZvApiSdk> FSdk;
  QWidget* FBlad = nullptr;  // the tab sheet; owned by the page control
  std::unique_ptr<TKpiTegel> FTegelVerzonden;
  std::unique_ptr<TKpiTegel> FTegelBetaaldVoor;
  std::unique_ptr<TKpiTegel> FTegelTerIncasso;
  std::unique_ptr<TKpiTegel> FTegelRegelingen;
  std::unique_ptr<TStaafGrafiek> FGrafiekMaanden;
  std::unique_ptr<TDonutGrafiek> FGrafiekFasen;
  std::unique_ptr<TStapelBalken> FGrafiekOuderdom;
  TTekstLabel* FDetailKop = nullptr;
  TLijst* FDetailLijst = nullptr;
  TJsonRijen FMaanden;     // [month text, count], at most 12, in reply order
  TJsonRijen FDebiteuren;  // [name, total, four age amounts] in cents, at most 5, largest first
  std::string FSamenvatting;

 private:
  void Bouw(QWidget* blad);
  // Empties the details list and gives it these captions and widths.
  void ZetDetailKolommen(const QStringList& koppen, const std::vector<int>& breedtes);
};

namespace zv::detail {
// A details cell: one that starts with a real date yyyy-mm-dd shows it as dd-mm-yyyy
// followed by the rest of the cell; any other cell is shown as it is.
std::string DetailCel(const std::string& cel);
// Orders debtor rows by falling total (column 1) with the exchange procedure of the report:
// every later row whose total is larger changes places with the row at the front position.
void SorteerOpTotaal(TJsonRijen& rijen);
}  // namespace zv::detail
