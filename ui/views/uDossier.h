// The debtor tabs: debtors with a search and their internal notes, the invoices (all, or
// those of the debtor last clicked) and the work queue. Only the notes are changed here.
#pragma once

#include <memory>
#include <string>

#include "uWerkView.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TLijst;
class TTekstLabel;
class TZvApi;
class TZvApiSdk;

class TDossierTabs : public TStatusMelder {
 public:
  TDossierTabs(QTabWidget* APageControl, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TDossierTabs();
  TDossierTabs(const TDossierTabs&) = delete;
  TDossierTabs& operator=(const TDossierTabs&) = delete;

  // The first load after each login; the notes wait for a chosen debtor.
  void LaadAlles();

  void LaadDebiteuren();
  void DebiteurGekozen();
  // Each load reports false when its request or reply failed (the status says so).
  bool LaadNotities();
  void NotitieToevoegen();
  void NotitieVerwijderen();
  bool LaadFacturen();
  void AlleDebiteuren();
  void LaadWerkvoorraad();

  std::unique_ptr<TZvApiSdk> FSdk;
  TLijst* FDebiteurLijst = nullptr;
  QLineEdit* FZoekVeld = nullptr;
  std::string FDebiteurId;  // the chosen debtor; empty when none
  std::string FDebiteurNaam;
  TTekstLabel* FNotitieKop = nullptr;
  TLijst* FNotitieLijst = nullptr;
  QPlainTextEdit* FNotitieMemo = nullptr;
  TLijst* FFactuurLijst = nullptr;
  TTekstLabel* FFilterLabel = nullptr;
  TLijst* FWerkLijst = nullptr;

 private:
  void BouwDebiteuren(QWidget* tab);
  void BouwFacturen(QWidget* tab);
  void BouwWerkvoorraad(QWidget* tab);
};
