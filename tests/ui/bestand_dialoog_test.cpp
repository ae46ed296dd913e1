// The file dialogs' wrapper: what the real Qt dialog shows and lists for the questions that
// the views ask, what it reports after it closed, and the seam that answers instead of it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "modaal_hulp.h"
#include "qt/klik.h"
#include "qt/modaal_wachter.h"
#include "tijdelijke_map.h"
#include "uAfbeelding.h"
#include "uBestandDialoog.h"
#include "uRapport.h"
#include "view_opzet.h"

void PrintTo(const QString& tekst, std::ostream* os) { *os << '"' << tekst.toStdString() << '"'; }

namespace {

const QStringList kAfbeeldingFilters = {"PNG - hoge resolutie 2x, voor presentaties (1720x936)",
                                        "PNG - standaardresolutie (860x468)"};
const QStringList kImportFilters = {"CSV-bestanden (*.csv)", "Alle bestanden (*.*)"};

// A folder with a file of each kind the dialogs meet, one of them without a dot.
class BestandDialoogTest : public TViewOpzet<TRapportTabs> {
 protected:
  void SetUp() override {
    TViewOpzet::SetUp();
    for (const char* naam : {"LEESMIJ", "klanten.csv", "beeld.png", "notities.txt"}) {
      QFile bestand(Map() + "/" + naam);
      ASSERT_TRUE(bestand.open(QIODevice::WriteOnly)) << naam;
    }
  }

  void TearDown() override {
    zv::seam::ZetBestandDialoog(nullptr);
    TViewOpzet::TearDown();
  }

  QString Map() const { return QString::fromStdString(map_.Tekst()); }

  // What a view asks, as the seam sees it (the seam answers "cancelled").
  TBestandVraag Gevraagd(const std::function<void()>& vraag) {
    TBestandVraag gezien;
    zv::seam::ZetBestandDialoog([&](const TBestandVraag& v, bool) {
      gezien = v;
      return TBestandKeuze{};
    });
    vraag();
    zv::seam::ZetBestandDialoog(nullptr);
    return gezien;
  }

  // The customer-file import's open dialog.
  TBestandVraag ImportVraag() {
    Maak();
    return Gevraagd([this] {
      QWidget* blad = nullptr;
      for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == "Klantenbestand") blad = tabs_->widget(i);
      ASSERT_NE(blad, nullptr);
      tabs_->setCurrentWidget(blad);
      KlikOp(Control<QPushButton>(blad, "Importeren..."));
    });
  }

  // The save dialog of the dashboard's and the reporting view's pictures.
  TBestandVraag AfbeeldingVraag() {
    return Gevraagd([] { KiesRapportAfbeelding("Dashboard opslaan als afbeelding", "dashboard"); });
  }

  TTijdelijkeMap map_;
};

// The entries as the dialog's filter list shows them, the chosen one marked with "> ".
QStringList Getoond(QFileDialog& dialoog) {
  const auto* lijst = dialoog.findChild<QComboBox*>("fileTypeCombo");
  QStringList teksten;
  for (int i = 0; lijst && i < lijst->count(); ++i)
    teksten << (i == lijst->currentIndex() ? "> " : "") + lijst->itemText(i);
  return teksten;
}

// The names the dialog lists in its folder while entry (counted from 1) is chosen.
QStringList Gelijst(const TBestandVraag& vraag, bool opslaan, int entry) {
  const std::unique_ptr<QFileDialog> dialoog = zv::detail::MaakBestandDialoog(nullptr, vraag, opslaan);
  dialoog->selectNameFilter(dialoog->nameFilters().value(entry - 1));
  const auto* lijst = dialoog->findChild<QListView*>("listView");
  auto* model = qobject_cast<QFileSystemModel*>(lijst ? lijst->model() : nullptr);
  if (!model) return {"(geen bestandslijst)"};
  // The folder is read on a thread of the model; its entries arrive before this signal.
  bool geladen = false;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString& pad) {
    geladen = geladen || QDir(pad) == QDir(vraag.map);
  });
  while (!geladen) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QStringList namen;
  const QModelIndex map = lijst->rootIndex();
  for (int rij = 0; rij < model->rowCount(map); ++rij) namen << model->fileName(model->index(rij, 0, map));
  namen.sort();
  return namen;
}

}  // namespace

