// Figures that several actions share, so that the outstanding list, the report, the
// dashboard and the Excel file always agree. Each is computed for what the user may see.
#pragma once

#include "demo_staat.h"

namespace zv::demo {

// Dutch money text: "€ 1.234,56".
std::string EuroTekst(int64_t cent);
// Short name of the user's scope for file names: the company code ("kb") or "alle-klanten".
std::string ScopeCode(const TDemoStaat& s, const TGebruiker& g);

// An invoice paid in full no later than a week after its due date, before any reminder.
bool BetaaldVoorHerinnering(const TFactuur& f);
// Reminders of the last twelve months that the user may see, oldest first.
std::vector<const THerinnering*> ZichtbareHerinneringen(const TDemoStaat& s, const TGebruiker& g);
// The twelve months up to and including the current one, oldest first ("yyyy-mm").
std::vector<std::string> LaatsteTwaalfMaanden(TDag vandaag);

// Rows of "rapport_openstaand": every visible debtor with an open amount, largest first.
Json OpenstaandRijen(const TDemoStaat& s, const TGebruiker& g);
// The object "rapport" of "rapportage".
Json RapportageCijfers(const TDemoStaat& s, const TGebruiker& g);
// The object "dashboard" of "dashboard".
Json DashboardCijfers(const TDemoStaat& s, const TGebruiker& g);

}  // namespace zv::demo
