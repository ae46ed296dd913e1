// The text catalogue: wordings of questions, captions and labels that the service keeps per
// key (a standard text and optionally the company's own). Every lookup brings its built-in
// default, which holds while no catalogue is loaded or the catalogue has no text for the key.
#pragma once

#include <string>

#include "uJson.h"

class TZvApi;

// Drops the catalogue and loads it anew through the session; failures are swallowed.
void LaadTeksten(TZvApi& api);
// Drops the catalogue.
void VrijTeksten();
// The catalogue's non-empty text for sleutel (letter case ignored), else standaard.
std::string Tekst(const std::string& sleutel, const std::string& standaard);

namespace zv::detail {
// Makes a new catalogue from rows of (sleutel, standaard, eigen), later rows winning.
void VulTeksten(const TJsonRijen& rijen);
}  // namespace zv::detail
