// The role rules and the fixed tab order over a page control holding all seventeen captions.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "uRollen.h"
#include "uThema.h"

namespace {

// The five administration captions; every caption outside this set is expected to be visible to
// every role in the table below.
const std::set<std::string> kBeheerTabs = {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"};

// One table row: a role and a customer role as the session gives them, and the subset of
// kBeheerTabs that pair should see.
struct TRolGeval {
  std::string rol;
  std::string klantRol;
  std::set<std::string> beheerTabs;  // the administration tabs this role may see
};

// Matching is expected to be exact and case-sensitive: a capitalised or space-padded role, an
// unknown role, or a capitalised customer role sees no administration tab. The customer role only
// counts for "klant"; "beheerder" with customer role "gebruiker" still sees all five.
const std::vector<TRolGeval> kRolGevallen = {
    {"beheerder", "", kBeheerTabs},
    {"beheerder", "gebruiker", kBeheerTabs},
    {"manager", "", {"Organisatie", "Gebruikers", "Teksten"}},
    {"manager", "beheerder", {"Organisatie", "Gebruikers", "Teksten"}},
    {"klant", "beheerder", {"Gebruikers", "Werkplekken", "Teksten"}},
    {"klant", "gebruiker", {}},
    {"klant", "", {}},
    {"klant", "Beheerder", {}},
    {"Beheerder", "", {}},
    {"MANAGER", "", {}},
    {"Klant", "beheerder", {}},
    {"", "", {}},
    {"onbekend", "beheerder", {}},
    {" beheerder", "", {}},
};

std::vector<std::string> Captions(const QTabWidget& tabs) {
  std::vector<std::string> uit;
  for (int i = 0; i < tabs.count(); ++i) uit.push_back(tabs.tabText(i).toStdString());
  return uit;
}

// A page control with the seventeen captions shuffled and two unknown captions among them.
void VulGeschud(QTabWidget& tabs, unsigned zaad) {
  std::vector<std::string> captions(TabVolgorde.begin(), TabVolgorde.end());
  // Two captions absent from TabVolgorde are mixed in, so the ordering must also place captions it
  // does not know; the fixed seed makes each shuffle repeatable.
  captions.insert(captions.begin() + 3, "Extra A");
  captions.push_back("Extra B");
  std::shuffle(captions.begin(), captions.end(), std::mt19937(zaad));
  for (const auto& c : captions) tabs.addTab(new QWidget, QString::fromStdString(c));
}

}  // namespace

TEST(Rollen, RegelPerRolEnTab) {
  for (const auto& geval : kRolGevallen) {
    for (const char* tab : TabVolgorde) {
      // A tab is allowed when it is no administration tab or the row lists it: for a manager,
      // "Werkplekken" is in kBeheerTabs but not in the manager's set, so false; "Teksten" is in
      // both, so true.
      const bool verwacht = !kBeheerTabs.count(tab) || geval.beheerTabs.count(tab);
      EXPECT_EQ(zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, tab), verwacht)
          << "rol '" << geval.rol << "', klantrol '" << geval.klantRol << "', tab " << tab;
    }
    // A caption missing from TabVolgorde is allowed for every role, even for one that sees no
    // administration tab.
    EXPECT_TRUE(zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, "Iets anders"));
  }
}

// A tab the role may not see leaves the bar; its page stays a child of the page control.
TEST(Rollen, OrdenTabsZetVolgordeTagsEnZichtbaarheid) {
  for (unsigned zaad = 1; zaad <= 3; ++zaad) {
    for (const auto& geval : kRolGevallen) {
      SCOPED_TRACE("zaad " + std::to_string(zaad) + ", rol '" + geval.rol + "', klantrol '" + geval.klantRol + "'");
      QTabWidget tabs;
      VulGeschud(tabs, zaad);
      std::vector<std::string> extra;
      std::vector<std::pair<QWidget*, std::string>> paginas;
      for (int i = 0; i < tabs.count(); ++i) {
        const std::string caption = tabs.tabText(i).toStdString();
        // rfind at position 0 is a starts-with test; the extras are gathered in their shuffled bar
        // order, which the ordering must keep.
        if (caption.rfind("Extra", 0) == 0) extra.push_back(caption);
        paginas.emplace_back(tabs.widget(i), caption);
      }
      zv::detail::OrdenTabbladen(tabs, [&](const std::string& tab) {
        return zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, tab);
      });

      // The full order: the table's, then the unknown captions in their former relative order.
      std::vector<std::string> volgorde(TabVolgorde.begin(), TabVolgorde.end());
      volgorde.insert(volgorde.end(), extra.begin(), extra.end());
      const auto magZien = [&](const std::string& c) { return !kBeheerTabs.count(c) || geval.beheerTabs.count(c); };
      std::vector<std::string> opDeBalk;
      std::copy_if(volgorde.begin(), volgorde.end(), std::back_inserter(opDeBalk), magZien);
      EXPECT_EQ(Captions(tabs), opDeBalk);

      for (const auto& [pagina, caption] : paginas) {
        // Position in the full order, which also counts the tabs this role may not see; with the
        // seventeen table captions first, only table captions land in 0..6 and get tag 1.
        const auto plaats = std::find(volgorde.begin(), volgorde.end(), caption) - volgorde.begin();
        EXPECT_EQ(pagina->property(TagEigenschap).toInt(), plaats <= 6 ? 1 : 0) << caption;
        // A forbidden tab is off the bar, so indexOf gives -1, yet the next check still requires
        // its page to be a descendant.
        EXPECT_EQ(tabs.indexOf(pagina) >= 0, magZien(caption)) << caption;
        EXPECT_TRUE(tabs.isAncestorOf(pagina)) << caption;
      }
    }
  }
}

TEST(Rollen, OnbekendeCaptionsBehoudenOnderlingeVolgorde) {
  QTabWidget tabs;
  for (const char* c : {"Z", "Dashboard", "Y", "Debiteuren", "X"}) tabs.addTab(new QWidget, c);
  zv::detail::OrdenTabbladen(tabs, [](const std::string&) { return true; });
  // Known captions take their table order, Debiteuren before Dashboard, and the unknown ones
  // follow them in their former relative order Z, Y, X.
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"Debiteuren", "Dashboard", "Z", "Y", "X"}));
  // Tags go by position after ordering, not by caption: "Z" and "Y" and "X" are within 0..6.
  for (int i = 0; i < tabs.count(); ++i) EXPECT_EQ(tabs.widget(i)->property(TagEigenschap).toInt(), 1);
}

TEST(Rollen, TagBuitenDeEersteZevenBlijftOngemoeid) {
  QTabWidget tabs;
  for (const char* c : TabVolgorde) tabs.addTab(new QWidget, c);
  // The captions were added in table order, so index 10 holds the eleventh table caption; the tag
  // of 5 set on it must survive the ordering.
  tabs.widget(10)->setProperty(TagEigenschap, 5);
  zv::detail::OrdenTabbladen(tabs, [](const std::string&) { return true; });
  EXPECT_EQ(tabs.widget(10)->property(TagEigenschap).toInt(), 5);
  // Index 7 was never tagged, and the ordering writes no tag past the first seven, so the property
  // stays invalid rather than becoming 0.
  EXPECT_FALSE(tabs.widget(7)->property(TagEigenschap).isValid());
}
