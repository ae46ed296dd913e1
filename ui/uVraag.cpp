/*
 * Builds the client's yes/no confirmation window in code and runs it. MaakVraagVenster makes a
 * themed dialog with a header bar carrying the title, the question as wrapped plain text, and two
 * buttons placed below the text. The window's height follows the wrapped question. VraagJaNee
 * shows that dialog modally and turns accept or reject into true or false.
 */
#include "uVraag.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "uMakers.h"
#include "uMerk.h"
#include "uTeksten.h"
#include "uThema.h"

namespace {

constexpr int Breedte = 440;

// The leading "&" makes the first letter of the caption the button's keyboard accelerator, so "Ja"
// answers to Alt+J.
QString KnopTekst(const char* sleutel, const char* standaard) {
  return QStringLiteral("&") + QString::fromStdString(Tekst(sleutel, standaard));
}

QPushButton* MaakAntwoordKnop(QDialog* venster, const QString& tekst, int x, int y) {
  auto* knop = new QPushButton(tekst, venster);
  knop->setGeometry(x, y, 90, 28);
  return knop;
}

}  // namespace

namespace zv::detail {

std::unique_ptr<QDialog> MaakVraagVenster(const QString& titel, const QString& vraag) {
  auto venster = std::make_unique<QDialog>();
  venster->setWindowTitle(QStringLiteral("Zalvento"));
  venster->resize(Breedte, 120);

  TMerkBalk balk;
  MaakKopBalk(balk, venster.get(), Breedte);
  balk.TitelLabel->setText(titel);

  auto* vraagLabel = new QLabel(venster.get());
  // The question quotes user names and service texts: shown as written, never as markup.
  vraagLabel->setTextFormat(Qt::PlainText);
  vraagLabel->setText(vraag);
  vraagLabel->setWordWrap(true);
  vraagLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label is as tall as its text needs at 392 pixels wide, so a long question pushes the
  // buttons down instead of being clipped.
  vraagLabel->setGeometry(24, 64, 392, vraagLabel->heightForWidth(392));
  // The buttons sit 16 pixels below the text, and the fixed height adds 40 for the 28-pixel button
  // row. Example: text ending at 64 + 40 = 104 puts the buttons at y = 120 and makes the window
  // 160 high.
  const int y = vraagLabel->y() + vraagLabel->height() + 16;

  QPushButton* ja = MaakAntwoordKnop(venster.get(), KnopTekst("knop_ja", "Ja"), 236, y);
  // As the default button, yes answers Enter. Escape reaches QDialog's own reject.
  ja->setDefault(true);
  QObject::connect(ja, &QPushButton::clicked, venster.get(), &QDialog::accept);
  QPushButton* nee = MaakAntwoordKnop(venster.get(), KnopTekst("knop_nee", "Nee"), 332, y);
  QObject::connect(nee, &QPushButton::clicked, venster.get(), &QDialog::reject);

  venster->setFixedSize(Breedte, y + 40);
  CentreerOpScherm(venster.get());
  PasThemaToe(venster.get(), HuidigThema(), IsCompact());
  return venster;
}

}  // namespace zv::detail

bool VraagJaNee(const QString& titel, const QString& vraag) {
  // The temporary unique_ptr lives until the end of this full expression, so the dialog is
  // destroyed as soon as exec returns.
  return zv::detail::MaakVraagVenster(titel, vraag)->exec() == QDialog::Accepted;
}
