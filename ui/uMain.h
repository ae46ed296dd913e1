// The main window: owns the one session, runs the login/logout cycle, builds and frees the
// work views, and carries the menus, the header bar, the status line and the log.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPoint>
#include <QRect>

#include "uMerk.h"
#include "uWerkKit.h"
#include "uWerkView.h"

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;
class TAiTab;
class TBeheerPaneel;
class TDashboardTab;
class TDossierTabs;
class TInzageTabs;
class TTekstenTab;
class TRapportTabs;
class TRapportageTab;
class TZvApi;

// ", klant: " and the company name as given, or empty when the name is blank.
std::string KlantSuffix(const std::string& klantNaam);

namespace zv::detail {

// The top-left corner for the window frame raam inside the screen area vlak: where it is when
// it lies inside vlak; else centred on vlak, at vlak's edge along an axis where vlak is smaller.
QPoint PlekBinnenScherm(const QRect& raam, const QRect& vlak);

}  // namespace zv::detail

class THoofdForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit THoofdForm(QWidget* owner = nullptr);
  ~THoofdForm() override;

  void Inloggen();
  void EersteActivatie();
  void BouwTabs();
  void SloopTabs();
  void ThemaToepassen();
  void ZetTitel(const std::string& tekst);
  void TabGewisseld();
  void Status(const std::string& tekst);
  void Log(const std::string& tekst);
  void TabStatus(const TStatusBron& sender);

  bool MagTab(const std::string& tab) const;
  void OrdenTabs();
  void WerkMenusBij();

  void WerkplekRegistratie();
  void WerkplekWissenKlik();

  void InloggenKlik();
  void UitloggenKlik();
  void AfsluitenKlik();
  void OverKlik();
  void OnlineKlik();
  void MenuTabKlik(QAction* sender);
  void ThemaKlik(QAction* sender);
  void CompactKlik();

  // The login step; tests replace it to log in through the session directly.
  std::function<bool(TZvApi&)> FInloggenDialoog;

  std::unique_ptr<TZvApi> FApi;
  bool FIngelogd = false;
  QMenuBar* FMenu = nullptr;
  QAction* FInloggenItem = nullptr;
  QAction* FUitloggenItem = nullptr;
  std::array<QAction*, 5> FThemaItems{};
  QAction* FCompactItem = nullptr;
  int FThema = 0;
  bool FCompact = false;
  std::array<QMenu*, 4> FTabMenus{};
  TMerkBalk FKop;
  QPlainTextEdit* FLog = nullptr;
  TTekstLabel* FStatusLabel = nullptr;
  TBeheerPaneel* FBeheer = nullptr;
  std::unique_ptr<TDossierTabs> FDossier;
  std::unique_ptr<TInzageTabs> FInzage;
  std::unique_ptr<TAiTab> FAi;
  std::unique_ptr<TTekstenTab> FTeksten;
  std::unique_ptr<TRapportTabs> FRapport;
  std::unique_ptr<TRapportageTab> FRapportage;
  std::unique_ptr<TDashboardTab> FDashboard;
  QWidget* FTabPaneel = nullptr;

 signals:
  // The window has closed: the program's life is over.
  void Gesloten();

 protected:
  bool event(QEvent* gebeurtenis) override;
  void closeEvent(QCloseEvent* gebeurtenis) override;

 private:
  void BouwUi();
  void BouwMenus();
  QMenu* MaakMenu(const QString& caption, const std::vector<const char*>& namen);
  QTabWidget* Tabbladen() const;
  // The window's area below the menu bar at its present size.
  QSize ClientMaat() const;
  // Keeps the whole window with its frame on the screen's available area.
  void HoudOpScherm();
  void KiesEersteToegestaneTab();
  void SluitTabWissel();

  QWidget* FClient = nullptr;
  bool FActivatieGehaakt = true;
  QMetaObject::Connection FTabWissel;
};
