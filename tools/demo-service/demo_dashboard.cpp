// The dashboard: reminders, open invoices, collection, customer replies, arrangements,
// logins and dossiers viewed over the last days, and the same figures as an Excel workbook
// together with the outstanding amounts by age.
#include "demo_bestanden.h"
#include "demo_cijfers.h"

#include <map>
#include <set>

namespace zv::demo {

namespace {

using namespace hulp;

constexpr int kLoginDagen = 14;  // the dashboard's login chart covers two weeks

struct TPerioden {  // counts for today, the last 7 and the last 30 days, and in total
  int64_t dag = 0, week = 0, maand = 0, totaal = 0;

  // Adds aantal to each window the day falls in. A day 5 days back counts in week, maand and
  // totaal but not dag; a day in the future (terug < 0) is skipped, even from totaal.
  void Tel(TDag vandaag, TDag dag_, int64_t aantal = 1) {
    const auto terug = vandaag - dag_;
    if (terug < 0) return;
    dag += terug == 0 ? aantal : 0;
    week += terug < 7 ? aantal : 0;
    maand += terug < 30 ? aantal : 0;
    totaal += aantal;
  }
};

// Distinct users who logged in today, in 7 and in 30 days.
Json LoginCijfers(const TDemoStaat& s, const TGebruiker& g) {
  // Sets count each user once per window, however many logins they had; these figures ignore
  // l.aantal.
  std::set<int64_t> dag, week, maand;
  for (const auto& l : s.zaken.logins) {
    if (!ZietKlant(g, l.klantId)) continue;
    const auto terug = s.zaken.vandaag - l.dag;
    if (terug == 0) dag.insert(l.gebruikerId);
    if (terug < 7) week.insert(l.gebruikerId);
    if (terug < 30) maand.insert(l.gebruikerId);
  }
  return {{"dag", dag.size()}, {"week", week.size()}, {"maand", maand.size()}};
}

// Unlike LoginCijfers, this sums l.aantal per day instead of counting distinct users.
Json LoginsPerDag(const TDemoStaat& s, const TGebruiker& g) {
  std::map<TDag, int64_t> perDag;
  for (const auto& l : s.zaken.logins)
    if (ZietKlant(g, l.klantId)) perDag[l.dag] += l.aantal;
  Json rijen = Json::array();
  // Emits every day of the window, oldest first, ending today; operator[] yields 0 for a day
  // without logins, so the chart always has kLoginDagen points.
  for (TDag dag = s.zaken.vandaag - kLoginDagen + 1; dag <= s.zaken.vandaag; ++dag)
    rijen.push_back({{"dag", DatumTekst(dag)}, {"aantal", perDag[dag]}});
  return rijen;
}

}  // namespace

// Reminders, customer replies, viewed dossiers and open invoices are counted here for the visible
// companies. Collection, arrangements and reminders per month are copied from RapportageCijfers,
// so the dashboard and the report show the same numbers.
Json DashboardCijfers(const TDemoStaat& s, const TGebruiker& g) {
  const auto& z = s.zaken;
  TPerioden herinneringen, reacties, bekeken;
  for (const auto* h : ZichtbareHerinneringen(s, g)) herinneringen.Tel(z.vandaag, h->dag);
  for (const auto& b : z.berichten)
    if (b.richting == "inkomend" && ZietKlant(g, b.klantId)) reacties.Tel(z.vandaag, b.dag);
  for (const auto& b : z.bekeken)
    if (ZietKlant(g, b.klantId)) bekeken.Tel(z.vandaag, b.dag, b.aantal);

  int64_t openAantal = 0, openBedrag = 0;
  for (const auto& f : z.facturen)
    if (f.OpenCent() > 0 && ZietKlant(g, z.KlantVan(f.debiteurId))) ++openAantal, openBedrag += f.OpenCent();

  // Collection and arrangements as the report counts them.
  const auto rapport = RapportageCijfers(s, g);
  // For active arrangements the report's "bedrag_cent" is passed on under the name
  // "openstaand_cent".
  const auto& regelingen = rapport["betalingsregelingen"];
  Json maanden = Json::array();
  // Copies the report's monthly array element by element into the dashboard's own array.
  for (const auto& m : rapport["herinneringen_per_maand"]) maanden.push_back(m);
  return {{"herinneringen", {{"dag", herinneringen.dag}, {"maand", herinneringen.maand}, {"totaal", herinneringen.totaal}}},
          {"facturen_onderhanden", {{"aantal", openAantal}, {"bedrag_cent", openBedrag}}},
          {"ter_incasso", rapport["ter_incasso"]},
          {"reacties_ontvangen", {{"dag", reacties.dag}, {"maand", reacties.maand}, {"totaal", reacties.totaal}}},
          {"betalingsregelingen",
           {{"actief",
             {{"aantal", regelingen["actief"]["aantal"]}, {"openstaand_cent", regelingen["actief"]["bedrag_cent"]}}},
            {"afgerond", regelingen["afgerond"]},
            {"vervallen", regelingen["vervallen"]}}},
          {"logins", LoginCijfers(s, g)},
          {"dossiers_bekeken", {{"dag", bekeken.dag}, {"week", bekeken.week}, {"maand", bekeken.maand}}},
          {"logins_per_dag", LoginsPerDag(s, g)},
          {"herinneringen_per_maand", maanden}};
}

namespace {

// Registered with a required session, so v.gebruiker is set when this runs.
TAntwoord Dashboard(TDemoStaat& s, TVerzoek& v) { return Json{{"dashboard", DashboardCijfers(s, *v.gebruiker)}}; }

bestand::TCel Tekst(const std::string& t) { return {t, false}; }
bestand::TCel Getal(int64_t n) { return {std::to_string(n), true}; }
bestand::TCel Bedrag(int64_t cent) { return {bestand::CentenAlsGetal(cent), true}; }

bestand::TBlad Kengetallen(const Json& d, const std::string& scope, TDag vandaag) {
  // Converts a dashboard figure to int64_t for a number cell.
  const auto n = [](const Json& j) { return j.get<int64_t>(); };
  // The layout is title and scope, date, a blank row, a header, then one row per figure. Rows
  // built without Bedrag leave the amount column empty.
  return {"Kengetallen",
          {{Tekst("Zalvento - dashboard"), Tekst(scope)},
           {Tekst("Datum"), Tekst(DatumTekst(vandaag))},
           {},
           {Tekst("Kengetal"), Tekst("Aantal"), Tekst("Bedrag (EUR)")},
           {Tekst("Herinneringen (30 dagen)"), Getal(n(d["herinneringen"]["maand"]))},
           {Tekst("Facturen onderhanden"), Getal(n(d["facturen_onderhanden"]["aantal"])),
            Bedrag(n(d["facturen_onderhanden"]["bedrag_cent"]))},
           {Tekst("Dossiers ter incasso"), Getal(n(d["ter_incasso"]["aantal"])), Bedrag(n(d["ter_incasso"]["bedrag_cent"]))},
           {Tekst("Klantreacties (30 dagen)"), Getal(n(d["reacties_ontvangen"]["maand"]))},
           {Tekst("Regelingen actief"), Getal(n(d["betalingsregelingen"]["actief"]["aantal"])),
            Bedrag(n(d["betalingsregelingen"]["actief"]["openstaand_cent"]))},
           {Tekst("Ingelogde gebruikers (30 dagen)"), Getal(n(d["logins"]["maand"]))},
           {Tekst("Bekeken dossiers (30 dagen)"), Getal(n(d["dossiers_bekeken"]["maand"]))}}};
}

// One header row, then one row per debtor from OpenstaandRijen. Cent amounts are written as
// decimal euros through CentenAlsGetal, so they stay numeric in the sheet.
bestand::TBlad Openstaand(const Json& rijen) {
  bestand::TBlad blad{"Openstaand",
                      {{Tekst("Debiteur"), Tekst("Debiteurnummer"), Tekst("Totaal (EUR)"), Tekst("0-30 dgn"),
                        Tekst("31-60 dgn"), Tekst("61-90 dgn"), Tekst("90+ dgn")}}};
  for (const auto& r : rijen)
    blad.rijen.push_back({Tekst(r["naam"]), Tekst(r["debiteurnummer"]), Bedrag(r["totaal_cent"]), Bedrag(r["d0_30"]),
                          Bedrag(r["d31_60"]), Bedrag(r["d61_90"]), Bedrag(r["d90_plus"])});
  return blad;
}

bestand::TBlad PerMaand(const Json& maanden) {
  // The sheet name stays within the 31-character limit that TBlad documents.
  bestand::TBlad blad{"Herinneringen per maand", {{Tekst("Maand"), Tekst("Herinneringen")}}};
  for (const auto& m : maanden) blad.rijen.push_back({Tekst(m["maand"]), Getal(m["aantal"])});
  return blad;
}

TAntwoord DashboardExcel(TDemoStaat& s, TVerzoek& v) {
  const auto& g = *v.gebruiker;
  const auto cijfers = DashboardCijfers(s, g);
  // The sheet shows the company's name, while the file name uses the shorter ScopeCode.
  const auto scope = IsPlatformBeheer(g) ? std::string("alle klanten") : s.KlantNaam(g.klantId);
  // The three sheets come in this order: Kengetallen, Openstaand, Herinneringen per maand.
  const auto inhoud = bestand::Xlsx({Kengetallen(cijfers, scope, s.zaken.vandaag), Openstaand(OpenstaandRijen(s, g)),
                                     PerMaand(cijfers["herinneringen_per_maand"])});
  // The file name looks like "zalvento-dashboard-kb-" plus today's date and ".xlsx"; the MIME type
  // is the standard one for .xlsx.
  return TBestand{inhoud, "zalvento-dashboard-" + ScopeCode(s, g) + "-" + DatumTekst(s.zaken.vandaag) + ".xlsx",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"};
}

}  // namespace

// Both actions require a logged-in session.
void RegistreerDashboardActies(TActieTabel& t) {
  t["dashboard"] = {Dashboard, true};
  t["dashboard_excel"] = {DashboardExcel, true};
}

}  // namespace zv::demo
