// The report tabs: the service's import batches, bank files with their transactions, the
// outstanding amounts per debtor by age with an Excel download, and the customer file as
// CSV (export, empty template, column explanations and the import).
#pragma once

#include <memory>
#include <string>

#include "uWerkView.h"

class QTabWidget;
class QWidget;
class TLijst;
class TTekstLabel;
class TZvApi;
class TZvApiSdk;

// The file's bytes, unchanged, as one line of standard Base64 with padding. A file that
// cannot be opened or read (also a folder, or one gone since it was chosen) raises.
std::string BestandAlsBase64(const std::string& pad);

// Where the downloads of these tabs go: the executable's folder when it is writable, else
// the desktop's download folder when that is writable, else the home folder; ends in "/".
std::string ExportMap();

class TRapportTabs : public TStatusMelder {
 public:
  TRapportTabs(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TRapportTabs();

  // The first load after each login; the column explanations report last.
  void LaadAlles();

  void LaadImport();
  void LaadBank();
  void LaadOpenstaand();
  void ExcelExport();

  void LaadKolommen();
  void KlantenbestandExporteren();
  void LegeTemplate();
  void KlantenbestandImporteren();
  // Fills the skipped-rows list and its label from an import reply.
  void ToonOvergeslagenRijen(const std::string& antwoord);

  TZvApi& FApi;
  std::unique_ptr<TZvApiSdk> FSdk;
  TLijst* FImportLijst = nullptr;
  TLijst* FBestandenLijst = nullptr;
  TLijst* FTransactiesLijst = nullptr;
  TLijst* FOpenstaandLijst = nullptr;
  TTekstLabel* FTotaalLabel = nullptr;
  TLijst* FKolommenLijst = nullptr;
  TLijst* FOvergeslagenLijst = nullptr;
  TTekstLabel* FOvergeslagenLabel = nullptr;

 private:
  void BouwImport(QWidget* blad);
  void BouwBank(QWidget* blad);
  void BouwOpenstaand(QWidget* blad);
  void BouwKlantenbestand(QWidget* blad);

  // A button whose handler runs only while this view lives: the tab sheets outlive the view
  // until the administration panel goes.
  void Knop(QWidget* blad, const char* tekst, int x, int y, int breedte, void (TRapportTabs::*handler)());
  // Downloads actie into ExportMap(), then reports gelukt and the path and shows melding
  // with the path; a failure reports mislukt.
  void Download(const std::string& actie, const std::string& mislukt, const std::string& gelukt,
                const std::string& melding);
};
