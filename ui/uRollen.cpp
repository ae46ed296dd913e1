#include "uRollen.h"

#include <QTabBar>
#include <QTabWidget>

#include "uThema.h"

namespace zv::detail {

bool MagTabVoorRol(const std::string& rol, const std::string& klantRol, const std::string& tab) {
  const bool beheerder = rol == "beheerder";
  const bool manager = rol == "manager";
  const bool klantBeheerder = rol == "klant" && klantRol == "beheerder";
  if (tab == "Instellingen") return beheerder;
  if (tab == "Werkplekken") return beheerder || klantBeheerder;
  if (tab == "Organisatie") return beheerder || manager;
  if (tab == "Gebruikers" || tab == "Teksten") return beheerder || manager || klantBeheerder;
  return true;
}

namespace {

int ZoekPagina(const QTabWidget& tabs, const QString& caption) {
  for (int i = 0; i < tabs.count(); ++i) {
    if (tabs.tabText(i) == caption) return i;
  }
  return -1;
}

}  // namespace

void OrdenTabbladen(QTabWidget& tabs, const std::function<bool(const std::string&)>& mag) {
  int volgende = 0;
  for (const char* caption : TabVolgorde) {
    const int gevonden = ZoekPagina(tabs, QString::fromUtf8(caption));
    if (gevonden < 0) continue;
    if (gevonden != volgende) tabs.tabBar()->moveTab(gevonden, volgende);
    ++volgende;
  }
  for (int i = 0; i < tabs.count() && i <= 6; ++i) tabs.widget(i)->setProperty(TagEigenschap, 1);
  // A tab the role may not see leaves the bar instead of being hidden on it: Qt's tab bar
  // lays out and scrolls hidden tabs wrongly. The sheet stays a child of the page control
  // and goes with it.
  for (int i = tabs.count() - 1; i >= 0; --i) {
    if (!mag(tabs.tabText(i).toStdString())) tabs.removeTab(i);
  }
}

}  // namespace zv::detail
