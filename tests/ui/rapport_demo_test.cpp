// The report tabs against the demo service: a company administrator exports the debtor file,
// imports it again unchanged, imports a file with bad rows and sees why they were skipped,
// and downloads the template and the outstanding list as Excel.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo_dienst.h"
#include "qt/modaal_wachter.h"
#include "uApi.h"
#include "uApplicatie.h"
#include "uBestandDialoog.h"
#include "uRapport.h"
#include "uWerkKit.h"
#include "werkmappen.h"

namespace {

namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";

// The data lines of a CSV text (after its header), without their line ends.
std::vector<std::string> DataRegels(const std::string& csv) {
  std::vector<std::string> regels;
  std::size_t begin = csv.find('\n');
  while (begin != std::string::npos && begin + 1 < csv.size()) {
    const std::size_t eind = csv.find('\n', begin + 1);
    std::string regel = csv.substr(begin + 1, eind == std::string::npos ? std::string::npos : eind - begin - 1);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (!regel.empty()) regels.push_back(regel);
    begin = eind;
  }
  return regels;
}

class RapportDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    poort_ = demo_.Start(0);
    zv::seam::ZetBestandDialoog([this](const TBestandVraag&, bool) {
      TBestandKeuze keuze;
      keuze.gekozen = true;
      keuze.pad = QString::fromStdString(gekozen_.string());
      return keuze;
    });
    zv::seam::ZetFoutMelder([this](const QString& melding) { fouten_ << melding; });
  }

  void TearDown() override {
    view_.reset();
    demo_.Stop();
    zv::seam::ZetBestandDialoog(nullptr);
    zv::seam::ZetFoutMelder(nullptr);
    EXPECT_TRUE(fouten_.isEmpty()) << fouten_.join(" | ").toStdString();
  }

  TRapportTabs& Maak(const std::string& gebruiker) {
    api_.SetServerUrl("http://127.0.0.1:" + std::to_string(poort_) + "/backend/api.php");
    EXPECT_EQ(api_.Login(gebruiker, "demo-" + gebruiker, "").Stap, "klaar");
    host_.resize(980, 640);
    pagina_ = new TPaginaControl(&host_);
    pagina_->setGeometry(host_.rect());
    view_ = std::make_unique<TRapportTabs>(pagina_, api_,
                                           [this](const TStatusBron& s) { statussen_.push_back(s.StatusTekst()); });
    host_.show();
    return *view_;
  }

  // Imports the file at pad through the tab's handler.
  void Importeer(const fs::path& pad) {
    gekozen_ = pad;
    view_->KlantenbestandImporteren();
  }

  // The path a download reported in its status (after prefix).
  std::string GedownloadPad(const std::string& prefix) const {
    const std::string status = statussen_.empty() ? "" : statussen_.back();
    EXPECT_EQ(status.rfind(prefix, 0), 0u) << status;
    return status.substr(std::min(prefix.size(), status.size()));
  }

  TWerkMappen mappen_;
  zv::demo::TDemoDienst demo_;
  int poort_ = 0;
  TZvApi api_;
  QWidget host_;
  TPaginaControl* pagina_ = nullptr;  // owned by host_
  std::unique_ptr<TRapportTabs> view_;
  std::vector<std::string> statussen_;
  fs::path gekozen_;
  QStringList fouten_;
  TModaalWachter wachter_;
};

}  // namespace

