#include "uBeheer.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "uApi.h"
#include "uZvApiSdk.h"

namespace {

// Makes child fill parent, also after later resizes of parent.
void VulOuder(QWidget& parent, QWidget& child) {
  if (!parent.layout()) {
    auto* indeling = new QVBoxLayout(&parent);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
  }
  parent.layout()->addWidget(&child);
}

}  // namespace

TBeheerPaneel::TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus)
    : QFrame(AOwner),
      FApi(AApi),
      FSdk(std::make_unique<TZvApiSdk>(&AApi)),
      FOnStatus(std::move(AOnStatus)),
      FTabbladen(new QTabWidget(this)) {
  setFrameShape(QFrame::NoFrame);
  if (AOwner) VulOuder(*AOwner, *this);
  VulOuder(*this, *FTabbladen);
  for (const char* caption : {"Organisatie", "Gebruikers", "Werkplekken", "Instellingen"}) {
    FTabbladen->addTab(new QWidget(FTabbladen), QString::fromUtf8(caption));
  }
  FTabbladen->setCurrentIndex(0);
}

TBeheerPaneel::~TBeheerPaneel() = default;

void TBeheerPaneel::LaadAlles() {}

void TBeheerPaneel::Meld(const std::string& tekst) {
  FStatus = tekst;
  if (FOnStatus) FOnStatus(*this);
}
