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
class QPushButton;
class TKolommen;
class TLijst;
class TZvApi;
class TZvApiSdk;

class TBeheerPaneel : public QFrame, public TStatusMelder {
  Q_OBJECT
 public:
  TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TBeheerPaneel() override;

  // The first load after each login; the workstation list waits for "Vernieuwen".
  void LaadAlles();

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
  QTabWidget* FTabbladen;
  TLijst* FKlantLijst = nullptr;
  std::array<QLineEdit*, 7> FKlantVelden{};  // "naam", "handelsnaam", "kvk", "straat", "postcode", "plaats", "email"
  std::string FKlantId;                      // the company the form was last filled with; empty when none
  QPushButton* FKlantOpslaan = nullptr;
  TLijst* FGebruikerLijst = nullptr;
  QComboBox* FRolKeuze = nullptr;
  QPushButton* FRolOpslaan = nullptr;
  TLijst* FWerkplekLijst = nullptr;
  TLijst* FInstellingLijst = nullptr;
  QLineEdit* FSleutelVeld = nullptr;
  QLineEdit* FWaardeVeld = nullptr;
  QPushButton* FInstellingOpslaan = nullptr;

 private:
  void BouwOrganisatie(QWidget* tab);
  void BouwGebruikers(QWidget* tab);
  void BouwWerkplekken(QWidget* tab);
  void BouwInstellingen(QWidget* tab);

  // Loads a list and reports its count followed by geladen.
  void LaadLijstMet(TLijst* lijst, const TKolommen& kolommen, const std::string& mislukt,
                    const std::function<std::string()>& vraag, const std::string& array, const std::string& geladen);
  // The workstation action's body for the selected row; nothing happens (after the
  // message box) without one, and an id that is no whole number reports mislukt.
  bool WerkplekBody(const std::string& mislukt, std::string& body);
};
