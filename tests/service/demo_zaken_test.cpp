// The demo service's business actions, driven through the client's own session and action
// catalogue over real sockets: what each role sees, that figures agree between lists,
// reports and files, that notes, texts and imports persist, and that the files are real
// PDF, XLSX and CSV files.
#include "api_melding.h"
#include "demo_dienst.h"
#include "tijdelijke_map.h"
#include "uApi.h"
#include "uBestand.h"
#include "uWerkplek.h"
#include "uZvApiSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace {

using Json = nlohmann::ordered_json;
using zv::demo::TDemoDienst;

// Tests the demo service's business actions end to end: each test starts its own service on a
// local port, logs in one or more roles through the client library and calls the same SDK methods
// the client uses, then compares the JSON replies with each other. Small helpers parse replies,
// read downloaded files, count substrings and take apart ZIP archives entry by entry with an
// independent CRC-32. The fixture logs in anew for every role, so each client holds its own
// session. Tests that change data (notes, texts, imports) check the change from a second session
// or a second role.
const std::string kKorenbloem = "Bakkerij De Korenbloem B.V.";
const std::string kVanDijk = "Installatiebedrijf Van Dijk";
// The byte prefix the service puts before the first header of every CSV it writes; the CSV tests
// require it and add it to files they build themselves.
const std::string kBom = "\xef\xbb\xbf";

// One logged-in client: the API object holds the session and the SDK calls go through it.
struct TKlant {
  TZvApi api;
  // Declared after api, so api is constructed first and destroyed last, and the pointer stays
  // valid for the SDK's whole life.
  TZvApiSdk sdk{&api};

  // Calls the SDK method through the member pointer with a JSON body, "{}" by default, and parses
  // the text reply; a reply that is not JSON throws here.
  Json Roep(TZvApiSdk::TMethode methode, const std::string& body = "{}") { return Json::parse((sdk.*methode)(body)); }
  // One member of the reply, by value, so a range-for over it does not outlive the reply.
  Json Lid(TZvApiSdk::TMethode methode, const std::string& naam, const std::string& body = "{}") {
    return Roep(methode, body)[naam];
  }
};

// A bitwise CRC-32 (IEEE), written independently of the service's table-driven one.
uint32_t ReferentieCrc32(const std::string& data) {
  // Standard reflected CRC-32: start with all bits set, shift right per bit, invert at the end.
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : data) {
    crc ^= b;
    // (0u - (crc & 1)) is all ones when the bit shifted out is 1 and zero otherwise, so the
    // polynomial is applied only for 1 bits, with no branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Reads an unsigned little-endian number of the given byte count: for bytes 0x01 0x02 at pos and
// bytes = 2 the loop yields 0x0201; at() throws if the read runs past the end.
uint32_t Le(const std::string& s, size_t pos, int bytes) {
  uint32_t waarde = 0;
  for (int i = bytes - 1; i >= 0; --i) waarde = waarde << 8 | static_cast<unsigned char>(s.at(pos + i));
  return waarde;
}

// The entries of a ZIP archive read through its central directory; every entry must be
// stored, its local header must agree with the directory and its CRC-32 must match.
std::map<std::string, std::string> LeesZip(const std::string& zip) {
  std::map<std::string, std::string> entries;
  // The end-of-central-directory record is searched from the end of the archive, because the
  // central directory is reached through it.
  const auto eocd = zip.rfind(std::string("PK\x05\x06", 4));
  // The record is 22 bytes, so it must end the file exactly; an archive comment after it counts as
  // a failure.
  if (eocd == std::string::npos || eocd + 22 != zip.size()) {
    ADD_FAILURE() << "no end-of-central-directory record at the end";
    return entries;
  }
  // Entry count, directory size and directory offset sit at fixed offsets in the end record, as
  // the ZIP format lays it out.
  const auto aantal = Le(zip, eocd + 10, 2);
  size_t pos = Le(zip, eocd + 16, 4);
  // The central directory must end exactly where the end record begins, with no gap or overlap.
  EXPECT_EQ(pos + Le(zip, eocd + 12, 4), eocd);
  for (uint32_t i = 0; i < aantal; ++i) {
    // Each central directory header must carry its signature and compression method 0 (stored), so
    // the data can be read and checked without inflating it.
    EXPECT_EQ(Le(zip, pos, 4), 0x02014b50u);
    EXPECT_EQ(Le(zip, pos + 10, 2), 0u) << "method: stored";
    // The stored CRC and the uncompressed size come from the central header; for stored entries
    // the size is also the length of the raw bytes.
    const auto crc = Le(zip, pos + 16, 4), grootte = Le(zip, pos + 24, 4);
    const auto naamLengte = Le(zip, pos + 28, 2), extra = Le(zip, pos + 30, 2), commentaar = Le(zip, pos + 32, 2);
    // Offset of the entry's local header, which must repeat the signature, CRC and name below.
    const auto lokaal = Le(zip, pos + 42, 4);
    const auto naam = zip.substr(pos + 46, naamLengte);
    EXPECT_EQ(Le(zip, lokaal, 4), 0x04034b50u) << naam;
    EXPECT_EQ(Le(zip, lokaal + 14, 4), crc) << naam;
    EXPECT_EQ(zip.substr(lokaal + 30, naamLengte), naam);
    // Data starts after the 30-byte local header, its name and its own extra field, whose length
    // (offset 28) can differ from the central one.
    const auto data = zip.substr(lokaal + 30 + naamLengte + Le(zip, lokaal + 28, 2), grootte);
    EXPECT_EQ(ReferentieCrc32(data), crc) << naam;
    entries[naam] = data;
    // The next central header follows this one's fixed 46 bytes plus its variable name, extra and
    // comment fields.
    pos += 46 + naamLengte + extra + commentaar;
  }
  return entries;
}

// Counts overlapping occurrences, since the search restarts one past each match: "aa" occurs twice
// in "aaa".
size_t Telling(const std::string& tekst, const std::string& deel) {
  size_t n = 0;
  for (auto p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + 1)) ++n;
  return n;
}

// An unreadable file becomes a marker text, so later comparisons fail instead of throwing.
std::string Lees(const std::string& pad) { return zv::detail::LeesBestand(pad).value_or("<onleesbaar>"); }

std::string Naam(const std::string& pad) { return std::filesystem::path(pad).filename().string(); }

