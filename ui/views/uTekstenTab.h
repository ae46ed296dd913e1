// The texts tab: the service's catalogue of texts (standard and the company's own), where a
// changed text can replace the standard one and the standard can be restored. Platform users
// choose the company; a customer company's user ("klant") sees and changes only its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uWerkView.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TLijst;
class TZvApi;
class TZvApiSdk;

class TTekstenTab : public TStatusMelder {
 public:
  TTekstenTab(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TTekstenTab();

  // The first load after a login: the company choice (once), then the texts.
  void Activeer();
  // The request body that names the chosen company: {"klant_id":<id>} or {}; raises when the
  // company id is not a whole number.
  std::string KlantFilter() const;
  // Fills the list from the reply's "teksten" and reports the count.
  void ToonTeksten(const std::string& antwoord);

  void VernieuwenClick();
  void LijstKlik();
  void OpslaanClick();
  void HerstelClick();
  // Stores tekst as the selected key's own text; the empty text restores the standard.
  void Opslaan(const std::string& tekst);

  TZvApi& FApi;
  std::unique_ptr<TZvApiSdk> FSdk;
  QComboBox* FBedrijfKeuze = nullptr;
  std::vector<std::string> FBedrijfIds;  // at the positions of the names in FBedrijfKeuze
  TLijst* FTekstLijst = nullptr;
  QPlainTextEdit* FTekstMemo = nullptr;
  QPushButton* FOpslaanKnop = nullptr;
  QPushButton* FHerstelKnop = nullptr;

 private:
  void BouwScherm(QWidget* blad);
  void LaadBedrijven();
  // The chosen company's id; false when the role is "klant" or no listed company is chosen.
  bool GekozenBedrijf(std::string& id) const;
};
