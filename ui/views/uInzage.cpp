/*
 * Builds two read-only tabs: reminder dossiers with the action timeline of a clicked dossier, and
 * the messages exchanged with debtors. The clicked dossier's id in FDossierId drives the timeline
 * request. A selected action's id drives HaalPdf, which downloads the reminder PDF into a per-user
 * folder that PdfMap checks before use, after which the desktop opens the file. Message rows,
 * hidden text included, are kept in FBerichten, so a click shows a message from memory.
 */
#include "uInzage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "uApi.h"
#include "uBestandDialoog.h"
#include "uLijst.h"
#include "uMakers.h"
#include "uPaden.h"
#include "uTekstHulp.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

// Column 0 is the dossier id and column 1 the debtor name; DossierGekozen reads them by position.
const TKolommen kDossierLijst = {Kolom("#", 45, "id"),
                                 Kolom("debiteur", 240, "debiteur_naam"),
                                 Kolom("status", 150, "status"),
                                 Kolom("stap", 150, "huidige_stap"),
                                 Kolom("volgende actie", 150, "volgende_actie_op", TWeergave::Datum),
                                 Kolom("openstaand", 150, "openstaand_cent", TWeergave::Bedrag)};

const TKolommen kActieLijst = {Kolom("#", 45, "id"),
                               Kolom("stap", 150, "stap_nr"),
                               Kolom("type", 150, "type"),
                               Kolom("nummer", 150, "herinneringsnummer"),
                               Kolom("verzonden", 150, "verzonden_op", TWeergave::DatumTijd),
                               Kolom("aan", 150, "email_naar"),
                               Kolom("onderwerp", 220, "onderwerp"),
                               Kolom("bedrag", 150, "totaal_cent", TWeergave::Bedrag)};

// The message text travels with the rows, so a click shows it without a request.
const TKolommen kBerichtLijst = {Kolom("#", 45, "id"),
                                 Kolom("richting", 150, "richting"),
                                 Kolom("wanneer", 120, "created_at", TWeergave::DatumTijd),
                                 Kolom("debiteur", 180, "debiteur_naam"),
                                 KolomMetTerugval("van / aan", 150, "van_email", "naar_email"),
                                 Kolom("onderwerp", 220, "onderwerp"),
                                 Verborgen("body")};

// Finds a member by its position in kBerichtLijst. This holds because FBerichten rows are made
// from kBerichtLijst.Leden(), so lid must be one of those members.
const std::string& Lid(const TJsonRij& rij, const std::string& lid) {
  return rij[static_cast<std::size_t>(kBerichtLijst.Index(lid))];
}

// Removes a fetch folder with whatever is still in it when the fetch ends.
struct TOphaalMap {
  std::string pad;
  // The non-throwing remove_all overload keeps this destructor from throwing, also during
  // exception unwinding. A folder that cannot be removed simply stays.
  ~TOphaalMap() {
    std::error_code genegeerd;
    std::filesystem::remove_all(pad, genegeerd);
  }
};

}  // namespace

std::string DownloadMap() {
  std::string map = "/tmp/";
  // The first variable that is set and not empty wins, in the order TEMP, TMP, TMPDIR. A value of
  // only spaces is still taken and then leads to the executable's folder. TEMP="  " gives
  // ExeMap(), while unset TEMP and TMP with TMPDIR="/var/tmp" give "/var/tmp/".
  for (const char* naam : {"TEMP", "TMP", "TMPDIR"}) {
    const char* waarde = std::getenv(naam);
    if (waarde && *waarde) {
      map = waarde;
      break;
    }
  }
  if (zv::detail::Trim(map).empty()) map = zv::ExeMap();
  if (!map.ends_with('/')) map += '/';
  return map;
}