class DemoZakenTest : public ::testing::Test {
 protected:
  // Start(0) returns the port the service listens on, and the API URL is built from it; each test
  // gets its own service instance.
  void SetUp() override { url_ = "http://127.0.0.1:" + std::to_string(dienst_.Start(0)) + "/backend/api.php"; }

  // Builds a fresh client with its own session; the demo password is "demo-" plus the user name,
  // and a user that gets an MFA step answers it with the fixed code.
  std::unique_ptr<TKlant> Log(const std::string& gebruiker) {
    auto k = std::make_unique<TKlant>();
    k->api.SetServerUrl(url_);
    auto r = k->api.Login(gebruiker, "demo-" + gebruiker, "");
    if (r.Stap == "mfa") r = k->api.LoginMfa(r.Challenge, "123456");
    // A failed login is recorded but the client is still returned, so the calls that follow fail
    // with their own messages.
    EXPECT_EQ(r.Stap, "klaar") << gebruiker;
    return k;
  }

  // Debtor rows by id.
  static std::map<int64_t, Json> PerId(const Json& rijen) {
    std::map<int64_t, Json> m;
    for (const auto& r : rijen) m[r["id"].get<int64_t>()] = r;
    return m;
  }

  TDemoDienst dienst_;
  std::string url_;
  // Passed as the target to every Download call, which returns the path of the written file.
  TTijdelijkeMap map_;
};

// --- scope per role ------------------------------------------------------------------------

