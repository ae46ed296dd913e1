#include "uWerkplek.h"

#include <cstdlib>
#include <algorithm>
#include <vector>

#include "uBestand.h"
#include "uIni.h"
#include "uInstellingen.h"
#include "uTekstHulp.h"

namespace {

using zv::detail::Base64Waarde;
using zv::detail::KleineLetters;
using zv::detail::Trim;

const char kAlfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char* const kLegacySectie = "apparaten";

// Appends the bytes of up to four sextets: n sextets give n - 1 bytes.
void VoegBytesToe(std::string& uit, const int* sextet, size_t n) {
  unsigned groep = 0;
  for (size_t i = 0; i < 4; ++i) groep = (groep << 6) | unsigned(i < n ? sextet[i] : 0);
  for (size_t i = 0; i + 1 < n; ++i) uit += char((groep >> (16 - 8 * i)) & 0xFF);
}

// The file's lines; empty when it is absent or cannot be read.
std::vector<std::string> LeesRegels(const std::string& pad) {
  try {
    return zv::detail::Regels(zv::detail::LeesBestand(pad).value_or(""));
  } catch (const std::exception&) {
    return {};
  }
}

// The messages of a failed save name only the path: these files hold secrets.
bool SlaOp(const std::string& pad, const std::string& inhoud) {
  try {
    zv::detail::SchrijfEigenBestand(pad, inhoud);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string Codeer(const std::string& s) {
  std::string uit;
  uit.reserve((s.size() + 2) / 3 * 4);
  for (size_t i = 0; i < s.size(); i += 3) {
    const size_t n = std::min<size_t>(3, s.size() - i);
    unsigned groep = 0;
    for (size_t j = 0; j < 3; ++j) groep = (groep << 8) | (j < n ? static_cast<unsigned char>(s[i + j]) : 0u);
    for (size_t j = 0; j < 4; ++j) uit += j <= n ? kAlfabet[(groep >> (18 - 6 * j)) & 0x3F] : '=';
  }
  return uit;
}

std::string Decodeer(const std::string& s) {
  if (s.empty()) return {};
  std::string tekst = s;
  while (tekst.size() % 4 != 0) tekst += '=';

  std::string uit;
  int sextet[4];
  size_t n = 0;
  for (const char c : tekst) {
    if (c == '=') {
      // Padding ends the text: "=" in place three or four still yields its group's bytes.
      VoegBytesToe(uit, sextet, n);
      return uit;
    }
    const int w = Base64Waarde(c);
    if (w < 0) continue;
    sextet[n++] = w;
    if (n == 4) {
      VoegBytesToe(uit, sextet, 4);
      n = 0;
    }
  }
  // Only possible after skipped characters: decode what the last sextets hold.
  VoegBytesToe(uit, sextet, n);
  return uit;
}

std::string WerkplekBestand() { return zv::detail::InstellingenMap() + "werkplek.dat"; }

bool BewaarWerkplek(const std::string& clientId, const std::string& secret) {
  // A line break in the id would shift the secret to another line of the file, and neither
  // value may carry a byte that could end the header line it is sent or signed in.
  if (!zv::detail::IsKopVeilig(clientId) || !zv::detail::IsKopVeilig(Trim(secret))) return false;
  return SlaOp(WerkplekBestand(), clientId + "\n" + Codeer(secret) + "\n");
}

bool LeesWerkplek(std::string& clientId, std::string& secret) {
  clientId.clear();
  secret.clear();
  const auto regels = LeesRegels(WerkplekBestand());
  if (regels.size() < 2) return false;
  clientId = Trim(regels[0]);
  secret = Trim(Decodeer(Trim(regels[1])));
  if (!zv::detail::IsKopVeilig(clientId) || !zv::detail::IsKopVeilig(secret)) {
    clientId.clear();
    secret.clear();
    return false;
  }
  return !clientId.empty() && !secret.empty();
}

void WisWerkplek() { zv::detail::VerwijderBestand(WerkplekBestand()); }

std::string WerkplekNaam() {
  std::string naam;
  for (const char* var : {"COMPUTERNAME", "HOSTNAME"}) {
    const char* waarde = std::getenv(var);
    naam = Trim(waarde ? waarde : "");
    if (!naam.empty()) break;
  }
  return (naam.empty() ? std::string("werkplek") : naam) + " (Linux)";
}

std::string ApparaatSleutel(const std::string& gebruiker) {
  std::string sleutel = "apparaat-";
  for (const char c : KleineLetters(gebruiker))
    sleutel += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
  return sleutel;
}

std::string ApparaatBestand(const std::string& sleutel) { return zv::detail::InstellingenMap() + sleutel + ".dat"; }

bool SchrijfApparaatBestand(const std::string& sleutel, const std::string& token) {
  if (Trim(token).empty()) {
    VerwijderApparaatBestand(sleutel);
    return true;
  }
  return SlaOp(ApparaatBestand(sleutel), Codeer(token) + "\n");
}

std::string LeesApparaatBestand(const std::string& sleutel) {
  const auto regels = LeesRegels(ApparaatBestand(sleutel));
  return regels.empty() ? std::string() : Trim(Decodeer(Trim(regels[0])));
}

void VerwijderApparaatBestand(const std::string& sleutel) { zv::detail::VerwijderBestand(ApparaatBestand(sleutel)); }

std::string LeesApparaatToken(const std::string& gebruiker) {
  const std::string g = Trim(gebruiker);
  if (g.empty()) return {};
  const std::string sleutel = ApparaatSleutel(g);
  if (std::string t = LeesApparaatBestand(sleutel); !t.empty()) return t;
  const std::string legacy = LeesInstelling(kLegacySectie, KleineLetters(g), "");
  if (legacy.empty()) return {};
  if (SchrijfApparaatBestand(sleutel, legacy)) SchrijfInstelling(kLegacySectie, KleineLetters(g), "");
  return legacy;
}

void BewaarApparaatToken(const std::string& gebruiker, const std::string& token) {
  const std::string g = Trim(gebruiker);
  if (g.empty() || Trim(token).empty()) return;
  SchrijfApparaatBestand(ApparaatSleutel(g), token);
  // A name that cannot be a key of the file can hold no old value there either.
  if (zv::detail::IniSleutelBruikbaar(KleineLetters(g))) SchrijfInstelling(kLegacySectie, KleineLetters(g), "");
}
