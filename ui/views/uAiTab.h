// The AI assistant tab: a read-only summary and advice for a chosen debtor, either from a
// language model on this computer (the debtor's data never leaves it) or from the service's
// own AI. The service decides per company which of the two sources are allowed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "uWerkView.h"

class QComboBox;
class QDialog;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TTekstLabel;
class TZvApi;
class TZvApiSdk;

class TAiTab : public TStatusMelder {
 public:
  TAiTab(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TAiTab();

  // The first load: the status refresh, then the debtor list.
  void Activeer();

  void StatusVerversenClick();
  void LaadDebiteuren();
  // The id of the chosen debtor; empty when none is chosen.
  std::string GekozenDebiteurId() const;
  void AdviesLokaalClick();
  void AdviesPlatformClick();
  void InstallatiehulpClick();
  void ToonAdvies(const std::string& bron, const std::string& samenvatting, const std::string& advies,
                  const std::string& toon, const std::string& ruw);

  std::unique_ptr<TZvApiSdk> FSdk;
  TTekstLabel* FPlatformLabel = nullptr;
  TTekstLabel* FLokaalLabel = nullptr;
  QComboBox* FModelKeuze = nullptr;
  QComboBox* FDebiteurKeuze = nullptr;
  std::vector<std::string> FDebiteurIds;  // one per entry of FDebiteurKeuze, same order
  QPushButton* FLokaalKnop = nullptr;
  QPushButton* FPlatformKnop = nullptr;
  QPlainTextEdit* FAdviesMemo = nullptr;
  std::string FBronnen;              // "anthropic", "ollama" or "beide"; empty until the first status
  bool FPlatformBeschikbaar = false; // the service's AI is configured
  bool FOllamaActief = false;        // a local model server answered the last model list request
  // What the last status refresh allowed; an advice gives the buttons back in this state.
  bool FLokaalToegestaan = false;
  bool FPlatformToegestaan = false;

 private:
  class TBezig;

  void BouwScherm(QWidget* blad);
  void ZetBezig(bool bezig);
  void ZetKnoppen();
};

namespace zv::detail {
// The installation help for the local model server; closes with kOpnieuwControleren when the
// user asks for a new status check.
inline constexpr int kOpnieuwControleren = 2;
std::unique_ptr<QDialog> MaakInstallatieHulp();
}  // namespace zv::detail