TEST_F(DemoZakenTest, CompanyUsersSeeTheirOwnCompanyAndStaffSeeAll) {
  // The manager sees every debtor, so this list is the reference the company-scoped lists are
  // checked against.
  auto manager = Log("manager");
  const auto alle = manager->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
  std::map<std::string, std::set<int64_t>> perBedrijf;
  for (const auto& d : alle) perBedrijf[d["klant_naam"]].insert(d["id"].get<int64_t>());
  // The demo data holds exactly three companies, each with 10 to 25 debtors.
  ASSERT_EQ(perBedrijf.size(), 3u);
  for (const auto& [bedrijf, ids] : perBedrijf) {
    EXPECT_GE(ids.size(), 10u) << bedrijf;
    EXPECT_LE(ids.size(), 25u) << bedrijf;
  }
  // The administrator role must see exactly the manager's list, in the same order.
  EXPECT_EQ(Log("beheerder")->Lid(&TZvApiSdk::DebiteurenList, "debiteuren"), alle);

  struct Geval {
    std::string gebruiker, bedrijf, afzenderDomein;
  };
  for (const auto& g : {Geval{"klantbeheerder", kKorenbloem, "korenbloem"}, Geval{"klantgebruiker", kKorenbloem, "korenbloem"},
                        Geval{"mfa", kVanDijk, "vandijk"}}) {
    SCOPED_TRACE(g.gebruiker);
    auto k = Log(g.gebruiker);
    // Debtor ids of this user's own company, taken from the manager's full list.
    const auto& eigen = perBedrijf[g.bedrijf];
    std::set<int64_t> gezien;
    for (const auto& d : k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren")) gezien.insert(d["id"].get<int64_t>());
    EXPECT_EQ(gezien, eigen);
    // JSON numbers convert to int64 for count(); every invoice, dossier, work item and report row
    // must point at one of the company's own debtors.
    for (const auto& f : k->Lid(&TZvApiSdk::FacturenList, "facturen")) EXPECT_TRUE(eigen.count(f["debiteur_id"])) << f;
    for (const auto& d : k->Lid(&TZvApiSdk::DossiersList, "dossiers")) EXPECT_TRUE(eigen.count(d["debiteur_id"])) << d;
    for (const auto& w : k->Lid(&TZvApiSdk::ActiesWerkvoorraad, "werkvoorraad"))
      EXPECT_TRUE(eigen.count(w["debiteur_id"])) << w;
    for (const auto& r : k->Lid(&TZvApiSdk::RapportOpenstaand, "rapport")) EXPECT_TRUE(eigen.count(r["debiteur_id"])) << r;
    // Import batches are matched by company name instead of by debtor id.
    for (const auto& b : k->Lid(&TZvApiSdk::ImportBatchesList, "batches")) EXPECT_EQ(b["klant_naam"], g.bedrijf);
    const auto berichten = k->Lid(&TZvApiSdk::CorrespondentieList, "berichten");
    EXPECT_FALSE(berichten.empty());
    // Messages have no debtor id field to check, so scope is checked by the company's mail domain
    // fragment in sender or recipient.
    for (const auto& b : berichten)
      EXPECT_NE((b["van_email"].get<std::string>() + b["naar_email"].get<std::string>()).find(g.afzenderDomein),
                std::string::npos)
          << b;
  }
}

// Search checks exact matches on debtor number and mail (trimmed), case-insensitive town, empty
// query, queries that must not match, and the length limit.
TEST_F(DemoZakenTest, SearchMatchesNameNumberTownAndMailWithinTheScope) {
  auto k = Log("klantbeheerder");
  const auto alle = k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
  ASSERT_FALSE(alle.empty());
  const auto& eerste = alle[0];
  const auto zoek = [&](const std::string& q) {
    return k->Roep(&TZvApiSdk::DebiteurenList, Json{{"q", q}}.dump())["debiteuren"];
  };
  // A debtor number must find only its own debtor.
  EXPECT_EQ(zoek(eerste["debiteurnummer"]), Json::array({eerste}));
  // Spaces around the mail address are trimmed before matching.
  EXPECT_EQ(zoek("  " + eerste["email"].get<std::string>() + " "), Json::array({eerste}));
  const auto utrecht = zoek("UTRECHT");
  EXPECT_FALSE(utrecht.empty());
  for (const auto& d : utrecht) EXPECT_EQ(d["plaats"], "Utrecht") << d;
  // An empty query returns the unfiltered list, in the same order.
  EXPECT_EQ(zoek(""), alle);
  // Another company's debtor name, quotes and escapes, and 200 characters all give an empty list,
  // not an error.
  for (const std::string& q : std::vector<std::string>{"Garage Hendriks", "geen-debiteur-heet-zo", "\"'\\\n", std::string(200, 'x')})
    EXPECT_EQ(zoek(q), Json::array()) << q;
  // 201 characters is one past the limit and is refused with a message.
  EXPECT_NE(ApiMelding([&] { zoek(std::string(201, 'x')); }).find("te lang"), std::string::npos);
  // The same other-company name is found in lower case by that company's own user.
  EXPECT_EQ(Log("mfa")->Roep(&TZvApiSdk::DebiteurenList, R"({"q":"garage hendriks"})")["debiteuren"].size(), 1u);
}

// --- figures agree ---------------------------------------------------------------------------

TEST_F(DemoZakenTest, OpenAmountsAgreeBetweenDebtorsInvoicesAgeingAndBank) {
  // Open amounts are rebuilt from the invoices, then the debtor list, the ageing report and the
  // bank data must all match them.
  auto k = Log("manager");
  std::map<int64_t, int64_t> open, aantal;
  int64_t betaald = 0;
  for (const auto& f : k->Lid(&TZvApiSdk::FacturenList, "facturen")) {
    const auto openCent = f["openstaand_cent"].get<int64_t>();
    open[f["debiteur_id"]] += openCent;
    // Adds 1 for each invoice that still has money open, giving the open-invoice count per debtor.
    aantal[f["debiteur_id"]] += openCent > 0;
    // The paid part of an invoice is its amount minus what is still open.
    betaald += f["bedrag_cent"].get<int64_t>() - openCent;
    EXPECT_EQ(f["status"] == "betaald", openCent == 0) << f;
    // Dates are compared as strings, which only orders correctly when the service writes them in a
    // sortable form.
    EXPECT_LE(f["factuurdatum"].get<std::string>(), f["vervaldatum"].get<std::string>()) << f;
  }
  const auto debiteuren = PerId(k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren"));
  for (const auto& [id, d] : debiteuren) {
    EXPECT_EQ(d["openstaand_cent"], open[id]) << d;
    EXPECT_EQ(d["open_facturen"], aantal[id]) << d;
  }
  const auto rapport = k->Lid(&TZvApiSdk::RapportOpenstaand, "rapport");
  size_t metSaldo = 0;
  for (const auto& [id, cent] : open) metSaldo += cent != 0;
  // The ageing report has one row for each debtor with a nonzero open balance, and none for the
  // others.
  EXPECT_EQ(rapport.size(), metSaldo);
  for (const auto& r : rapport) {
    EXPECT_EQ(r["totaal_cent"], open[r["debiteur_id"]]) << r;
    // The four age buckets must add up exactly to the row total.
    EXPECT_EQ(r["totaal_cent"].get<int64_t>(), r["d0_30"].get<int64_t>() + r["d31_60"].get<int64_t>() +
                                                    r["d61_90"].get<int64_t>() + r["d90_plus"].get<int64_t>());
  }

  int64_t gekoppeld = 0, transacties = 0, inBestanden = 0;
  for (const auto& t : k->Lid(&TZvApiSdk::BankTransacties, "transacties")) {
    ++transacties;
    if (t["status"] == "gekoppeld") gekoppeld += t["bedrag_cent"].get<int64_t>();
  }
  for (const auto& b : k->Lid(&TZvApiSdk::BankBestanden, "bestanden")) inBestanden += b["aantal_transacties"].get<int64_t>();
  // The linked bank transactions account for every paid cent, and the bank files list exactly the
  // transactions present.
  EXPECT_EQ(gekoppeld, betaald);
  EXPECT_EQ(inBestanden, transacties);
}

TEST_F(DemoZakenTest, ReportFiguresEqualTheirDetailRows) {
  // Run as a company user and as the manager, so the figures must agree in both scopes.
  for (const std::string gebruiker : {"klantbeheerder", "manager"}) {
    SCOPED_TRACE(gebruiker);
    auto k = Log(gebruiker);
    const auto rapport = k->Lid(&TZvApiSdk::Rapportage, "rapport");
    const auto details = [&](const std::string& soort, const std::string& sleutel) {
      return k->Roep(&TZvApiSdk::RapportageDetails, Json{{"soort", soort}, {"sleutel", sleutel}}.dump())["details"];
    };
    const auto maanden = rapport["herinneringen_per_maand"];
    // The report covers twelve months.
    ASSERT_EQ(maanden.size(), 12u);
    int64_t perMaand = 0;
    for (const auto& m : maanden) {
      const auto d = details("maand", m["maand"]);
      EXPECT_EQ(d["rijen"].size(), m["aantal"].get<size_t>()) << m;
      // The first column of each detail row holds a date whose first seven characters match the
      // month key.
      for (const auto& rij : d["rijen"]) EXPECT_EQ(rij[0].get<std::string>().substr(0, 7), m["maand"]) << rij;
      perMaand += m["aantal"].get<int64_t>();
    }
    int64_t perFase = 0;
    for (const std::string fase : {"eerste", "tussen", "laatste"}) {
      const auto d = details("fase", fase);
      // Each row has one cell per column heading; the last cell says "ja" when the debtor paid
      // after that phase.
      EXPECT_EQ(d["kolommen"].size(), d["rijen"][0].size());
      EXPECT_EQ(d["rijen"].size(), rapport["herinneringen_per_fase"][fase]["aantal"].get<size_t>()) << fase;
      size_t ja = 0;
      for (const auto& rij : d["rijen"]) ja += rij.back() == "ja";
      EXPECT_EQ(ja, rapport["betaald_na_fase"][fase].get<size_t>()) << fase;
      perFase += rapport["herinneringen_per_fase"][fase]["aantal"].get<int64_t>();
    }
    // Each reminder is counted in exactly one month and one phase, so both totals must be equal
    // and nonzero.
    EXPECT_EQ(perFase, perMaand);
    EXPECT_GT(perFase, 0);
    EXPECT_EQ(details("betaald_voor", "")["rijen"].size(), rapport["betaald_voor_herinneren"]["aantal"].get<size_t>());
    EXPECT_EQ(details("regeling", "")["rijen"].size(), rapport["betalingsregelingen"]["actief"]["aantal"].get<size_t>());
    size_t incasso = 0;
    // The dossiers in "incasso" status give an independent count for the collection figure.
    for (const auto& d : k->Lid(&TZvApiSdk::DossiersList, "dossiers")) incasso += d["status"] == "incasso";
    EXPECT_EQ(details("ter_incasso", "")["rijen"].size(), incasso);
    EXPECT_EQ(rapport["ter_incasso"]["aantal"].get<size_t>(), incasso);

    // An unknown detail kind, a month outside the report and an unknown phase each give their own
    // message.
    EXPECT_NE(ApiMelding([&] { details("jaar", "2024"); }).find("Onbekende soort: jaar"), std::string::npos);
    EXPECT_NE(ApiMelding([&] { details("maand", "1999-01"); }).find("Onbekende maand"), std::string::npos);
    EXPECT_NE(ApiMelding([&] { details("fase", "vierde"); }).find("Onbekende fase"), std::string::npos);
  }
}

TEST_F(DemoZakenTest, DashboardAgreesWithTheListsAndCountsThisLogin) {
  auto k = Log("klantbeheerder");
  const auto dash = k->Lid(&TZvApiSdk::Dashboard, "dashboard");
  const auto rapport = k->Lid(&TZvApiSdk::Rapportage, "rapport");
  // The dashboard reuses the report's figures, so the same blocks must be equal.
  EXPECT_EQ(dash["herinneringen_per_maand"], rapport["herinneringen_per_maand"]);
  EXPECT_EQ(dash["ter_incasso"], rapport["ter_incasso"]);
  EXPECT_EQ(dash["betalingsregelingen"]["actief"]["aantal"], rapport["betalingsregelingen"]["actief"]["aantal"]);

  int64_t open = 0, openCent = 0;
  for (const auto& f : k->Lid(&TZvApiSdk::FacturenList, "facturen"))
    if (f["openstaand_cent"].get<int64_t>() > 0) ++open, openCent += f["openstaand_cent"].get<int64_t>();
  EXPECT_EQ(dash["facturen_onderhanden"], (Json{{"aantal", open}, {"bedrag_cent", openCent}}));
  int64_t inkomend = 0;
  for (const auto& b : k->Lid(&TZvApiSdk::CorrespondentieList, "berichten")) inkomend += b["richting"] == "inkomend";
  // Only incoming messages count as replies received.
  EXPECT_EQ(dash["reacties_ontvangen"]["totaal"], inkomend);

  const auto logins = dash["logins_per_dag"];
  ASSERT_EQ(logins.size(), 14u);
  // The fourteen login days are in strictly ascending order, so the last one is today.
  for (size_t i = 1; i < logins.size(); ++i) EXPECT_LT(logins[i - 1]["dag"], logins[i]["dag"]);
  EXPECT_GE(logins.back()["aantal"].get<int64_t>(), 1);  // this test's own login, today
  EXPECT_GE(dash["logins"]["dag"].get<int64_t>(), 1);
  // Day, week and month counts are nested periods, so they cannot decrease.
  EXPECT_LE(dash["logins"]["dag"], dash["logins"]["week"]);
  EXPECT_LE(dash["logins"]["week"], dash["logins"]["maand"]);

  // Opening a timeline counts as viewing a dossier today.
  const auto dossier = k->Lid(&TZvApiSdk::DossiersList, "dossiers")[0]["id"];
  // Opening the timeline of the first dossier must raise today's viewed-dossiers figure by exactly
  // one.
  k->Roep(&TZvApiSdk::DossierActies, Json{{"dossier_id", dossier}}.dump());
  EXPECT_EQ(k->Lid(&TZvApiSdk::Dashboard, "dashboard")["dossiers_bekeken"]["dag"].get<int64_t>(),
            dash["dossiers_bekeken"]["dag"].get<int64_t>() + 1);

  const auto alle = Log("manager")->Lid(&TZvApiSdk::Dashboard, "dashboard");
  // The manager's unscoped dashboard must be larger than one company's on these totals.
  EXPECT_GT(alle["herinneringen"]["totaal"].get<int64_t>(), dash["herinneringen"]["totaal"].get<int64_t>());
  EXPECT_GT(alle["logins"]["maand"].get<int64_t>(), dash["logins"]["maand"].get<int64_t>());
}

// --- notes --------------------------------------------------------------------------------------

TEST_F(DemoZakenTest, NotesPersistForTheCompanyAndStayInvisibleToOthers) {
  auto beheer = Log("klantbeheerder");
  auto collega = Log("klantgebruiker");
  // A user of another company, used to check that notes cannot be seen or deleted across
  // companies.
  auto ander = Log("mfa");
  const auto debiteur = beheer->Lid(&TZvApiSdk::DebiteurenList, "debiteuren")[0]["id"].get<int64_t>();
  const auto lijst = [&](TKlant& k) {
    return k.Roep(&TZvApiSdk::NotitieLijst, "{\"debiteur_id\":" + std::to_string(debiteur) + "}")["notities"];
  };
  const auto voor = lijst(*beheer).size();
  // Escaped quotes, a literal backslash-n, a real line break and non-ASCII letters must all come
  // back unchanged.
  const std::string tekst = "Belt \"morgen\" terug\\n\nnaam: Één";
  // The text is sent padded with spaces and a newline; the service stores it trimmed.
  beheer->Roep(&TZvApiSdk::NotitieToevoegen, Json{{"debiteur_id", debiteur}, {"tekst", "  " + tekst + "\n "}}.dump());
  // Read back by a colleague in the same company, so notes are shared per company rather than per
  // user.
  const auto na = lijst(*collega);
  ASSERT_EQ(na.size(), voor + 1);
  // The new note comes first in the list.
  EXPECT_EQ(na[0]["tekst"], tekst);
  EXPECT_EQ(na[0]["door"], "klantbeheerder");
  // The creation time is a 19-character string.
  EXPECT_EQ(na[0]["created_at"].get<std::string>().size(), 19u);
  const auto id = na[0]["id"].get<int64_t>();

  // To another company the debtor does not exist, so the note list is refused as a whole.
  EXPECT_EQ(ApiMelding([&] { lijst(*ander); }), "Onbekende debiteur.");
  EXPECT_EQ(ApiMelding([&] { ander->Roep(&TZvApiSdk::NotitieVerwijderen, "{\"id\":" + std::to_string(id) + "}"); }),
            "Onbekende notitie.");
  EXPECT_EQ(ApiMelding([&] {
              // Text of only whitespace is refused as empty after trimming.
              beheer->Roep(&TZvApiSdk::NotitieToevoegen, "{\"debiteur_id\":" + std::to_string(debiteur) + ",\"tekst\":\" \\n \"}");
            }),
            "De notitie is leeg.");
  // An id that is not a whole number is refused before any lookup.
  EXPECT_EQ(ApiMelding([&] { beheer->Roep(&TZvApiSdk::NotitieVerwijderen, R"({"id":"12a"})"); }),
            "Ongeldig of ontbrekend id.");
  // None of the refused calls may have removed or added a note.
  EXPECT_EQ(lijst(*beheer).size(), voor + 1);

  // The colleague may delete the manager's note; a second delete of the same id then fails as
  // unknown.
  collega->Roep(&TZvApiSdk::NotitieVerwijderen, "{\"id\":" + std::to_string(id) + "}");
  EXPECT_EQ(lijst(*beheer).size(), voor);
  EXPECT_EQ(ApiMelding([&] { collega->Roep(&TZvApiSdk::NotitieVerwijderen, "{\"id\":" + std::to_string(id) + "}"); }),
            "Onbekende notitie.");
}

// --- dossiers, correspondence and the reminder PDF ---------------------------------------------

TEST_F(DemoZakenTest, TimelineActionGivesAReminderPdfUnderItsOwnName) {
  auto k = Log("klantbeheerder");
  const auto dossiers = k->Lid(&TZvApiSdk::DossiersList, "dossiers");
  ASSERT_FALSE(dossiers.empty());
  int getoetst = 0;
  for (const auto& dossier : dossiers) {
    SCOPED_TRACE(dossier.dump());
    const auto acties = k->Roep(&TZvApiSdk::DossierActies, Json{{"dossier_id", dossier["id"]}}.dump())["acties"];
    ASSERT_FALSE(acties.empty());
    // Steps are numbered from 1 with no gaps.
    for (size_t i = 0; i < acties.size(); ++i) EXPECT_EQ(acties[i]["stap_nr"], i + 1);
    const auto& eerste = acties[0];
    EXPECT_EQ(eerste["type"], "eerste_herinnering");
    // A dossier is in collection exactly when its last action is the handover to collection.
    EXPECT_EQ(dossier["status"] == "incasso", acties.back()["type"] == "incasso_overdracht");
    // The timeline checks run for every dossier, but only the first three dossiers also download a
    // PDF.
    if (getoetst++ > 2) continue;  // a few files are enough
    const auto pad = k->api.Download("actie_pdf", Json{{"id", eerste["id"]}}.dump(), map_.Tekst());
    // The file name is built from the reminder number of the action.
    EXPECT_EQ(Naam(pad), "herinnering-" + eerste["herinneringsnummer"].get<std::string>() + ".pdf");
    const auto pdf = Lees(pad);
    EXPECT_TRUE(pdf.starts_with("%PDF-1.4\n")) << pdf.substr(0, 20);
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
    // The cross-reference table points at each object.
    const auto xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    EXPECT_EQ(pdf.substr(xref, 4), "xref");
    // Offset 29 skips "xref", a four-character subsection line and the 20-byte free entry, landing
    // on object 1's ten-digit offset as the service writes the table; that offset must point at "1
    // 0 obj".
    EXPECT_EQ(pdf.substr(std::stoul(pdf.substr(xref + 29, 10)), 7), "1 0 obj");
    EXPECT_NE(pdf.find(eerste["herinneringsnummer"].get<std::string>()), std::string::npos);
  }

  const auto actie = k->Roep(&TZvApiSdk::DossierActies, Json{{"dossier_id", dossiers[0]["id"]}}.dump())["acties"][0]["id"];
  auto ander = Log("mfa");
  // An action of the first company's dossier is hidden from another company, both as PDF and as
  // timeline.
  EXPECT_EQ(ApiMelding([&] { ander->api.Download("actie_pdf", Json{{"id", actie}}.dump(), map_.Tekst()); }),
            "Onbekend dossier.");
  EXPECT_EQ(ApiMelding([&] { ander->Roep(&TZvApiSdk::DossierActies, Json{{"dossier_id", dossiers[0]["id"]}}.dump()); }),
            "Onbekend dossier.");
  // An id moved by 8 from a valid action is refused with the same message.
  EXPECT_EQ(ApiMelding([&] { k->api.Download("actie_pdf", Json{{"id", actie.get<int64_t>() + 8}}.dump(), map_.Tekst()); }),
            "Onbekend dossier.");
}

TEST_F(DemoZakenTest, UnlinkedMessagesAreASubsetWithoutDebtor) {
  auto k = Log("klantbeheerder");
  const auto alle = k->Lid(&TZvApiSdk::CorrespondentieList, "berichten");
  // The "ongekoppeld" filter returns only messages with no linked debtor.
  const auto ongekoppeld = k->Roep(&TZvApiSdk::CorrespondentieList, R"({"ongekoppeld":true})")["berichten"];
  EXPECT_FALSE(ongekoppeld.empty());
  EXPECT_LT(ongekoppeld.size(), alle.size());
  size_t zonderDebiteur = 0;
  // In the full list, unlinked messages show an empty debtor name.
  for (const auto& b : alle) zonderDebiteur += b["debiteur_naam"] == "";
  EXPECT_EQ(ongekoppeld.size(), zonderDebiteur);
  for (const auto& b : ongekoppeld) {
    EXPECT_EQ(b["debiteur_naam"], "");
    // Unlinked messages carry no debtor id field at all.
    EXPECT_FALSE(b.contains("debiteur_id"));
  }
  // The list is ordered newest first; equal times are allowed.
  for (size_t i = 1; i < alle.size(); ++i) EXPECT_GE(alle[i - 1]["created_at"], alle[i]["created_at"]);
}

// --- files ----------------------------------------------------------------------------------------

TEST_F(DemoZakenTest, ExcelExportIsAWorkbookWithTheOutstandingRows) {
  auto k = Log("klantbeheerder");
  const auto pad = k->api.Download("dashboard_excel", "{}", map_.Tekst());
  // Today's date is taken from the dashboard's last login day, so the expected file name does not
  // depend on the test machine's clock.
  const auto datum = k->Lid(&TZvApiSdk::Dashboard, "dashboard")["logins_per_dag"].back()["dag"].get<std::string>();
  EXPECT_EQ(Naam(pad), "zalvento-dashboard-kb-" + datum + ".xlsx");
  // LeesZip also checks that every part is stored with a matching CRC.
  const auto delen = LeesZip(Lees(pad));
  for (const char* deel : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml"})
    EXPECT_TRUE(delen.count(deel)) << deel;
  // The workbook declares three sheets, and each sheet has its content type registered.
  EXPECT_EQ(Telling(delen.at("xl/workbook.xml"), "<sheet "), 3u);
  EXPECT_EQ(Telling(delen.at("[Content_Types].xml"), "/xl/worksheets/sheet"), 3u);

  const auto rapport = k->Lid(&TZvApiSdk::RapportOpenstaand, "rapport");
  const auto& openstaand = delen.at("xl/worksheets/sheet2.xml");
  // The second sheet holds one row per ageing report row plus a header row.
  EXPECT_EQ(Telling(openstaand, "<row "), rapport.size() + 1);
  for (const auto& r : rapport) {
    std::string naam = r["naam"];
    // Only & is escaped in the expected name, as the XML would write it; names with other special
    // characters would need more escaping here.
    for (size_t p = naam.find('&'); p != std::string::npos; p = naam.find('&', p + 1)) naam.replace(p, 1, "&amp;");
    // Each debtor name must appear as the full content of a cell.
    EXPECT_NE(openstaand.find(">" + naam + "<"), std::string::npos) << naam;
  }
}

TEST_F(DemoZakenTest, CustomerFileExportImportsAgainUnchanged) {
  // The export is scoped by role: a company user gets their own company and the manager gets every
  // company, as the file name shows.
  for (const std::string gebruiker : {"klantbeheerder", "manager"}) {
    SCOPED_TRACE(gebruiker);
    auto k = Log(gebruiker);
    const auto voor = k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
    const auto pad = k->api.Download("klantenbestand_export", "{}", map_.Tekst());
    EXPECT_TRUE(Naam(pad).starts_with(gebruiker == "manager" ? "klantenbestand-alle-klanten-" : "klantenbestand-kb-"));
    const auto csv = Lees(pad);
    ASSERT_TRUE(csv.starts_with(kBom + "debiteurnummer;naam;email;"));
    // One line ending per debtor plus the header line.
    EXPECT_EQ(Telling(csv, "\r\n"), voor.size() + 1);

    // Importing the unchanged export must update each row in place and change nothing visible.
    const auto rapport = k->Roep(&TZvApiSdk::KlantenbestandImport, Json{{"csv_base64", Codeer(csv)}}.dump())["rapport"];
    EXPECT_EQ(rapport, (Json{{"nieuw", 0},
                             {"bijgewerkt", voor.size()},
                             {"overgeslagen", 0},
                             {"totaal", voor.size()},
                             {"overgeslagen_rijen", Json::array()}}));
    EXPECT_EQ(k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren"), voor);
  }
}

TEST_F(DemoZakenTest, ImportAppliesGoodRowsAndReportsEachBadRow) {
  auto k = Log("klantbeheerder");
  const auto voor = k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
  const auto bestaand = voor[0];
  const auto batches = k->Lid(&TZvApiSdk::ImportBatchesList, "batches").size();
  // Comma-separated, LF line ends, columns in another order, an empty line: all accepted.
  const std::string csv =
      "Naam,debiteurnummer,email,plaats,tier,verzuim,postcode\n" +
      std::string("\"Nieuw, \"\"Bakhuis\"\"\",KB-9001,inkoop@bakhuis.example,Amersfoort,a,JA,3811 AB\n") +
      "\"" + bestaand["naam"].get<std::string>() + "\"," + bestaand["debiteurnummer"].get<std::string>() +
      "," + bestaand["email"].get<std::string>() + ",Vianen,,,\n"
      "\n"
      ",KB-9002,leeg@naam.example,Zeist,,,\n"
      "Zonder mail,KB-9003,geen-mail,Zeist,,,\n"
      "Foute tier,KB-9004,tier@x.example,Zeist,D,,\n"
      "Fout verzuim,KB-9005,v@x.example,Zeist,,misschien,\n"
      "Foute postcode,KB-9006,p@x.example,Zeist,,,ABCD 12\n"
      "Dubbel,KB-9001,dubbel@x.example,Zeist,,,\n"
      "\"=HYPERLINK(\"\"x\"\")\",KB-9008,f@x.example,Zeist,,,\n"
      "Te kort,KB-9007\n";
  // The header is row 1; the empty line (row 4) is neither imported nor counted, so the total is
  // 10: one new, one updated, eight skipped.
  const auto rapport = k->Roep(&TZvApiSdk::KlantenbestandImport, Json{{"csv_base64", Codeer(csv)}}.dump())["rapport"];
  EXPECT_EQ(rapport["nieuw"], 1);
  EXPECT_EQ(rapport["bijgewerkt"], 1);
  EXPECT_EQ(rapport["totaal"], 10);
  EXPECT_EQ(rapport["overgeslagen"], 8);
  struct Overgeslagen {
    int rij;
    std::string reden, nummer;
  };
  // Row numbers follow the file's lines, so rows after the empty line are numbered as they appear
  // in the file.
  const Overgeslagen verwacht[] = {
      {5, "Verplicht veld \"naam\" is leeg.", "KB-9002"},
      {6, "Ongeldig e-mailadres: geen-mail", "KB-9003"},
      {7, "Ongeldige tier: D (A, B of C).", "KB-9004"},
      {8, "Ongeldige waarde voor verzuim: misschien (ja of nee).", "KB-9005"},
      {9, "Ongeldige postcode: ABCD 12 (verwacht 1234 AB).", "KB-9006"},
      {10, "Debiteurnummer KB-9001 staat al op rij 2.", "KB-9001"},
      {11, "Veld \"naam\" begint met = of @; een formule wordt niet overgenomen.", "KB-9008"},
      {12, "De rij heeft 2 kolommen, de kopregel 7.", "KB-9007"},
  };
  const auto rijen = rapport["overgeslagen_rijen"];
  ASSERT_EQ(rijen.size(), std::size(verwacht));
  for (size_t i = 0; i < rijen.size(); ++i) {
    SCOPED_TRACE(rijen[i].dump());
    EXPECT_EQ(rijen[i]["rij"], verwacht[i].rij);
    EXPECT_EQ(rijen[i]["reden"], verwacht[i].reden);
    EXPECT_EQ(rijen[i]["cellen"]["debiteurnummer"], verwacht[i].nummer);
  }
  // Skipped rows report their cells by column name, as they appeared in the file.
  EXPECT_EQ(rijen[1]["cellen"]["naam"], "Zonder mail");
  EXPECT_EQ(rijen[1]["cellen"]["email"], "geen-mail");

  const auto na = k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
  EXPECT_EQ(na.size(), voor.size() + 1);
  const auto nieuw = k->Roep(&TZvApiSdk::DebiteurenList, R"({"q":"KB-9001"})")["debiteuren"];
  ASSERT_EQ(nieuw.size(), 1u);
  // Doubled quotes inside a quoted field become single quotes.
  EXPECT_EQ(nieuw[0]["naam"], "Nieuw, \"Bakhuis\"");
  EXPECT_EQ(nieuw[0]["plaats"], "Amersfoort");
  EXPECT_EQ(nieuw[0]["openstaand_cent"], 0);
  // The existing debtor matched by its number gets the imported town.
  EXPECT_EQ(PerId(na)[bestaand["id"].get<int64_t>()]["plaats"], "Vianen");
  // Each import, even with skipped rows, is logged as one batch.
  EXPECT_EQ(k->Lid(&TZvApiSdk::ImportBatchesList, "batches").size(), batches + 1);
  // Another company never sees the new debtor.
  EXPECT_EQ(Log("mfa")->Roep(&TZvApiSdk::DebiteurenList, R"({"q":"KB-9001"})")["debiteuren"], Json::array());

  // The export carries the import's normalised values.
  const auto export_ = Lees(k->api.Download("klantenbestand_export", "{}", map_.Tekst()));
  // Tier "a" comes back as "A" and "JA" as "ja", the name is quoted again in the export, and the
  // two columns absent from the import are empty.
  EXPECT_NE(export_.find("KB-9001;\"Nieuw, \"\"Bakhuis\"\"\";inkoop@bakhuis.example;;;3811 AB;Amersfoort;A;ja\r\n"),
            std::string::npos);
}

TEST_F(DemoZakenTest, ImportRefusesWholeFilesThatCannotBeRead) {
  auto k = Log("klantbeheerder");
  // Each call is expected to fail, so the reply is never used.
  const auto importeer = [&](const std::string& body) { k->Roep(&TZvApiSdk::KlantenbestandImport, body); };
  struct Geval {
    std::string body, fout;
  };
  // Each case fails before any row is read: missing field, bad Base64, an empty file after the
  // prefix and whitespace, invalid UTF-8, a required column missing.
  const Geval gevallen[] = {
      {"{}", "csv_base64 ontbreekt"},
      {R"({"csv_base64":"@@@@"})", "ongeldige Base64"},
      {R"({"csv_base64":"YWJj="})", "ongeldige Base64"},
      {Json{{"csv_base64", Codeer(kBom + " \r\n")}}.dump(), "Het bestand is leeg."},
      {Json{{"csv_base64", Codeer("naam;email\n\xff\xfe;x\n")}}.dump(), "geen UTF-8"},
      {Json{{"csv_base64", Codeer("naam;email\nA;a@b.example\n")}}.dump(), "Kolom ontbreekt in de kopregel: debiteurnummer."},
  };
  const auto voor = k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren");
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.body);
    EXPECT_NE(ApiMelding([&] { importeer(g.body); }).find(g.fout), std::string::npos);
  }
  // A refused file changes no debtor.
  EXPECT_EQ(k->Lid(&TZvApiSdk::DebiteurenList, "debiteuren"), voor);
}

TEST_F(DemoZakenTest, TemplateAndColumnsDescribeTheSameColumns) {
  auto k = Log("klantgebruiker");
  const auto pad = k->api.Download("klantenbestand_template", "{}", map_.Tekst());
  EXPECT_EQ(Naam(pad), "klantenbestand-template.csv");
  std::string kop;
  // The template's header is the column catalogue's headings joined by ";" in catalogue order;
  // each column has a convention and a meaning.
  for (const auto& kolom : k->Lid(&TZvApiSdk::KlantenbestandKolommen, "kolommen")) {
    EXPECT_FALSE(kolom["conventie"].get<std::string>().empty());
    EXPECT_FALSE(kolom["betekenis"].get<std::string>().empty());
    kop += (kop.empty() ? "" : ";") + kolom["kop"].get<std::string>();
  }
  EXPECT_EQ(Lees(pad), kBom + kop + "\r\n");
}

// --- texts ------------------------------------------------------------------------------------------

TEST_F(DemoZakenTest, SavedTextShowsForTheCompanyAndEmptyRestoresTheStandard) {
  auto beheer = Log("klantbeheerder");
  // Returns the company's own version of a text, empty when the standard applies, or a marker when
  // the key is absent.
  const auto eigen = [](const Json& antwoord, const std::string& sleutel) {
    for (const auto& t : antwoord["teksten"])
      if (t["sleutel"] == sleutel) return t["eigen"].get<std::string>();
    return std::string("<ontbreekt>");
  };
  const auto catalogus = beheer->Roep(&TZvApiSdk::TekstenCatalogus);
  // The catalogue holds 19 texts, each in a named group.
  EXPECT_EQ(catalogus["teksten"].size(), 19u);
  for (const auto& t : catalogus["teksten"]) EXPECT_FALSE(t["groep"].get<std::string>().empty()) << t;

  // A real line break, a literal backslash-n and quotes must survive saving.
  const std::string tekst = "Zeker \"weten\"?\nJa\\nee";
  const auto bewaard = beheer->Roep(&TZvApiSdk::TekstSave, Json{{"sleutel", "knop_ja"}, {"tekst", tekst}}.dump());
  EXPECT_EQ(eigen(bewaard, "knop_ja"), tekst);
  EXPECT_EQ(eigen(Log("klantgebruiker")->Roep(&TZvApiSdk::TekstenCatalogus), "knop_ja"), tekst);
  auto mfa = Log("mfa");
  // A user of another company still sees the standard for the same key.
  EXPECT_EQ(eigen(mfa->Roep(&TZvApiSdk::TekstenCatalogus), "knop_ja"), "");

  auto manager = Log("manager");
  // The test relies on klant_id 1 being the first company and 2 the other one; without a klant_id
  // the manager sees only the standards.
  EXPECT_EQ(eigen(manager->Roep(&TZvApiSdk::TekstenCatalogus, R"({"klant_id":1})"), "knop_ja"), tekst);
  EXPECT_EQ(eigen(manager->Roep(&TZvApiSdk::TekstenCatalogus), "knop_ja"), "");
  // The manager can save for a chosen company, and that company's user sees it.
  manager->Roep(&TZvApiSdk::TekstSave, R"({"sleutel":"knop_nee","tekst":"Liever niet","klant_id":2})");
  EXPECT_EQ(eigen(mfa->Roep(&TZvApiSdk::TekstenCatalogus), "knop_nee"), "Liever niet");

  // Saving an empty text removes the company's own version and restores the standard.
  beheer->Roep(&TZvApiSdk::TekstSave, R"({"sleutel":"knop_ja","tekst":""})");
  EXPECT_EQ(eigen(beheer->Roep(&TZvApiSdk::TekstenCatalogus), "knop_ja"), "");

  struct Weigering {
    TKlant* klant;
    std::string body, fout;
  };
  auto gebruiker = Log("klantgebruiker");
  // Refusals: a plain user may not save, the manager must name a company, a company user may not
  // target another company, the key must exist, the company must exist.
  const Weigering weigeringen[] = {
      {gebruiker.get(), R"({"sleutel":"knop_ja","tekst":"x"})", "Geen toegang"},
      {manager.get(), R"({"sleutel":"knop_ja","tekst":"x"})", "Kies eerst een klantbedrijf."},
      {beheer.get(), R"({"sleutel":"knop_ja","tekst":"x","klant_id":2})", "ander bedrijf"},
      {beheer.get(), R"({"sleutel":"bestaat_niet","tekst":"x"})", "Onbekende tekst: bestaat_niet"},
      {manager.get(), R"({"sleutel":"knop_ja","tekst":"x","klant_id":99})", "Onbekende klant: 99"},
  };
  for (const auto& w : weigeringen) {
    SCOPED_TRACE(w.body);
    EXPECT_NE(ApiMelding([&] { w.klant->Roep(&TZvApiSdk::TekstSave, w.body); }).find(w.fout), std::string::npos);
  }
  // Reading another company's catalogue is refused, not just filtered.
  EXPECT_NE(ApiMelding([&] { beheer->Roep(&TZvApiSdk::TekstenCatalogus, R"({"klant_id":2})"); }).find("ander bedrijf"),
            std::string::npos);
}

// --- AI -------------------------------------------------------------------------------------------------

TEST_F(DemoZakenTest, EachCompanysSourcesDecideWhichAiMaySeeItsDebtors) {
  // The company's allowed AI sources, reported with an availability flag for the platform AI.
  EXPECT_EQ(Log("klantbeheerder")->Roep(&TZvApiSdk::AiStatus), (Json{{"ok", true}, {"bronnen", "beide"}, {"anthropic_beschikbaar", true}}));
  EXPECT_EQ(Log("mfa")->Lid(&TZvApiSdk::AiStatus, "bronnen"), "ollama");
  auto manager = Log("manager");
  EXPECT_EQ(manager->Lid(&TZvApiSdk::AiStatus, "bronnen"), "beide");

  std::map<std::string, Json> eerstePerBedrijf;
  // For each company, the first debtor with open invoices is used, so the AI data has invoices to
  // show.
  for (const auto& d : manager->Lid(&TZvApiSdk::DebiteurenList, "debiteuren"))
    if (!eerstePerBedrijf.count(d["klant_naam"]) && d["open_facturen"].get<int>() > 0) eerstePerBedrijf[d["klant_naam"]] = d;
  ASSERT_EQ(eerstePerBedrijf.size(), 3u);
  struct Geval {
    std::string bedrijf;
    bool lokaal, platform;
  };
  // Three cases: both sources allowed, local only, platform only.
  for (const auto& g : {Geval{kKorenbloem, true, true}, Geval{kVanDijk, true, false}, Geval{"Stichting Het Anker", false, true}}) {
    SCOPED_TRACE(g.bedrijf);
    const auto& d = eerstePerBedrijf.at(g.bedrijf);
    const auto body = "{\"debiteur_id\":" + std::to_string(d["id"].get<int64_t>()) + "}";
    if (g.lokaal) {
      const auto gegevens = manager->Roep(&TZvApiSdk::AiGegevensDossier, body);
      // The local AI gets the data for the prompt: a system text that mentions JSON and the debtor
      // with all of its invoices.
      EXPECT_NE(gegevens["systeem"].get<std::string>().find("JSON"), std::string::npos);
      EXPECT_EQ(gegevens["gegevens_met"]["debiteur"]["naam"], d["naam"]);
      size_t facturen = 0;
      for (const auto& f : manager->Lid(&TZvApiSdk::FacturenList, "facturen")) facturen += f["debiteur_id"] == d["id"];
      EXPECT_EQ(gegevens["gegevens_met"]["facturen"].size(), facturen);
    } else {
      EXPECT_EQ(ApiMelding([&] { manager->Roep(&TZvApiSdk::AiGegevensDossier, body); }),
                "Dit klantbedrijf staat de lokale AI niet toe.");
    }
    if (g.platform) {
      const auto advies = manager->Roep(&TZvApiSdk::AiSamenvatting, body);
      const auto& met = advies["resultaat"]["met"];
      EXPECT_NE(met["samenvatting"].get<std::string>().find(d["naam"].get<std::string>()), std::string::npos);
      EXPECT_FALSE(met["advies"].get<std::string>().empty());
      EXPECT_FALSE(met["toon"].get<std::string>().empty());
      // Asking again for the same debtor gives an identical reply.
      EXPECT_EQ(manager->Roep(&TZvApiSdk::AiSamenvatting, body), advies);
    } else {
      EXPECT_EQ(ApiMelding([&] { manager->Roep(&TZvApiSdk::AiSamenvatting, body); }),
                "Dit klantbedrijf staat de platform-AI niet toe.");
    }
  }
  const auto vanDijk = std::to_string(eerstePerBedrijf.at(kVanDijk)["id"].get<int64_t>());
  // A company user asking about another company's debtor gets the same message as for a debtor
  // that does not exist.
  EXPECT_EQ(ApiMelding([&] { Log("klantbeheerder")->Roep(&TZvApiSdk::AiGegevensDossier, "{\"debiteur_id\":" + vanDijk + "}"); }),
            "Onbekende debiteur.");
}

}  // namespace
