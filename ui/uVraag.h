// The one confirmation question of the client.
#pragma once

#include <QString>
#include <memory>

class QDialog;

// True exactly when the user chose the yes button; Escape, the no button and the close box
// give false. The window follows the current theme.
bool VraagJaNee(const QString& titel, const QString& vraag);

namespace zv::detail {
// The themed question window, built but not shown (VraagJaNee shows it modally).
std::unique_ptr<QDialog> MaakVraagVenster(const QString& titel, const QString& vraag);
}  // namespace zv::detail
