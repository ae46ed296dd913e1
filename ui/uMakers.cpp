#include "uMakers.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>

#include "uApplicatie.h"
#include "uThema.h"

namespace {

constexpr int KnopHoogte = 25;
constexpr int IdBreedte = 45;
constexpr int KolomBreedte = 150;

// Without focus the selection keeps the colours it has with focus.
void HoudSelectieZichtbaar(QWidget* lijst) {
  QPalette palet = lijst->palette();
  for (const auto rol : {QPalette::Highlight, QPalette::HighlightedText})
    palet.setColor(QPalette::Inactive, rol, palet.color(QPalette::Active, rol));
  lijst->setPalette(palet);
}

void MaakKolommen(QTreeWidget* lijst, const QStringList& kolommen) {
  lijst->setColumnCount(static_cast<int>(kolommen.size()));
  if (kolommen.isEmpty()) return;
  lijst->setHeaderLabels(kolommen);
  for (int i = 0; i < kolommen.size(); ++i)
    lijst->header()->resizeSection(i, kolommen[i] == QLatin1String("id") ? IdBreedte : KolomBreedte);
}

}  // namespace

QPushButton* MaakKnop(QWidget* ouder, const QString& tekst, int x, int y, int breedte, const TKlik& klik) {
  auto* knop = new QPushButton(tekst, ouder);
  knop->setGeometry(x, y, breedte, KnopHoogte);
  if (klik) QObject::connect(knop, &QPushButton::clicked, knop, [klik] { MetFoutafhandeling(klik); });
  return knop;
}

QTreeWidget* MaakLijst(QWidget* ouder, const QStringList& kolommen, int x, int y, int breedte, int hoogte,
                       const TKlik& klik) {
  auto* lijst = new QTreeWidget(ouder);
  lijst->setGeometry(x, y, breedte, hoogte);
  lijst->setRootIsDecorated(false);
  lijst->setItemsExpandable(false);
  lijst->setUniformRowHeights(true);
  lijst->header()->setStretchLastSection(false);
  lijst->header()->setSectionsMovable(false);
  lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lijst->setSelectionMode(QAbstractItemView::SingleSelection);
  lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
  HoudSelectieZichtbaar(lijst);
  if (klik) QObject::connect(lijst, &QTreeWidget::itemClicked, lijst, [klik] { MetFoutafhandeling(klik); });
  ZetZebra(lijst);
  MaakKolommen(lijst, kolommen);
  return lijst;
}

int MinBreedte(const QWidget* control, int n) { return std::max(control->contentsRect().width(), n); }
int MinHoogte(const QWidget* control, int n) { return std::max(control->contentsRect().height(), n); }

void CentreerOpScherm(QWidget* venster) {
  const QScreen* scherm = venster->screen() ? venster->screen() : QGuiApplication::primaryScreen();
  if (!scherm) return;
  QRect plek = venster->frameGeometry();
  plek.moveCenter(scherm->availableGeometry().center());
  venster->move(plek.topLeft());
}
