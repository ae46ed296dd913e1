// The dashboard: seven KPI tiles and two bar charts filled from one "dashboard" reply, and
// the same figures exported as a PNG picture at single or double size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uWerkView.h"

class QTabWidget;
class TKpiTegel;
class TStaafGrafiek;
class TZvApi;
class TZvApiSdk;

class TDashboardTab : public TStatusMelder {
 public:
  // Builds the tab sheet "Dashboard" on pagina; sends nothing.
  TDashboardTab(QTabWidget* pagina, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TDashboardTab();
  TDashboardTab(const TDashboardTab&) = delete;
  TDashboardTab& operator=(const TDashboardTab&) = delete;

  // The first load after each login.
  void Laad();
  // Requests the figures and shows them. A reply that cannot be read completely changes
  // nothing on screen and raises the reader's error.
  void LaadDashboard();
  // Asks for a file and writes the figures there as a PNG picture.
  void ExporteerAfbeelding();
  // One figure of the stored reply: the member at pad inside "dashboard", or "0".
  std::string Waarde(const std::vector<std::string>& pad) const;

  std::unique_ptr<TZvApiSdk> FSdk;
  std::string FAntwoord;  // the last reply that was read completely; empty before the first
  std::unique_ptr<TKpiTegel> FTegelHerinneringen;
  std::unique_ptr<TKpiTegel> FTegelFacturen;
  std::unique_ptr<TKpiTegel> FTegelIncasso;
  std::unique_ptr<TKpiTegel> FTegelReacties;
  std::unique_ptr<TKpiTegel> FTegelRegelingen;
  std::unique_ptr<TKpiTegel> FTegelLogins;
  std::unique_ptr<TKpiTegel> FTegelDossiers;
  std::unique_ptr<TStaafGrafiek> FGrafiekLogins;
  std::unique_ptr<TStaafGrafiek> FGrafiekHerinneringen;

 private:
  // The seven tiles in tile order.
  std::vector<TKpiTegel*> Tegels() const;

};
