/*
 * Asks the server for the newest client version and offers a download when its major.minor is
 * higher than the running one. ControleerUpdate derives the site root from the service address,
 * fetches downloads/versie.txt through a bounded curl request, checks the reply and compares
 * versions; only then is TUpdateForm shown, built from catalogue texts. Every failure, such as a
 * missing marker, a network error, a status other than 200, a reply over 12 characters or a major
 * of 0, gives an empty string and no dialog. The time limit is module state that
 * ZetUpdateTijdslimiet can set.
 */
#include "uUpdate.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "uMakers.h"
#include "uMerk.h"
#include "uSjabloon.h"
#include "uSplash.h"
#include "uTekstHulp.h"
#include "uTeksten.h"
#include "uTls.h"
#include "uVersie.h"

namespace {

// Searched for case-insensitively; everything before it is the site root.
constexpr const char* kMarker = "backend/api.php";
constexpr long kStandaardLimietMs = 4000;
// Anything longer than 12 characters is ignored anyway; this only keeps a huge reply out of memory.
constexpr std::size_t kMaxBody = 64 * 1024;
// 0 means the default of 4000 ms is used.
long gLimietMs = 0;

long Limiet() { return gLimietMs > 0 ? gLimietMs : kStandaardLimietMs; }

// Keeps empty parts: "1.2." gives {"1", "2", ""} and "" gives {""}.
std::vector<std::string> SplitsOpPunt(const std::string& s) {
  std::vector<std::string> delen;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t punt = s.find('.', begin);
    delen.push_back(s.substr(begin, punt == std::string::npos ? std::string::npos : punt - begin));
    if (punt == std::string::npos) return delen;
    begin = punt + 1;
  }
}

// A whole decimal number with an optional sign, as a whole; anything else gives 0.
int HeelGetal(const std::string& s) {
  const char* begin = s.data();
  const char* eind = s.data() + s.size();
  // from_chars takes no "+", so one leading plus is skipped; "", "+", "3a" and out-of-range
  // numbers all give 0.
  if (begin != eind && *begin == '+') ++begin;
  int waarde = 0;
  const auto [rest, fout] = std::from_chars(begin, eind, waarde);
  if (fout != std::errc() || rest != eind || begin == eind) return 0;
  return waarde;
}

// Shared by the write and progress callbacks of one transfer; ontvangen is the byte count seen at
// the last progress call.
struct TOntvangst {
  std::string body;
  std::chrono::steady_clock::time_point laatsteData;
  curl_off_t ontvangen = 0;
};

size_t SchrijfBody(char* data, size_t grootte, size_t aantal, void* doel) {
  auto& ontvangst = *static_cast<TOntvangst*>(doel);
  const size_t n = grootte * aantal;
  // Returning fewer bytes than offered makes curl abort the transfer, so the fetch fails and gives
  // an empty string.
  if (ontvangst.body.size() + n > kMaxBody) return 0;
  ontvangst.body.append(data, n);
  return n;
}

// Aborts the transfer when no byte has arrived for the read time-out.
int BewaakStilte(void* doel, curl_off_t, curl_off_t nu, curl_off_t, curl_off_t) {
  auto& ontvangst = *static_cast<TOntvangst*>(doel);
  const auto tijd = std::chrono::steady_clock::now();
  // Any new bytes restart the silence clock; otherwise a silence longer than the limit returns
  // nonzero, which aborts the transfer.
  if (nu != ontvangst.ontvangen) {
    ontvangst.ontvangen = nu;
    ontvangst.laatsteData = tijd;
    return 0;
  }
  const auto stil = std::chrono::duration_cast<std::chrono::milliseconds>(tijd - ontvangst.laatsteData);
  return stil.count() > Limiet() ? 1 : 0;
}

std::string HaalVersieBestand(const std::string& adres) {
  // Frees the handle on every return path, early returns included.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> client(curl_easy_init(), &curl_easy_cleanup);
  if (!client) return {};
  CURL* c = client.get();
  TOntvangst ontvangst;
  BeveiligClient(c, adres);
  curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  // Redirects are not followed, so a redirect reply fails the 200 check.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl's time-outs from using signals.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, Limiet());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &SchrijfBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &ontvangst);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &BewaakStilte);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &ontvangst);
  // Without this the progress callback, and with it the silence check, would never run.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  // Starts the clock before the transfer, so silence before the first byte also counts.
  ontvangst.laatsteData = std::chrono::steady_clock::now();
  if (curl_easy_perform(c) != CURLE_OK) return {};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return {};
  return zv::detail::Trim(ontvangst.body);
}

}  // namespace

