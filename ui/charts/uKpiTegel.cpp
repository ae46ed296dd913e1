/*
 * Builds the on-screen KPI tile from Qt widgets: a white frame carrying a 4-pixel accent strip and
 * three labels. It also draws the same layout by hand for exports. One TKlikFilter, a child of the
 * panel, is installed on the panel, the strip and the labels; a left release inside any of them
 * calls Klik, which hands the panel to OnKlik. The widgets belong to ouder and may outlive the
 * tile, so the tile's destructor clears the filter's pointer back to it.
 */
#include "uKpiTegel.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <optional>

#include "uApplicatie.h"
#include "uCanvas.h"
#include "uGrafiek.h"

using namespace zv::detail;

// Passes a left click on any of the tile's controls to the tile, for as long as it exists.
class TKpiTegel::TKlikFilter : public QObject {
 public:
  TKlikFilter(QObject* ouder, TKpiTegel* tegel) : QObject(ouder), FTegel(tegel) {}
  TKpiTegel* FTegel;

  // The release is taken here, so that it does not reach the card again through its label.
  bool eventFilter(QObject* doel, QEvent* event) override {
    // Once the tile is gone, and for every event other than a button release, the event continues
    // as usual.
    if (event->type() != QEvent::MouseButtonRelease || !FTegel) return false;
    auto* muis = static_cast<QMouseEvent*>(event);
    auto* control = static_cast<QWidget*>(doel);
    if (muis->button() != Qt::LeftButton || !control->rect().contains(muis->position().toPoint())) return false;
    MetFoutafhandeling([this] { FTegel->Klik(); });
    return true;
  }
};

namespace {

QFrame* MaakVlak(QWidget* ouder, const QRect& plek, TKleur kleur) {
  auto* vlak = new QFrame(ouder);
  vlak->setFrameShape(QFrame::NoFrame);
  // Without auto-fill, the palette's Window colour would not be painted behind the frame.
  vlak->setAutoFillBackground(true);
  QPalette palet = vlak->palette();
  palet.setColor(QPalette::Window, Kleur(kleur));
  vlak->setPalette(palet);
  vlak->setGeometry(plek);
  return vlak;
}

// A label in the toolkit's default font at the given size; kleur empty keeps the default colour.
QLabel* MaakLabel(QWidget* ouder, const QRect& plek, const QString& tekst, int punten, bool vet,
                  std::optional<TKleur> kleur) {
  auto* label = new QLabel(ouder);
  // Plain text, so characters in titles and values are never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(tekst);
  label->setGeometry(plek);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = label->font();
  font.setPointSize(punten);
  font.setBold(vet);
  label->setFont(font);
  if (kleur) {
    QPalette palet = label->palette();
    palet.setColor(QPalette::WindowText, Kleur(*kleur));
    label->setPalette(palet);
  }
  return label;
}

// ASCII letters to capitals; other bytes, those of multi-byte characters included, unchanged.
std::string Hoofdletters(std::string tekst) {
  // Example: "omzet é" becomes "OMZET é", since the bytes of é lie outside 'a' to 'z'.
  for (char& teken : tekst)
    if (teken >= 'a' && teken <= 'z') teken = static_cast<char>(teken - 'a' + 'A');
  return tekst;
}

}  // namespace

TKpiTegel::TKpiTegel(QWidget* ouder, int x, int y, int w, const std::string& titel, TKleur accent) {
  FPaneel = MaakVlak(ouder, QRect(x, y, w, 64), GrafiekWit);
  QFrame* strip = MaakVlak(FPaneel, QRect(0, 0, 4, 64), accent);
  strip->setCursor(Qt::ArrowCursor);  // not the card's hand, which a child would otherwise show
  // The labels start at x 14 and are w - 20 wide, leaving 6 pixels at the right. Their three rows
  // end at 23, 48 and 61 of the 64-pixel card.
  FTitelLabel = MaakLabel(FPaneel, QRect(14, 8, w - 20, 15), Q(titel), 8, false, GrafiekGrijs);
  FWaardeLabel = MaakLabel(FPaneel, QRect(14, 24, w - 20, 24), QStringLiteral("-"), 15, true, std::nullopt);
  FSubLabel = MaakLabel(FPaneel, QRect(14, 48, w - 20, 13), QString(), 7, false, GrafiekGrijs);
  // As a child of the panel, the filter is deleted with it, and FFilter then becomes null.
  FFilter = new TKlikFilter(FPaneel, this);
  for (QWidget* control : {static_cast<QWidget*>(FPaneel.data()), static_cast<QWidget*>(strip),
                           static_cast<QWidget*>(FTitelLabel.data()), static_cast<QWidget*>(FWaardeLabel.data()),
                           static_cast<QWidget*>(FSubLabel.data())})
    control->installEventFilter(FFilter);
}

TKpiTegel::~TKpiTegel() {
  // The panel and its filter stay alive on ouder; with FTegel null, the filter lets clicks through
  // untouched.
  if (FFilter) FFilter->FTegel = nullptr;
}

void TKpiTegel::Zet(const std::string& waarde, const std::string& sub) {
  if (FWaardeLabel) FWaardeLabel->setText(Q(waarde));
  if (FSubLabel) FSubLabel->setText(Q(sub));
  // The hand cursor follows OnKlik as it is at this call, and the strip keeps its arrow.
  if (!OnKlik || !FPaneel) return;
  for (QWidget* control : {static_cast<QWidget*>(FPaneel.data()), static_cast<QWidget*>(FTitelLabel.data()),
                           static_cast<QWidget*>(FWaardeLabel.data()), static_cast<QWidget*>(FSubLabel.data())})
    control->setCursor(Qt::PointingHandCursor);
}

void TKpiTegel::Klik() {
  // The sender is null once the panel is gone.
  if (OnKlik) OnKlik(FPaneel);
}

void TekenKpiTegel(QPainter& canvas, int x, int y, int w, int h, TKleur accent, const std::string& waarde,
                   const std::string& titel, const std::string& sub, int schaal) {
  const int s = std::max(schaal, 1);
  TCanvas c(canvas);
  c.Pen(GrafiekKader);
  c.Kwast(GrafiekWit);
  c.Rechthoek(x, y, x + w, y + h);
  c.GeenPen();
  c.Kwast(accent);
  // The strip's width scales with s here, unlike the fixed 4 pixels on screen.
  c.Rechthoek(x, y, x + 4 * s + 1, y + h);
  c.GeenKwast();

  // Example: w 200 at s 2 leaves 160 pixels for the title and the sub-line.
  const int breedte = w - 20 * s;
  c.Letter(7 * s, false, GrafiekGrijs);
  c.Tekst(x + 12 * s, y + 8 * s, Verkort(c, Q(Hoofdletters(titel)), breedte));
  c.Letter(15 * s, true, GrafiekZwart);
  c.Tekst(x + 12 * s, y + 22 * s, Q(waarde));
  if (sub.empty()) return;
  c.Letter(7 * s, false, GrafiekGrijs);
  // The sub-line is placed from the bottom: for h 64 at s 1 it starts 44 below y.
  c.Tekst(x + 12 * s, y + h - 20 * s, Verkort(c, Q(sub), breedte));
}