namespace zv::detail {

std::string PdfMap() {
  // The name carries the effective user id, so each user gets a folder of their own: uid 1000
  // gives ".../zalvento-pdf-1000".
  const std::string map = DownloadMap() + "zalvento-pdf-" + std::to_string(geteuid());
  // An existing folder is accepted here and checked below. Mode 0700 applies only when mkdir
  // creates the folder, and the umask can narrow it further.
  if (mkdir(map.c_str(), 0700) != 0 && errno != EEXIST) {
    const int fout = errno;
    throw std::system_error(fout, std::generic_category(), "De map " + map + " kan niet worden aangemaakt");
  }
  // Checked on the folder itself: a link at its place is refused, never followed.
  const int fd = open(map.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st {};
  // fstat reads the folder that was opened, so every check applies to that same object. It must be
  // a directory, owned by the effective user, with no group or other permission bits.
  const bool eigen = fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
                     (st.st_mode & 077) == 0;
  if (fd >= 0) close(fd);
  if (!eigen)
    throw std::runtime_error("De map " + map +
                             " is geen eigen map van deze gebruiker of staat open voor anderen; de PDF wordt daar "
                             "niet opgeslagen.");
  return map + "/";
}

std::string PdfNaam(const std::string& naam) {
  // Only the last dot counts, and a name with no dot or with only a leading one keeps all its
  // text. "brief.html" gives "brief.pdf", "a.b.txt" gives "a.b.pdf", and ".profiel" gives
  // ".profiel.pdf".
  const std::size_t punt = naam.rfind('.');
  return (punt == std::string::npos || punt == 0 ? naam : naam.substr(0, punt)) + ".pdf";
}

// The file arrives in a fresh folder of its own, so the service's name can never meet an
// existing file, and only then takes its ".pdf" name beside it.
std::string HaalPdf(TZvApi& api, const std::string& body) {
  const std::string map = PdfMap();
  std::string sjabloon = map + "ophalen-XXXXXX";
  if (!mkdtemp(sjabloon.data())) {
    const int fout = errno;
    throw std::system_error(fout, std::generic_category(), "De map " + sjabloon + " kan niet worden aangemaakt");
  }
  // The guard is made only after mkdtemp created the folder, and it removes that folder on every
  // way out, including the throws below and after the rename.
  const TOphaalMap ophaal{sjabloon};
  const std::string geladen = api.Download("actie_pdf", body, ophaal.pad);
  // Download returns the path of the saved file. Its last path part, with the extension changed by
  // PdfNaam, becomes the name in the PDF folder.
  const std::string doel = map + PdfNaam(geladen.substr(geladen.rfind('/') + 1));
  // Both paths lie in the PDF folder, so rename moves the file without copying. On POSIX a file
  // already carrying that name is replaced.
  if (std::rename(geladen.c_str(), doel.c_str()) != 0) {
    const int fout = errno;
    throw std::system_error(fout, std::generic_category(), "Het bestand " + doel + " kan niet worden opgeslagen");
  }
  return doel;
}

}  // namespace zv::detail

TInzageTabs::TInzageTabs(QTabWidget* APageControl, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FApi(AApi), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  BouwDossiers(NieuwTabblad(APageControl, "Dossiers"));
  BouwKlantreacties(NieuwTabblad(APageControl, "Klantreacties"));
}

TInzageTabs::~TInzageTabs() = default;

// --- screens -----------------------------------------------------------------------------

void TInzageTabs::BouwDossiers(QWidget* tab) {
  // Only the action list grows with the tab height. The dossier list widens but keeps 196 pixels,
  // so the label and the PDF button above the actions keep fixed places.
  const TIndeling t(tab, 836, 478);
  const int W = t.W, H = t.H;
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, Zolang([this] { LaadDossiers(); }));
  MaakLabel(tab, "Klik een dossier voor de tijdlijn. Uitvoeren en pauzeren doet u in de webapp.", 116, 13, 640, 18);
  FDossierLijst =
      t.Anker(MaakLijst(tab, kDossierLijst, 8, 40, W - 16, 196, Zolang([this] { DossierGekozen(); })), Breed);
  FTijdlijnLabel = MaakKopLabel(tab, "Tijdlijn: kies eerst een dossier in de lijst.", 8, 246, 680, 18);
  t.Anker(MaakKnop(tab, "Herinnering-PDF openen", W - 200, 241, 192, Zolang([this] { OpenHerinneringPdf(); })),
          RechtsBoven);
  FActieLijst = t.Anker(MaakLijst(tab, kActieLijst, 8, 268, W - 16, H - 276, nullptr), AlleAnkers);
}

void TInzageTabs::BouwKlantreacties(QWidget* tab) {
  const TIndeling t(tab, 836, 478);
  const int W = t.W, H = t.H;
  MaakKnop(tab, "Vernieuwen", 8, 8, 100, Zolang([this] { LaadBerichten(); }));
  FAlleenOngekoppeld =
      MaakVinkje(tab, "Alleen ongekoppelde berichten", 120, 10, 220, 18, Zolang([this] { LaadBerichten(); }));
  MaakLabel(tab, "Klik een bericht om de inhoud te lezen. Antwoorden doet u in de webapp.", 352, 13, 470, 18);
  FBerichtLijst =
      t.Anker(MaakLijst(tab, kBerichtLijst, 8, 40, W - 16, 240, Zolang([this] { BerichtGekozen(); })), Breed);
  MaakLabel(tab, "Berichtinhoud:", 8, 288, 200, 18);
  FBerichtMemo = t.Anker(MaakMemo(tab, 8, 308, W - 16, H - 316, true), AlleAnkers);
}

// --- Dossiers ----------------------------------------------------------------------------

