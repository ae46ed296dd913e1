// The update check after each login: the version file next to the service's API, compared
// with the built-in version; a newer one is offered through a dialog that opens the download
// page in the browser. Every failure is silent.
#pragma once

#include <string>

#include <QDialog>

class QWidget;

// The part of the server URL before "backend/api.php" (found in any letter case, cut from the
// URL as given); empty when the marker is absent.
std::string BasisUrl(const std::string& serverUrl);
// The number at index (0 = major, 1 = minor) of a dotted version, 0 when absent or not a whole number.
int VersieDeel(const std::string& versie, int index);
// True when version a is newer than b by major and minor number.
bool IsNieuwer(const std::string& a, const std::string& b);
// The newest version named by the version file, or empty text on any failure.
std::string HaalLaatsteVersie(const std::string& serverUrl);
// The whole check: fetch, compare, and show the dialog over owner when a newer version exists.
void ControleerUpdate(QWidget* owner, const std::string& serverUrl);

class TUpdateForm : public QDialog {
  Q_OBJECT
 public:
  TUpdateForm(QWidget* owner, const std::string& nieuweVersie, const std::string& downloadUrl);

  std::string FDownloadUrl;

 private:
  void MaakRegel(int& y, const std::string& tekst, bool vet);
  void DownloadKlik();
};

namespace zv::detail {
// The dialog's second line: the catalogue's "update_versies" filled with both versions.
std::string VersieRegel(const std::string& nieuweVersie);
}  // namespace zv::detail

namespace zv::seam {
// Connect and read time-out of the version-file request in milliseconds (0: the standard 4000).
void ZetUpdateTijdslimiet(long ms);
}  // namespace zv::seam
