// The workstation registration ("werkplek.dat": client id, then the Base64 of the secret)
// and one device-token file per user (the Base64 of the token), all in the settings folder
// and owner-only. Nothing is kept in memory; every call locates the folder anew.
#pragma once

#include <string>

// Standard Base64 (RFC 4648) on one line, with padding.
std::string Codeer(const std::string& s);
// Lenient Base64 decoding: skips characters outside the alphabet, stops at padding; never fails.
std::string Decodeer(const std::string& s);

std::string WerkplekBestand();
// False when the file could not be saved.
bool BewaarWerkplek(const std::string& clientId, const std::string& secret);
// True when both values were read and are non-empty.
bool LeesWerkplek(std::string& clientId, std::string& secret);
void WisWerkplek();
// COMPUTERNAME or HOSTNAME (the first that is not blank), else "werkplek"; then " (Linux)".
std::string WerkplekNaam();

// "apparaat-" and the user name with A-Z lower-cased and every byte but a-z and 0-9 as "_".
std::string ApparaatSleutel(const std::string& gebruiker);
std::string ApparaatBestand(const std::string& sleutel);
// Writes the token's file, or deletes it for a blank token; false when it could not be saved.
bool SchrijfApparaatBestand(const std::string& sleutel, const std::string& token);
// The stored token, or empty text.
std::string LeesApparaatBestand(const std::string& sleutel);
void VerwijderApparaatBestand(const std::string& sleutel);

// The user's device token, moving a value of the old settings section into its file first.
std::string LeesApparaatToken(const std::string& gebruiker);
// Stores a new device token for the user and empties the user's value in the old section.
void BewaarApparaatToken(const std::string& gebruiker, const std::string& token);