TEST_F(RapportDemoTest, CompanyAdministratorExportsImportsAgainAndSeesSkippedRows) {
  TRapportTabs& v = Maak("klantbeheerder");
  v.LaadAlles();
  ASSERT_EQ(statussen_.size(), 4u);
  EXPECT_EQ(statussen_.back(), std::to_string(v.FKolommenLijst->AantalRijen()) + " kolom(men) toegelicht.");
  ASSERT_GT(v.FKolommenLijst->AantalRijen(), 0);
  EXPECT_EQ(v.FKolommenLijst->Tekst(0, 0), "debiteurnummer");

  // The export: the company's debtors as CSV beside the executable.
  v.KlantenbestandExporteren();
  const std::string export1 = GedownloadPad("Klantenbestand geexporteerd: ");
  EXPECT_EQ(fs::path(export1).parent_path(), mappen_.Bin());
  const std::string csv = TWerkMappen::Lees(export1);
  ASSERT_EQ(csv.rfind(kBom + "debiteurnummer;", 0), 0u) << csv.substr(0, 80);
  const std::vector<std::string> debiteuren = DataRegels(csv);
  ASSERT_FALSE(debiteuren.empty());

  // Imported again unchanged, it applies cleanly.
  Importeer(export1);
  const std::string n = std::to_string(debiteuren.size());
  EXPECT_EQ(statussen_.back(), "Import klaar: 0 nieuw, " + n + " bijgewerkt, 0 overgeslagen (van " + n + ").");
  EXPECT_EQ(v.FOvergeslagenLabel->text(), "Overgeslagen rijen: geen - alle rijen verwerkt.");
  EXPECT_EQ(v.FOvergeslagenLijst->AantalRijen(), 0);

  // A file with bad rows: the good row is added, the others come back with their reasons.
  const fs::path slecht = mappen_.Home() / "met fouten.csv";
  TWerkMappen::Schrijf(slecht,
                       "debiteurnummer;naam;email;postcode\r\n"
                       "ZV-T1;Nieuwe Klant B.V.;info@nieuweklant.example;3511 AX\r\n"
                       "ZV-T2;Zonder Mail;;\r\n"
                       "ZV-T3;Verkeerde Postcode;post@code.example;ABCD\r\n");
  Importeer(slecht);
  EXPECT_EQ(statussen_.back(), "Import klaar: 1 nieuw, 0 bijgewerkt, 2 overgeslagen (van 3).");
  ASSERT_EQ(v.FOvergeslagenLijst->AantalRijen(), 2);
  EXPECT_EQ(v.FOvergeslagenLijst->Rij(0),
            QStringList({"3", "Verplicht veld \"email\" is leeg.", "Zonder Mail", "", "ZV-T2"}));
  EXPECT_EQ(v.FOvergeslagenLijst->Tekst(1, 0), "4");
  EXPECT_TRUE(v.FOvergeslagenLijst->Tekst(1, 1).contains("ABCD")) << v.FOvergeslagenLijst->Tekst(1, 1).toStdString();
  EXPECT_EQ(v.FOvergeslagenLijst->Rij(1).mid(2), QStringList({"Verkeerde Postcode", "post@code.example", "ZV-T3"}));
  EXPECT_EQ(v.FOvergeslagenLabel->text(),
            "Overgeslagen rijen: 2 - vul de ontbrekende velden in de CSV aan en importeer opnieuw.");

  // The new debtor is part of the company's file from now on.
  v.KlantenbestandExporteren();
  const std::vector<std::string> daarna = DataRegels(TWerkMappen::Lees(GedownloadPad("Klantenbestand geexporteerd: ")));
  EXPECT_EQ(daarna.size(), debiteuren.size() + 1);
  EXPECT_EQ(std::count_if(daarna.begin(), daarna.end(),
                          [](const std::string& r) { return r.rfind("ZV-T1;Nieuwe Klant B.V.;", 0) == 0; }),
            1);
}

TEST_F(RapportDemoTest, TemplateAndExcelDownloadsAreRealFiles) {
  TRapportTabs& v = Maak("klantbeheerder");
  v.LegeTemplate();
  const std::string sjabloon = TWerkMappen::Lees(GedownloadPad("Lege template opgeslagen: "));
  EXPECT_EQ(sjabloon.rfind(kBom + "debiteurnummer;", 0), 0u);
  EXPECT_TRUE(DataRegels(sjabloon).empty());

  v.LaadOpenstaand();
  EXPECT_NE(statussen_.back().find(" debiteur(en) met openstaand saldo; totaal € "), std::string::npos)
      << statussen_.back();
  v.ExcelExport();
  const std::string pad = GedownloadPad("Excel-export opgeslagen: ");
  EXPECT_EQ(fs::path(pad).extension(), ".xlsx");
  EXPECT_EQ(TWerkMappen::Lees(pad).rfind("PK\x03\x04", 0), 0u);  // an Office Open XML file is a zip archive
  EXPECT_EQ(wachter_.gezien.back(), QStringList({QString::fromStdString("Het dashboard is opgeslagen als:\n" + pad)}));
}
