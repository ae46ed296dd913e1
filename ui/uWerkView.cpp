/*
 * Implements TStatusMelder: status reporting to the main window, the exception guard around
 * requests, the guarded list load built on that guard, and handlers tied to the melder's lifetime.
 */
#include "uWerkView.h"

#include <exception>

#include "uJson.h"
#include "uLijst.h"

void TStatusMelder::Meld(const std::string& tekst) {
  FStatus = tekst;
  // A view made with an empty callback still keeps its text, and only the notification is skipped.
  if (FOnStatus) FOnStatus(*this);
}

bool TStatusMelder::Probeer(const std::string& mislukt, const std::function<void()>& actie) {
  try {
    actie();
    return true;
  } catch (const std::exception& fout) {
    // The message is appended directly, so each mislukt text ends with its own ": ".
    Meld(mislukt + fout.what());
    return false;
  }
}

int TStatusMelder::LaadLijst(TLijst* lijst, const TKolommen& kolommen, const std::string& mislukt,
                             const std::function<std::string()>& vraag, const std::string& array,
                             const std::function<bool(const TJsonRij&)>& houden) {
  TJsonRijen rijen;
  // On failure it returns -1 before Vul, so the list keeps its previous rows.
  if (!Probeer(mislukt, [&] { rijen = JsonNaarRijen(vraag(), array, kolommen.Leden()); })) return -1;
  return lijst->Vul(kolommen, std::move(rijen), houden);
}

std::function<void()> TStatusMelder::Zolang(std::function<void()> actie) const {
  // The weak_ptr expires when the melder and the only owner of FLeeft are destroyed. After that
  // the handler silently does nothing.
  return [leeft = std::weak_ptr<const bool>(FLeeft), actie = std::move(actie)] {
    if (!leeft.expired()) actie();
  };
}
