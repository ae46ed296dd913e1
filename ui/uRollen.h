// Which tabs a session may see, and the fixed order of the tabs on the page control.
#pragma once

#include <array>
#include <functional>
#include <string>

class QTabWidget;

// The seventeen tab captions in the order in which the tabs stand.
inline constexpr std::array<const char*, 17> TabVolgorde = {
    "Debiteuren", "Facturen",     "Werkvoorraad", "Dossiers",    "Klantreacties", "Openstaand",
    "AI-assistent", "Import",     "Bank",         "Klantenbestand", "Rapportage", "Dashboard",
    "Organisatie", "Gebruikers",  "Werkplekken",  "Teksten",     "Instellingen"};

namespace zv::detail {

// The role rule for one tab, from the platform role and the role within the customer company.
// Exact, case-sensitive comparisons; unknown roles get only the tabs that are always allowed.
bool MagTabVoorRol(const std::string& rol, const std::string& klantRol, const std::string& tab);

// Puts the pages of tabs in the order of TabVolgorde (pages with other captions behind them,
// in their former order) and marks the first seven pages with tag 1; then takes every page
// whose caption mag does not allow off the page control's tabs. Such a page is no longer
// reachable but stays a child of the page control, which frees it.
void OrdenTabbladen(QTabWidget& tabs, const std::function<bool(const std::string&)>& mag);

}  // namespace zv::detail
