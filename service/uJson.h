// Reading the service's JSON replies into plain texts and rows, and escaping text values
// for request bodies. Every reader takes the whole reply text, parses it anew and never
// raises for unreadable input; the only exception that leaves a reader is the JSON
// library's type_error for a value that has no text (an object or array, or null read in
// bulk), with a Dutch message that names the member.
#pragma once

#include <string>
#include <vector>

using TJsonRij = std::vector<std::string>;
using TJsonRijen = std::vector<TJsonRij>;

std::string JsonTekst(const std::string& json, const std::string& naam, const std::string& standaard);
bool JsonBool(const std::string& json, const std::string& naam, bool standaard);
std::string JsonTekstIn(const std::string& json, const std::string& obj, const std::string& naam,
                        const std::string& standaard);
std::string JsonPad(const std::string& json, const std::vector<std::string>& pad, const std::string& standaard);
std::string JsonRuw(const std::string& json, const std::string& naam);
TJsonRijen JsonNaarRijen(const std::string& json, const std::string& lijst, const std::vector<std::string>& velden);
TJsonRijen JsonNaarRijenIn(const std::string& json, const std::string& obj, const std::string& lijst,
                           const std::vector<std::string>& velden);
TJsonRijen JsonObjNaarParen(const std::string& json, const std::string& obj);
TJsonRij JsonLijst(const std::string& json, const std::string& obj, const std::string& lijst);
TJsonRijen JsonMatrix(const std::string& json, const std::string& obj, const std::string& lijst);
std::string JsonEscape(const std::string& s);

namespace zv::detail {
// The reply rule of the session in one pass that builds no tree: Ok is what
// JsonBool(json, "ok", false) gives; otherwise Fout is JsonTekst(json, "error",
// standaardFout). Raises the same type_error as those two would.
struct TAntwoordStatus {
  bool Ok = false;
  std::string Fout;
};
TAntwoordStatus LeesAntwoordStatus(const std::string& json, const std::string& standaardFout);
}  // namespace zv::detail