void TInzageTabs::LaadAlles() {
  LaadDossiers();
  LaadBerichten();
}

void TInzageTabs::LaadDossiers() {
  const int aantal = LaadLijst(FDossierLijst, kDossierLijst, "Dossiers laden mislukt: ",
                               [this] { return FSdk->DossiersList("{}"); }, "dossiers");
  if (aantal >= 0) Meld(std::to_string(aantal) + " dossier(s) geladen.");
}

void TInzageTabs::DossierGekozen() {
  const int rij = FDossierLijst->AangekliktRij();
  if (rij < 0) return;
  FDossierId = S(FDossierLijst->Tekst(rij, 0));
  FDebiteurNaam = S(FDossierLijst->Tekst(rij, 1));
  LaadTijdlijn();
}

void TInzageTabs::LaadTijdlijn() {
  // Cleared first, so a failed load leaves an empty timeline rather than another dossier's
  // actions; the label then keeps its previous text.
  FActieLijst->Wis();
  if (FDossierId.empty()) return;
  const int aantal = LaadLijst(FActieLijst, kActieLijst, "Tijdlijn laden mislukt: ",
                               [this] { return FSdk->DossierActies(IdBody("dossier_id", FDossierId)); }, "acties");
  if (aantal < 0) return;
  const std::string n = std::to_string(aantal);
  FTijdlijnLabel->ZetTekst("Tijdlijn van dossier " + FDossierId + " (" + FDebiteurNaam + ") - " + n +
                           " actie(s). Selecteer een actie en open de PDF.");
  Meld(n + " actie(s) in dossier " + FDossierId + ".");
}

void TInzageTabs::OpenHerinneringPdf() {
  // The selected row decides, not a click; without one, an information box explains what to do.
  const int rij = FActieLijst->GekozenRij();
  if (rij < 0) {
    ToonInformatie(FActieLijst, "Selecteer eerst een actie in de tijdlijn (kies daarboven een dossier).");
    return;
  }
  const std::string id = S(FActieLijst->Tekst(rij, 0));
  std::string pad;
  // A failure to prepare the folder or to fetch the file is reported with this prefix, and nothing
  // is opened.
  if (!Probeer("Herinnering-PDF ophalen mislukt: ", [&] { pad = zv::detail::HaalPdf(FApi, IdBody("id", id)); }))
    return;
  // When opening fails, a second status follows the first, so the last word names the full path
  // that could not be opened.
  const bool geopend = OpenBestand(Q(pad));
  Meld("Herinnering-PDF geopend: " + pad.substr(pad.rfind('/') + 1));
  if (!geopend) Meld("De herinnering-PDF kon niet worden geopend: " + pad);
}

// --- Klantreacties -----------------------------------------------------------------------

void TInzageTabs::LaadBerichten() {
  // With the box ticked, only unlinked messages are asked for; ticking or unticking the box
  // reloads at once.
  const std::string body = FAlleenOngekoppeld->isChecked() ? "{\"ongekoppeld\":true}" : "{}";
  TJsonRijen rijen;
  // Rows are read into a local first, so a failed request leaves both the list and FBerichten as
  // they were.
  if (!Probeer("Klantreacties laden mislukt: ", [&] {
        rijen = JsonNaarRijen(FSdk->CorrespondentieList(body), "berichten", kBerichtLijst.Leden());
      }))
    return;
  FBerichten = std::move(rijen);
  // The memo is cleared because the message it shows may no longer be in the list.
  FBerichtMemo->clear();
  const int aantal = FBerichtLijst->Vul(kBerichtLijst, FBerichten);
  Meld(std::to_string(aantal) + " bericht(en) geladen.");
}

void TInzageTabs::BerichtGekozen() {
  const int rij = FBerichtLijst->AangekliktRij();
  if (rij < 0) return;
  const std::string id = S(FBerichtLijst->Tekst(rij, 0));
  for (const TJsonRij& bericht : FBerichten) {
    // The clicked row's id is matched against the stored rows by exact text, and the first match
    // is shown.
    if (Lid(bericht, "id") != id) continue;
    std::string kop = "Van: " + Lid(bericht, "van_email");
    // The "Aan" part appears only when naar_email is not blank. A line of 60 dashes separates the
    // heading from the body.
    if (!zv::detail::Trim(Lid(bericht, "naar_email")).empty()) kop += "   Aan: " + Lid(bericht, "naar_email");
    FBerichtMemo->setPlainText(Q(kop + "\nOnderwerp: " + Lid(bericht, "onderwerp") + "\n" + std::string(60, '-') +
                                 "\n" + Lid(bericht, "body")));
    return;
  }
  FBerichtMemo->setPlainText("(bericht niet gevonden - ververs de lijst)");
}