std::string BasisUrl(const std::string& serverUrl) {
  const std::size_t plek = zv::detail::KleineLetters(serverUrl).find(kMarker);
  if (plek == std::string::npos) return {};
  return serverUrl.substr(0, plek);
}

// Example: VersieDeel(" 2.10 ", 1) gives 10; an index past the last part gives 0.
int VersieDeel(const std::string& versie, int index) {
  const std::vector<std::string> delen = SplitsOpPunt(zv::detail::Trim(versie));
  if (index < 0 || static_cast<std::size_t>(index) >= delen.size()) return 0;
  return HeelGetal(zv::detail::Trim(delen[static_cast<std::size_t>(index)]));
}

// Only the first two parts count: "2.3.9" is not newer than "2.3.1", and equal versions give
// false.
bool IsNieuwer(const std::string& a, const std::string& b) {
  const int majorA = VersieDeel(a, 0);
  const int majorB = VersieDeel(b, 0);
  if (majorA != majorB) return majorA > majorB;
  return VersieDeel(a, 1) > VersieDeel(b, 1);
}

std::string HaalLaatsteVersie(const std::string& serverUrl) {
  const std::string basis = BasisUrl(serverUrl);
  if (basis.empty()) return {};
  std::string versie;
  try {
    versie = HaalVersieBestand(basis + "downloads/versie.txt");
  } catch (const std::exception&) {
    return {};
  }
  // A major of 0 also covers a reply that is not a number.
  if (versie.size() > 12 || VersieDeel(versie, 0) == 0) return {};
  return versie;
}

void ControleerUpdate(QWidget* owner, const std::string& serverUrl) {
  const std::string nieuw = HaalLaatsteVersie(serverUrl);
  if (nieuw.empty() || !IsNieuwer(nieuw, ProgramVersie)) return;
  // The download page is the site root followed by "#download".
  TUpdateForm form(owner, nieuw, BasisUrl(serverUrl) + "#download");
  form.exec();
}

namespace zv::detail {

// The catalogue text is used only when it holds exactly two "%s"; otherwise the built-in line is
// filled.
std::string VersieRegel(const std::string& nieuweVersie) {
  const std::string standaard = "U gebruikt versie %s; de nieuwste versie is %s.";
  return VulSjabloon(Tekst("update_versies", standaard), {ProgramVersie, nieuweVersie}, standaard);
}

}  // namespace zv::detail

namespace zv::seam {
void ZetUpdateTijdslimiet(long ms) { gLimietMs = ms; }
}  // namespace zv::seam

TUpdateForm::TUpdateForm(QWidget* owner, const std::string& nieuweVersie, const std::string& downloadUrl)
    : QDialog(owner), FDownloadUrl(downloadUrl) {
  setWindowTitle(QString::fromStdString(Tekst("update_titel", "Nieuwe versie beschikbaar")));
  MaakMerkPaneel(this, 440);
  // Rows start below the 112-pixel brand banner; MaakRegel moves y down after each one.
  int y = 130;
  MaakRegel(y, Tekst("update_melding", "Er is een nieuwe versie van de desktopclient beschikbaar."), true);
  MaakRegel(y, zv::detail::VersieRegel(nieuweVersie), false);
  MaakRegel(y,
            Tekst("update_installer",
                  "De installer verwijdert de oude versie automatisch; uw instellingen blijven behouden."),
            false);
  auto* download = new QPushButton(QString::fromStdString(Tekst("update_download", "Nieuwe versie downloaden")), this);
  download->setGeometry(24, y + 8, 200, 28);
  download->setDefault(true);
  download->setObjectName("download");
  connect(download, &QPushButton::clicked, this, &TUpdateForm::DownloadKlik);
  auto* later = new QPushButton(QString::fromStdString(Tekst("knop_later", "Later")), this);
  later->setGeometry(316, y + 8, 100, 28);
  later->setObjectName("later");
  connect(later, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog's height follows the wrapped rows, ending 48 pixels below the last.
  setFixedSize(440, y + 48);
  CentreerOpScherm(this);
}

// Height comes from word-wrapping at 392 pixels, at least 18; y then moves to 8 pixels below the
// label.
void TUpdateForm::MaakRegel(int& y, const std::string& tekst, bool vet) {
  auto* label = new QLabel(this);
  label->setTextFormat(Qt::PlainText);  // catalogue texts and the server's version: never markup
  label->setText(QString::fromStdString(tekst));
  label->setWordWrap(true);
  if (vet) {
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
  }
  label->setGeometry(24, y, 392, std::max(18, label->heightForWidth(392)));
  y = label->y() + label->height() + 8;
}

// Opens the download page, then closes the dialog as accepted.
void TUpdateForm::DownloadKlik() {
  OpenLink(QString::fromStdString(FDownloadUrl));
  accept();
}
