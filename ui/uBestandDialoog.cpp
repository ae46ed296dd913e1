#include "uBestandDialoog.h"

#include <QDesktopServices>
#include <QFileDialog>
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

TBestandKeuze Vraag(QWidget* ouder, const TBestandVraag& vraag, bool opslaan) {
  if (Dialoog()) return Dialoog()(vraag, opslaan);
  QFileDialog dialoog(ouder, vraag.titel, vraag.map);
  dialoog.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialoog.setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!vraag.overschrijfVraag) dialoog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!vraag.filters.isEmpty()) dialoog.setNameFilters(vraag.filters);
  if (!vraag.standaardExtensie.isEmpty()) dialoog.setDefaultSuffix(vraag.standaardExtensie);
  if (!vraag.naam.isEmpty()) dialoog.selectFile(vraag.naam);
  TBestandKeuze keuze;
  if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) return keuze;
  keuze.gekozen = true;
  keuze.pad = dialoog.selectedFiles().first();
  keuze.filterIndex = std::max<int>(1, static_cast<int>(vraag.filters.indexOf(dialoog.selectedNameFilter())) + 1);
  return keuze;
}

}  // namespace

TBestandKeuze KiesBestandOpslaan(QWidget* ouder, const TBestandVraag& vraag) { return Vraag(ouder, vraag, true); }
TBestandKeuze KiesBestandOpenen(QWidget* ouder, const TBestandVraag& vraag) { return Vraag(ouder, vraag, false); }

bool OpenBestand(const QString& pad) {
  if (Opener()) return Opener()(pad);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(pad));
}

namespace zv::seam {
void ZetBestandDialoog(TBestandDialoog dialoog) { Dialoog() = std::move(dialoog); }
void ZetBestandOpener(TBestandOpener opener) { Opener() = std::move(opener); }
}  // namespace zv::seam
