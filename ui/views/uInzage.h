// The inspection tabs: the reminder dossiers with the timeline of a chosen dossier, from
// which an action's reminder PDF is fetched and opened, and the messages exchanged with
// debtors with the full text of a chosen one. Read-only: acting is done in the web app.
#pragma once

#include <memory>
#include <string>

#include "uJson.h"
#include "uWerkView.h"

class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TLijst;
class TTekstLabel;
class TZvApi;
class TZvApiSdk;

// The platform's temporary folder (TEMP, TMP, TMPDIR, else "/tmp/"; the executable's folder
// when that is blank), ending in "/".
std::string DownloadMap();

namespace zv::detail {
// The client's own folder for reminder PDFs inside DownloadMap(), ending in "/": made
// owner-only when absent; refused (std::runtime_error) when it is a link, no folder, another
// user's, or open to others, so nobody else can plant or swap a file that the desktop opens.
std::string PdfMap();
// naam with its extension, if any, replaced by ".pdf".
std::string PdfNaam(const std::string& naam);
// Fetches the reminder PDF that body asks for into PdfMap() under the service's name with
// the extension ".pdf"; returns its full path.
std::string HaalPdf(TZvApi& api, const std::string& body);
}  // namespace zv::detail

class TInzageTabs : public TStatusMelder {
 public:
  TInzageTabs(QTabWidget* APageControl, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TInzageTabs();
  TInzageTabs(const TInzageTabs&) = delete;
  TInzageTabs& operator=(const TInzageTabs&) = delete;

  void LaadAlles();

  void LaadDossiers();
  void DossierGekozen();
  void LaadTijdlijn();
  void OpenHerinneringPdf();
  void LaadBerichten();
  void BerichtGekozen();

  TZvApi& FApi;  // for the PDF download
  std::unique_ptr<TZvApiSdk> FSdk;
  TLijst* FDossierLijst = nullptr;
  std::string FDossierId;  // the dossier last clicked; empty until then
  std::string FDebiteurNaam;
  TTekstLabel* FTijdlijnLabel = nullptr;
  TLijst* FActieLijst = nullptr;
  TLijst* FBerichtLijst = nullptr;
  QCheckBox* FAlleenOngekoppeld = nullptr;
  TJsonRijen FBerichten;  // the rows behind the message list as last loaded, with their text
  QPlainTextEdit* FBerichtMemo = nullptr;

 private:
  void BouwDossiers(QWidget* tab);
  void BouwKlantreacties(QWidget* tab);
};
