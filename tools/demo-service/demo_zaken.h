// The business data of the demo service: debtors with their invoices, reminder dossiers,
// payment arrangements, correspondence, internal notes, import batches and bank
// transactions, and the history behind the reports (reminders sent, logins, dossiers
// viewed). The data files give dates as days before "today", so the demo always looks
// current; everything derived from them is computed the same way for a given day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv::demo {

using TDag = int64_t;  // days since 1970-01-01 on the local calendar

TDag Vandaag(int64_t unixTijd);
std::string DatumTekst(TDag dag);  // "yyyy-mm-dd"
std::string MaandTekst(TDag dag);  // "yyyy-mm"
std::string LokaleTijdTekst(int64_t unixTijd);  // "yyyy-mm-dd hh:mm:ss", local time

// One more than the highest id among rijen, 1 for none.
template <typename TRij>
int64_t VolgendId(const std::vector<TRij>& rijen) {
  int64_t hoogste = 0;
  for (const auto& r : rijen) hoogste = hoogste < r.id ? r.id : hoogste;
  return hoogste + 1;
}

constexpr int kAantalStappen = 3;   // reminders in a dossier before collection
constexpr int kDagenPerStap = 14;

struct TDebiteur {
  int64_t id = 0;
  int64_t klantId = 0;
  std::string nummer;
  std::string naam;
  std::string email;
  std::string telefoon;
  std::string straat;
  std::string postcode;
  std::string plaats;
  std::string tier;     // "A", "B" or "C"
  std::string verzuim;  // "ja" or "nee"
};

struct TFactuur {
  int64_t debiteurId = 0;
  std::string nummer;
  TDag datum = 0;
  TDag vervaldatum = 0;
  int64_t bedragCent = 0;
  int64_t betaaldCent = 0;
  std::optional<TDag> betaaldOp;

  int64_t OpenCent() const { return bedragCent - betaaldCent; }
  std::string Status(TDag vandaag) const;
};

struct TDossier {
  int64_t id = 0;
  int64_t debiteurId = 0;
  std::string status;  // "actief", "gepauzeerd" or "incasso"
  int stap = 1;        // reminders sent so far, 1 to kAantalStappen
  TDag gestart = 0;

  TDag StapDatum(int stapNr) const { return gestart + static_cast<TDag>(stapNr - 1) * kDagenPerStap; }
  bool VoorbijLaatste() const { return stap >= kAantalStappen; }
};

struct TRegeling {
  int64_t id = 0;
  int64_t debiteurId = 0;
  std::string status;  // "actief", "afgerond" or "vervallen"
  int termijnen = 0;
  int64_t termijnCent = 0;
  int betaaldeTermijnen = 0;
  TDag gestart = 0;

  int64_t OpenCent() const { return (termijnen - betaaldeTermijnen) * termijnCent; }
};

struct TBericht {
  int64_t id = 0;
  int64_t klantId = 0;
  int64_t debiteurId = 0;  // 0: not linked to a debtor yet
  std::string richting;    // "inkomend" or "uitgaand"
  TDag dag = 0;
  std::string tijdstip;    // "yyyy-mm-dd hh:mm:ss"
  std::string van;
  std::string naar;
  std::string onderwerp;
  std::string body;
};

struct TNotitie {
  int64_t id = 0;
  int64_t debiteurId = 0;
  std::string tijdstip;
  std::string door;
  std::string tekst;
};

struct TImportBatch {
  int64_t klantId = 0;
  std::string publiekeRef;
  std::string type;
  std::string status;
  int64_t verwerkt = 0;
  int64_t bevestigd = 0;
  int64_t geweigerd = 0;
  int64_t duplicaten = 0;
  TDag dag = 0;
};

struct TBankMutatie {
  int64_t klantId = 0;
  TDag datum = 0;
  std::string tegenrekening;
  std::string omschrijving;
  int64_t bedragCent = 0;
  std::string status;  // "gekoppeld" or "niet gekoppeld"
};

enum TFase { kEerste = 0, kTussen = 1, kLaatste = 2 };
inline const char* const kFaseSleutels[] = {"eerste", "tussen", "laatste"};
inline const char* const kFaseNamen[] = {"Eerste herinnering", "Tussenherinnering", "Laatste herinnering"};

struct THerinnering {
  int64_t klantId = 0;
  int64_t debiteurId = 0;
  TDag dag = 0;
  int fase = kEerste;
  int64_t bedragCent = 0;
  bool daarnaBetaald = false;
  std::string nummer;
};

struct TTelling {  // logins of a user, or dossiers viewed in a company, on one day
  int64_t gebruikerId = 0;
  int64_t klantId = 0;
  TDag dag = 0;
  int64_t aantal = 0;
};

struct TBedrijfsProfiel {
  int64_t klantId = 0;
  std::string code;       // short company code in file names
  std::string aiBronnen;  // "beide", "ollama" or "anthropic"
  int herinneringen[3] = {0, 0, 0};  // average reminders per month per phase
  int betaaldNaPct[3] = {0, 0, 0};   // share that paid after each phase
};

struct TOuderdom {  // outstanding cents by days past the due date (not yet due counts as 0-30)
  int64_t totaal = 0;
  int64_t d0_30 = 0;
  int64_t d31_60 = 0;
  int64_t d61_90 = 0;
  int64_t d90_plus = 0;
};

struct TZaken {
  TDag vandaag = 0;
  std::vector<TDebiteur> debiteuren;
  std::vector<TFactuur> facturen;
  std::vector<TDossier> dossiers;
  std::vector<TRegeling> regelingen;
  std::vector<TBericht> berichten;
  std::vector<TNotitie> notities;
  std::vector<TImportBatch> batches;
  std::vector<TBankMutatie> ongekoppeld;
  std::vector<THerinnering> herinneringen;
  std::vector<TTelling> logins;
  std::vector<TTelling> bekeken;
  std::vector<TBedrijfsProfiel> profielen;
  std::vector<int> seizoen;  // per calendar month, percent of the average

  TDebiteur* ZoekDebiteur(int64_t id);
  const TDebiteur* ZoekDebiteur(int64_t id) const;
  int64_t KlantVan(int64_t debiteurId) const;  // 0 for an unknown debtor
  const TDossier* DossierVan(int64_t debiteurId) const;
  const TBedrijfsProfiel* Profiel(int64_t klantId) const;
  int64_t OpenCent(int64_t debiteurId) const;
  int64_t OpenFacturen(int64_t debiteurId) const;
  TOuderdom Ouderdom(int64_t debiteurId) const;
  int64_t VolgendDebiteurId() const { return VolgendId(debiteuren); }
  int64_t VolgendNotitieId() const { return VolgendId(notities); }
};

}  // namespace zv::demo
