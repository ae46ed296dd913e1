#include "uBestandDialoog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QRegularExpression>
#include <QUrl>

namespace {

zv::seam::TBestandDialoog& Dialoog() {
  static zv::seam::TBestandDialoog dialoog;
  return dialoog;
}

zv::seam::TBestandOpener& Opener() {
  static zv::seam::TBestandOpener opener;
  return opener;
}

// An entry's patterns as the Qt dialog matches them: there "*.*" needs a dot in the name,
// where the entry means every file.
QString Patronen(const TBestandVraag& vraag, qsizetype entry) {
  static const QRegularExpression haakjes(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QString gegeven =
      entry < vraag.patronen.size() ? vraag.patronen[entry] : haakjes.match(vraag.filters[entry]).captured(1);
  QStringList patronen;
  for (const QString& patroon : gegeven.split(' ', Qt::SkipEmptyParts))
    patronen << (patroon == QStringLiteral("*.*") ? QStringLiteral("*") : patroon);
  return patronen.isEmpty() ? QStringLiteral("*") : patronen.join(' ');
}

// Each entry as the Qt dialog takes it: its text with the patterns behind it, which the
// dialog keeps out of sight.
QStringList DialoogFilters(const TBestandVraag& vraag) {
  QStringList filters;
  for (qsizetype i = 0; i < vraag.filters.size(); ++i)
    filters << vraag.filters[i] + QStringLiteral(" (") + Patronen(vraag, i) + QStringLiteral(")");
  return filters;
}

// The chosen entry, counted from 1. Qt names it by its whole filter or, in some versions, by
// its text as shown.
int GekozenEntry(const QFileDialog& dialoog, const TBestandVraag& vraag) {
  const QString gekozen = dialoog.selectedNameFilter();
  qsizetype entry = dialoog.nameFilters().indexOf(gekozen);
  if (entry < 0) entry = vraag.filters.indexOf(gekozen);
  return std::max<int>(1, static_cast<int>(entry) + 1);
}

TBestandKeuze Vraag(QWidget* ouder, const TBestandVraag& vraag, bool opslaan) {
  if (Dialoog()) return Dialoog()(vraag, opslaan);
  const std::unique_ptr<QFileDialog> dialoog = zv::detail::MaakBestandDialoog(ouder, vraag, opslaan);
  TBestandKeuze keuze;
  if (dialoog->exec() != QDialog::Accepted || dialoog->selectedFiles().isEmpty()) return keuze;
  keuze.gekozen = true;
  keuze.pad = dialoog->selectedFiles().first();
  keuze.filterIndex = GekozenEntry(*dialoog, vraag);
  return keuze;
}

}  // namespace

TBestandKeuze KiesBestandOpslaan(QWidget* ouder, const TBestandVraag& vraag) { return Vraag(ouder, vraag, true); }
TBestandKeuze KiesBestandOpenen(QWidget* ouder, const TBestandVraag& vraag) { return Vraag(ouder, vraag, false); }

namespace zv::detail {

std::unique_ptr<QFileDialog> MaakBestandDialoog(QWidget* ouder, const TBestandVraag& vraag, bool opslaan) {
  auto dialoog = std::make_unique<QFileDialog>(ouder, vraag.titel, vraag.map);
  // A desktop's own dialog may show less of an entry's text than is given.
  dialoog->setOption(QFileDialog::DontUseNativeDialog);
  dialoog->setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialoog->setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!vraag.overschrijfVraag) dialoog->setOption(QFileDialog::DontConfirmOverwrite);
  dialoog->setOption(QFileDialog::HideNameFilterDetails);
  if (!vraag.filters.isEmpty()) dialoog->setNameFilters(DialoogFilters(vraag));
  if (!vraag.standaardExtensie.isEmpty()) dialoog->setDefaultSuffix(vraag.standaardExtensie);
  if (!vraag.naam.isEmpty()) dialoog->selectFile(vraag.naam);
  return dialoog;
}

}  // namespace zv::detail

bool OpenBestand(const QString& pad) {
  if (Opener()) return Opener()(pad);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(pad));
}

namespace zv::seam {
void ZetBestandDialoog(TBestandDialoog dialoog) { Dialoog() = std::move(dialoog); }
void ZetBestandOpener(TBestandOpener opener) { Opener() = std::move(opener); }
}  // namespace zv::seam
