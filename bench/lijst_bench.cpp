// Loading a list of 100,000 debtors through the work views' list (reply text in, rows shown,
// money and date cells written) against a bare QTreeWidget fill of the same rows already
// prepared as texts. Prints the median time of each and their ratio.
#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "uFormaat.h"
#include "uLijst.h"
#include "uWerkView.h"

namespace {

constexpr int kRijen = 100000;
// An odd count, so Mediaan takes the true middle: the element at index 3 of the 7 sorted times.
constexpr int kRondes = 7;

// Both the kit load and the prepared rows use these columns, so both lists show the same cells;
// the third argument names the reply field.
const TKolommen kKolommen = {Kolom("id", 45, "id"),
                             Kolom("nummer", 90, "debiteurnummer"),
                             Kolom("naam", 240, "naam"),
                             Kolom("plaats", 150, "plaats"),
                             Kolom("facturen", 150, "open_facturen"),
                             Kolom("openstaand", 150, "openstaand_cent", TWeergave::Bedrag),
                             Kolom("vervaldatum", 150, "vervaldatum", TWeergave::Datum),
                             Kolom("status", 150, "status")};

// Objects are separated by commas only after the first. Row 0 gives id 100000, "D0", 0 cents and
// "2024-03-10"; i % 19 keeps the day between 10 and 28.
std::string Antwoord() {
  std::string s = "{\"ok\":true,\"debiteuren\":[";
  for (int i = 0; i < kRijen; ++i) {
    if (i) s += ',';
    s += "{\"id\":" + std::to_string(100000 + i) + ",\"debiteurnummer\":\"D" + std::to_string(i) +
         "\",\"naam\":\"Debiteur " + std::to_string(i) + " B.V.\",\"plaats\":\"'s-Hertogenbosch\",\"open_facturen\":" +
         std::to_string(i % 17) + ",\"openstaand_cent\":" + std::to_string(i * 137 % 10000000) +
         ",\"vervaldatum\":\"2024-03-" + std::to_string(10 + i % 19) + "\",\"status\":\"open\"}";
  }
  return s + "]}";
}

// Exists only to build a TStatusMelder with a null argument, so that LaadLijst can be called on
// it.
class TMeter : public TStatusMelder {
 public:
  TMeter() : TStatusMelder(nullptr) {}
};

// One processEvents after the work counts the events it posted in the timing; steady_clock is not
// moved by changes to the wall clock.
double Milliseconden(const std::function<void()>& werk) {
  const auto begin = std::chrono::steady_clock::now();
  werk();
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// Takes the vector by value, so the caller's order is kept; it needs at least one time, which
// kRondes guarantees.
double Mediaan(std::vector<double> tijden) {
  std::sort(tijden.begin(), tijden.end());
  return tijden[tijden.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Falls back to offscreen only when no platform was chosen in the environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string antwoord = Antwoord();

  // The same rows, prepared as the bare fill gets them.
  std::vector<QStringList> klaar;
  // Cutting and formatting happen here, before any timing, so the bare fill is timed on ready
  // texts only.
  for (const TJsonRij& rij : JsonNaarRijen(antwoord, "debiteuren", kKolommen.Leden())) klaar.push_back(kKolommen.Cellen(rij));

  // The two lists share one shown window, one above the other, so both lay out and paint under the
  // same conditions.
  QWidget venster;
  venster.resize(1000, 700);
  TLijst* lijst = new TLijst(&venster);
  lijst->setGeometry(0, 0, 1000, 340);
  lijst->ZetKolommen(kKolommen);
  auto* kaal = new QTreeWidget(&venster);
  kaal->setGeometry(0, 350, 1000, 340);
  kaal->setRootIsDecorated(false);
  kaal->setUniformRowHeights(true);
  kaal->setHeaderLabels(kKolommen.Koppen());
  venster.show();
  // Handles the first show's events so that they do not land in the first round.
  QCoreApplication::processEvents();

  TMeter meter;
  std::vector<double> kit, bare;
  for (int ronde = 0; ronde < kRondes; ++ronde) {
    kit.push_back(Milliseconden([&] {
      // Any count other than kRijen aborts, so a load that dropped rows cannot pass for a fast
      // one.
      if (meter.LaadLijst(lijst, kKolommen, "", [&] { return antwoord; }, "debiteuren") != kRijen) std::abort();
    }));
    bare.push_back(Milliseconden([&] {
      QList<QTreeWidgetItem*> items;
      items.reserve(kRijen);
      // New items are built each round because clear() deletes the previous ones; building them
      // falls inside the bare time.
      for (const QStringList& rij : klaar) items << new QTreeWidgetItem(rij);
      // Updates stay off during clear and add, so the tree repaints once afterwards.
      kaal->setUpdatesEnabled(false);
      kaal->clear();
      kaal->addTopLevelItems(items);
      kaal->setUpdatesEnabled(true);
    }));
  }
  const double k = Mediaan(kit), b = Mediaan(bare);
  std::printf("list load of %d rows through the kit (reply text to shown rows): %.1f ms\n", kRijen, k);
  std::printf("bare QTreeWidget fill of the same prepared rows:                %.1f ms\n", b);
  // A ratio above 1 means the kit is slower than the bare fill.
  std::printf("ratio kit / bare: %.2f (target at most 1.5)\n", k / b);
  return 0;
}
