#include "uAnker.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

struct TAnkerRegel {
  QPointer<QWidget> control;
  TAnkers ankers;
  QRect plek;      // the control's geometry when its distances were recorded
  QSize basis;     // the parent's size that plek belongs to
  QRect gezet;     // the geometry we gave it last
  QSize gezetBij;  // the parent's size at that moment
};

// Lives as a child of the parent, so it goes when the parent goes.
class TAnkerBewaker : public QObject {
 public:
  static constexpr char Naam[] = "zvAnkerBewaker";

  explicit TAnkerBewaker(QWidget* ouder) : QObject(ouder), ouder_(ouder) {
    setObjectName(Naam);
    ouder->installEventFilter(this);
  }

  void Zet(QWidget* control, TAnkers ankers, QSize basis) {
    std::erase_if(regels_, [control](const TAnkerRegel& r) { return r.control == control || !r.control; });
    regels_.push_back({control, ankers, control->geometry(), basis, control->geometry(), basis});
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == ouder_ && event->type() == QEvent::Resize) PasToe(ouder_->size());
    return false;
  }

 private:
  void PasToe(QSize nieuw) {
    std::erase_if(regels_, [](const TAnkerRegel& r) { return !r.control; });
    for (TAnkerRegel& r : regels_) {
      // Moved in code since we last placed it: its distances count from where it is now.
      if (r.control->geometry() != r.gezet) {
        r.plek = r.control->geometry();
        r.basis = r.gezetBij;
      }
      const auto [x, w] = As(r.plek.x(), r.plek.width(), r.basis.width(), nieuw.width(),
                             r.ankers.testFlag(TAnker::Links), r.ankers.testFlag(TAnker::Rechts));
      const auto [y, h] = As(r.plek.y(), r.plek.height(), r.basis.height(), nieuw.height(),
                             r.ankers.testFlag(TAnker::Boven), r.ankers.testFlag(TAnker::Onder));
      r.gezet = QRect(x, y, w, h);
      r.gezetBij = nieuw;
      r.control->setGeometry(r.gezet);
    }
  }

  // Position and length along one axis after the parent went from oud to nieuw.
  static std::pair<int, int> As(int pos, int len, int oud, int nieuw, bool begin, bool eind) {
    const int verschil = nieuw - oud;
    if (begin && eind) return {pos, std::max(0, len + verschil)};
    if (eind) return {pos + verschil, len};
    if (begin) return {pos, len};
    return {pos + verschil / 2, len};
  }

  QWidget* ouder_;
  std::vector<TAnkerRegel> regels_;
};

}  // namespace

void Veranker(QWidget* control, TAnkers ankers, QSize ouderMaat) {
  QWidget* ouder = control->parentWidget();
  if (!ouder) return;
  auto* bewaker = dynamic_cast<TAnkerBewaker*>(
      ouder->findChild<QObject*>(TAnkerBewaker::Naam, Qt::FindDirectChildrenOnly));
  if (!bewaker) bewaker = new TAnkerBewaker(ouder);
  bewaker->Zet(control, ankers, ouderMaat.isValid() ? ouderMaat : ouder->size());
}