// Each entry reads as the view gives it, the first is chosen at the start, and each lists the
// files of its pattern: "Alle bestanden (*.*)" every file, also one without a dot.
TEST_F(BestandDialoogTest, TheDialogShowsTheEntriesAsGivenAndListsTheFilesOfEach) {
  const QStringList alle = {"LEESMIJ", "beeld.png", "klanten.csv", "notities.txt"};
  const struct {
    const char* naam;
    TBestandVraag vraag;
    bool opslaan;
    QStringList filters;
    std::vector<QStringList> gelijst;  // per entry
  } gevallen[] = {
      {"import", ImportVraag(), false, kImportFilters, {{"klanten.csv"}, alle}},
      {"afbeelding", AfbeeldingVraag(), true, kAfbeeldingFilters, {{"beeld.png"}, {"beeld.png"}}},
  };
  for (auto g : gevallen) {
    SCOPED_TRACE(g.naam);
    EXPECT_EQ(g.vraag.filters, g.filters);
    g.vraag.map = Map();
    const std::unique_ptr<QFileDialog> dialoog = zv::detail::MaakBestandDialoog(nullptr, g.vraag, g.opslaan);
    EXPECT_TRUE(dialoog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(Getoond(*dialoog), QStringList({"> " + g.filters[0], g.filters[1]}));
    ASSERT_EQ(dialoog->nameFilters().size(), g.filters.size());
    for (int entry = 1; entry <= static_cast<int>(g.gelijst.size()); ++entry) {
      SCOPED_TRACE(entry);
      EXPECT_EQ(Gelijst(g.vraag, g.opslaan, entry), g.gelijst[static_cast<std::size_t>(entry - 1)]);
    }
  }
}

// The real dialog asks as told and gives back the file and the entry chosen, counted from 1.
TEST_F(BestandDialoogTest, TheDialogAnswersThePathAndTheChosenEntry) {
  for (int entry : {1, 2}) {
    SCOPED_TRACE(entry);
    const QString doel = Map() + "/dashboard.png";
    QString titel;
    bool vraagtOverschrijven = true;
    zv::test::BijModaal([&](QWidget* w) {
      auto* dialoog = qobject_cast<QFileDialog*>(w);
      if (!dialoog) return;
      titel = dialoog->windowTitle();
      vraagtOverschrijven = !dialoog->testOption(QFileDialog::DontConfirmOverwrite);
      dialoog->selectNameFilter(dialoog->nameFilters().value(entry - 1));
      dialoog->selectFile(doel);
      QMetaObject::invokeMethod(dialoog, "accept");
    });
    TBestandVraag vraag = AfbeeldingVraag();
    vraag.map = Map();
    const TBestandKeuze keuze = KiesBestandOpslaan(nullptr, vraag);
    EXPECT_EQ(titel, "Dashboard opslaan als afbeelding");
    EXPECT_FALSE(vraagtOverschrijven);
    ASSERT_TRUE(keuze.gekozen);
    EXPECT_EQ(keuze.pad, doel);
    EXPECT_EQ(keuze.filterIndex, entry);
    EXPECT_EQ(AfbeeldingSchaal(keuze), entry == 1 ? 2 : 1);
  }
}

TEST(KiesBestandOpenen, TheSeamAnswersInsteadOfTheDialog) {
  bool gevraagdOpslaan = true;
  zv::seam::ZetBestandDialoog([&](const TBestandVraag& vraag, bool opslaan) {
    gevraagdOpslaan = opslaan;
    return TBestandKeuze{true, vraag.map + "/x.csv", 1};
  });
  const TBestandKeuze keuze = KiesBestandOpenen(nullptr, {"Kies", "/tmp", "", {}, "", true, {}});
  zv::seam::ZetBestandDialoog(nullptr);
  EXPECT_FALSE(gevraagdOpslaan);
  EXPECT_EQ(keuze.pad, "/tmp/x.csv");
}
