// The administration panel: fills the main window's host panel and owns the one page control
// on which every work view puts its tab sheets; its own tabs are the four administration tabs.
#pragma once

#include <QFrame>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "uJson.h"
#include "uWerkView.h"

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TZvApi;
class TZvApiSdk;

class TBeheerPaneel : public QFrame, public TStatusBron {
  Q_OBJECT
 public:
  TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TBeheerPaneel() override;

  // The first load after each login; the workstation list waits for "Vernieuwen".
  void LaadAlles();
  void Meld(const std::string& tekst);
  const std::string& StatusTekst() const override { return FStatus; }

  void LaadKlanten();
  void KlantGekozen();
  void KlantOpslaan();
  void LaadGebruikers();
  void GebruikerGekozen();
  void RolOpslaan();
  void LaadWerkplekken();
  // Fills the workstation list from a reply's "werkplekken"; raises when the reply cannot be read.
  void ToonWerkplekken(const std::string& antwoord);
  void WerkplekGoedkeuren();
  void WerkplekIntrekken();
  void LaadInstellingen();
  void InstellingGekozen();
  void InstellingOpslaan();

  TZvApi& FApi;
  std::unique_ptr<TZvApiSdk> FSdk;
  TStatusCallback FOnStatus;
  std::string FStatus;
  QTabWidget* FTabbladen;
  QTreeWidget* FKlantLijst = nullptr;
  std::array<QLineEdit*, 7> FKlantVelden{};  // "naam", "handelsnaam", "kvk", "straat", "postcode", "plaats", "email"
  std::string FKlantId;                      // the company the form was last filled with; empty when none
  QPushButton* FKlantOpslaan = nullptr;
  QTreeWidget* FGebruikerLijst = nullptr;
  QComboBox* FRolKeuze = nullptr;
  QPushButton* FRolOpslaan = nullptr;
  QTreeWidget* FWerkplekLijst = nullptr;
  QTreeWidget* FInstellingLijst = nullptr;
  QLineEdit* FSleutelVeld = nullptr;
  QLineEdit* FWaardeVeld = nullptr;
  QPushButton* FInstellingOpslaan = nullptr;

 private:
  void BouwOrganisatie(QWidget* tab);
  void BouwGebruikers(QWidget* tab);
  void BouwWerkplekken(QWidget* tab);
  void BouwInstellingen(QWidget* tab);

  // Runs actie; an exception becomes the status mislukt + its message. True when actie succeeded.
  bool Probeer(const std::string& mislukt, const std::function<void()>& actie);
  // Loads rows with haal and refills lijst, reporting the count followed by geladen.
  void LaadLijst(QTreeWidget* lijst, const std::string& mislukt, const std::function<TJsonRijen()>& haal,
                 const std::string& geladen);
  // The workstation action's body for the selected row; nothing happens (after the
  // message box) without one, and an id that is no whole number reports mislukt.
  bool WerkplekBody(const std::string& mislukt, std::string& body);
};
