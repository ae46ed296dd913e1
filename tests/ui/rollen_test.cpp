// The role rules and the fixed tab order over a page control holding all seventeen captions.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "uRollen.h"
#include "uThema.h"

namespace {

const std::set<std::string> kBeheerTabs = {"Organisatie", "Gebruikers", "Werkplekken", "Teksten", "Instellingen"};

struct TRolGeval {
  std::string rol;
  std::string klantRol;
  std::set<std::string> beheerTabs;  // the administration tabs this role may see
};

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
  captions.insert(captions.begin() + 3, "Extra A");
  captions.push_back("Extra B");
  std::shuffle(captions.begin(), captions.end(), std::mt19937(zaad));
  for (const auto& c : captions) tabs.addTab(new QWidget, QString::fromStdString(c));
}

}  // namespace

TEST(Rollen, RegelPerRolEnTab) {
  for (const auto& geval : kRolGevallen) {
    for (const char* tab : TabVolgorde) {
      const bool verwacht = !kBeheerTabs.count(tab) || geval.beheerTabs.count(tab);
      EXPECT_EQ(zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, tab), verwacht)
          << "rol '" << geval.rol << "', klantrol '" << geval.klantRol << "', tab " << tab;
    }
    EXPECT_TRUE(zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, "Iets anders"));
  }
}

TEST(Rollen, OrdenTabsZetVolgordeTagsEnZichtbaarheid) {
  for (unsigned zaad = 1; zaad <= 3; ++zaad) {
    for (const auto& geval : kRolGevallen) {
      QTabWidget tabs;
      VulGeschud(tabs, zaad);
      std::vector<std::string> extra;
      for (const auto& c : Captions(tabs)) {
        if (c.rfind("Extra", 0) == 0) extra.push_back(c);
      }
      zv::detail::OrdenTabbladen(tabs, [&](const std::string& tab) {
        return zv::detail::MagTabVoorRol(geval.rol, geval.klantRol, tab);
      });

      std::vector<std::string> verwacht(TabVolgorde.begin(), TabVolgorde.end());
      const std::vector<std::string> captions = Captions(tabs);
      ASSERT_EQ(captions.size(), 19u);
      EXPECT_TRUE(std::equal(verwacht.begin(), verwacht.end(), captions.begin())) << "zaad " << zaad;
      // Unknown captions stand behind the ordered ones, in their former relative order.
      EXPECT_EQ(std::vector<std::string>(captions.begin() + 17, captions.end()), extra);

      for (int i = 0; i < tabs.count(); ++i) {
        const std::string caption = captions[static_cast<std::size_t>(i)];
        const QVariant tag = tabs.widget(i)->property(TagEigenschap);
        EXPECT_EQ(tag.toInt(), i <= 6 ? 1 : 0) << caption;
        const bool zichtbaar = !kBeheerTabs.count(caption) || geval.beheerTabs.count(caption);
        EXPECT_EQ(tabs.isTabVisible(i), zichtbaar) << "rol '" << geval.rol << "' tab " << caption;
      }
    }
  }
}

TEST(Rollen, OnbekendeCaptionsBehoudenOnderlingeVolgorde) {
  QTabWidget tabs;
  for (const char* c : {"Z", "Dashboard", "Y", "Debiteuren", "X"}) tabs.addTab(new QWidget, c);
  zv::detail::OrdenTabbladen(tabs, [](const std::string&) { return true; });
  EXPECT_EQ(Captions(tabs), (std::vector<std::string>{"Debiteuren", "Dashboard", "Z", "Y", "X"}));
  // Tags go by position after ordering, not by caption: "Z" and "Y" and "X" are within 0..6.
  for (int i = 0; i < tabs.count(); ++i) EXPECT_EQ(tabs.widget(i)->property(TagEigenschap).toInt(), 1);
}

TEST(Rollen, TagBuitenDeEersteZevenBlijftOngemoeid) {
  QTabWidget tabs;
  for (const char* c : TabVolgorde) tabs.addTab(new QWidget, c);
  tabs.widget(10)->setProperty(TagEigenschap, 5);
  zv::detail::OrdenTabbladen(tabs, [](const std::string&) { return true; });
  EXPECT_EQ(tabs.widget(10)->property(TagEigenschap).toInt(), 5);
  EXPECT_FALSE(tabs.widget(7)->property(TagEigenschap).isValid());
}
