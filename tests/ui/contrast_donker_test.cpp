// The black high-contrast theme on real screens, written to <build>/afbeeldingen/ for a
// reviewer: the debtor tab with data, whose fields must keep a visible frame, and the question
// window with a company title.
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "contrast_hulp.h"
#include "uDossier.h"
#include "uLijst.h"
#include "uVraag.h"
#include "view_opzet.h"

namespace {

// Two debtors that the scripted service returns for the debtor list, so the list is drawn with
// rows when the screen is grabbed.
const std::string kDebiteuren = R"({"ok":true,"debiteuren":[
  {"id":1,"debiteurnummer":"D-1001","naam":"Jansen Installatie","plaats":"Utrecht","open_facturen":2,
   "openstaand_cent":125050},
  {"id":7,"debiteurnummer":"D-1007","naam":"Bakker & Zn","plaats":"Zwolle","open_facturen":1,
   "openstaand_cent":9900}]})";
// The scripted reply for the note list, so that list also has a row in the picture.
const std::string kNotities = R"({"ok":true,"notities":[
  {"id":5,"created_at":"2024-03-05 14:07:33","door":"anna","tekst":"Belde terug, betaalt vrijdag."}]})";

// The theme is found by its name, not by a fixed position in the theme list.
int ContrastDonker() { return ThemaIndex("contrast-donker"); }

// mkpath also succeeds when the folder already exists, so every picture can call this. The ASSERT
// leaves only this helper, not the test.
void Bewaar(const QImage& beeld, const QString& naam) {
  const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
  ASSERT_TRUE(QDir().mkpath(map));
  EXPECT_TRUE(beeld.save(map + "/" + naam + ".png")) << naam.toStdString();
}

class ContrastDonkerTest : public TViewOpzet<TDossierTabs> {
 protected:
  // Theme 0 is applied again on a throwaway widget after the view is gone, so the black theme set
  // during the test does not carry over to later tests.
  void TearDown() override {
    TViewOpzet::TearDown();
    QWidget leeg;
    PasThemaToe(&leeg, 0, false);
  }
};

TEST_F(ContrastDonkerTest, DebtorTabFieldsKeepAVisibleFrame) {
  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(kDebiteuren));
  dienst_.Actie("notitie_lijst", TScriptAntwoord::Json(kNotities));
  TDossierTabs& d = Maak();
  d.LaadDebiteuren();
  Klik(d.FDebiteurLijst, 0);
  d.FZoekVeld->setText(QStringLiteral("Jansen"));
  d.FNotitieMemo->setPlainText(QStringLiteral("Nieuwe notitie: belt morgen terug."));
  // The theme is applied after the data and texts are in, and the first tab is chosen before the
  // grab, so the picture shows filled fields in the black theme.
  PasThemaToe(&host_, ContrastDonker(), false);
  tabs_->setCurrentIndex(0);
  const QImage beeld = host_.grab().toImage();
  Bewaar(beeld, QStringLiteral("dossier-debiteuren-contrast-donker"));

  for (QWidget* veld : {static_cast<QWidget*>(d.FZoekVeld), static_cast<QWidget*>(d.FNotitieMemo),
                        static_cast<QWidget*>(d.FDebiteurLijst), static_cast<QWidget*>(d.FNotitieLijst)}) {
    SCOPED_TRACE(veld->metaObject()->className());
    // Each field's frame is read from the grabbed pixels at the middle of each edge and must reach
    // 3:1, the WCAG 2.1 minimum for non-text contrast.
    EXPECT_GE(zv::test::KaderContrast(beeld, zv::test::PlekIn(veld, &host_)), 3.0);
  }
}

TEST_F(ContrastDonkerTest, PictureOfTheQuestionWindowWithACompanyTitle) {
  QWidget hoofd;
  PasThemaToe(&hoofd, ContrastDonker(), false);
  const QString titel = QStringLiteral("Notitie wissen (Korenbloem)");
  // The window is made and shown without waiting for an answer, so it can be grabbed right away.
  auto venster = zv::detail::MaakVraagVenster(titel, QStringLiteral("Deze notitie verwijderen?"));
  venster->show();
  const QImage beeld = venster->grab().toImage();
  // The picture must have the window's full size, so the title is inside it.
  EXPECT_EQ(beeld.size(), venster->size());
  Bewaar(beeld, QStringLiteral("vraag-titel-contrast-donker"));
}

}  // namespace
