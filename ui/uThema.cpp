#include "uThema.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QTreeView>

#include "uMerk.h"

const std::array<TThema, 5> Themas = {{
    {"", "Standaard (licht groen)", 0xE3F1E7, 0xFFFFFF, 0x252525, 0x304530},
    {"contrast-licht", "Contrast licht", 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000},
    {"blauw", "Blauw", 0xF7ECDE, 0xFFFFFF, 0x252525, 0x5A3C28},
    {"donker", "Donker", 0x2D2925, 0x22201C, 0xEBE8E6, 0xD2CDC8},
    {"contrast-donker", "Contrast donker", 0x000000, 0x000000, 0xFFFFFF, 0x00FFFF},
}};

namespace {

constexpr TKleur Rood = 0x0000FF;

int g_thema = 0;
bool g_compact = false;
// Made by the first ZetZebra, owned by the application object.
QPointer<TZebraTekenaar> g_zebra;

// How much of the field's text colour a frame takes on over the background around it: enough
// for a contrast of 3:1 against every theme's backgrounds, marked tab sheets included.
constexpr int KaderMenging = 60;

// The application's style, except that a field's frame is drawn over in a colour that stands
// out from the background around the field. The style's own frame is a shade of that
// background: faint on the light themes and gone on a black one.
class TVeldKaderStijl : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* optie, QPainter* p,
                     const QWidget* w) const override {
    QProxyStyle::drawPrimitive(element, optie, p, w);
    if (element == PE_FrameLineEdit || element == PE_Frame) TekenKader(*optie, p);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* optie, QPainter* p,
                          const QWidget* w) const override {
    QProxyStyle::drawComplexControl(control, optie, p, w);
    if (HeeftKader(control, optie)) TekenKader(*optie, p);
  }

 private:
  static bool HeeftKader(ComplexControl control, const QStyleOptionComplex* optie) {
    if (const auto* keuze = qstyleoption_cast<const QStyleOptionComboBox*>(optie); keuze && control == CC_ComboBox)
      return keuze->frame;
    if (const auto* draai = qstyleoption_cast<const QStyleOptionSpinBox*>(optie); draai && control == CC_SpinBox)
      return draai->frame;
    return false;
  }

  // The field's palette holds the background it stands on (inherited) and its own text colour.
  static void TekenKader(const QStyleOption& optie, QPainter* p) {
    const TKleur omgeving = KleurWaarde(optie.palette.color(QPalette::Window));
    const TKleur tekst = KleurWaarde(optie.palette.color(QPalette::Text));
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(Kleur(MengKleur(omgeving, tekst, KaderMenging)));
    p->setBrush(Qt::NoBrush);
    p->drawRect(optie.rect.adjusted(0, 0, -1, -1));
    p->restore();
  }
};

// Made by the first ZetVeldKader, owned by the application object.
QPointer<TVeldKaderStijl> g_kaderStijl;

// Sets a background role in every colour group.
void ZetAchtergrond(QWidget* w, QPalette::ColorRole rol, TKleur kleur) {
  QPalette palet = w->palette();
  palet.setColor(rol, Kleur(kleur));
  w->setPalette(palet);
}

// Sets a text role for the active and inactive window; disabled text stays the style's.
void ZetTekstKleur(QWidget* w, QPalette::ColorRole rol, TKleur kleur) {
  QPalette palet = w->palette();
  palet.setColor(QPalette::Active, rol, Kleur(kleur));
  palet.setColor(QPalette::Inactive, rol, Kleur(kleur));
  w->setPalette(palet);
}

TKleur TekstKleur(const QWidget* w, QPalette::ColorRole rol) {
  return KleurWaarde(w->palette().color(QPalette::Active, rol));
}

bool IsTabblad(const QWidget* w) {
  const QWidget* stapel = w->parentWidget();
  return stapel && qobject_cast<const QStackedWidget*>(stapel) && qobject_cast<const QTabWidget*>(stapel->parentWidget());
}

// A panel is a plain frame or a container derived from one; Qt's own frame-based
// controls (labels, scroll areas, splitters, stacks) are not panels.
bool IsPaneel(const QWidget* w) {
  return qobject_cast<const QFrame*>(w) && !qobject_cast<const QLabel*>(w) &&
         !qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QLCDNumber*>(w) &&
         !qobject_cast<const QSplitter*>(w) && !qobject_cast<const QStackedWidget*>(w) &&
         !qobject_cast<const QToolBox*>(w);
}

bool IsInvoer(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QListView*>(w);
}

void KleurVeld(QWidget* w, const TThema& thema) {
  ZetAchtergrond(w, QPalette::Base, thema.Veld);
  ZetTekstKleur(w, QPalette::Text, thema.VeldTekst);
  ZetVeldKader(w);
}

// A drop-down list is drawn in the button roles and its list pops up in a window of its own,
// which takes no colours from its parent: both get the field colours here.
void KleurKeuzelijst(QComboBox* keuze, const TThema& thema) {
  KleurVeld(keuze, thema);
  ZetAchtergrond(keuze, QPalette::Button, thema.Veld);
  ZetTekstKleur(keuze, QPalette::ButtonText, thema.VeldTekst);
  KleurVeld(keuze->view(), thema);
}

// The menu bar is drawn on the window's background, which the theme sets; its captions take
// the label colour so that they stay readable on a dark background.
void KleurMenubalk(QMenuBar* balk, const TThema& thema) {
  ZetAchtergrond(balk, QPalette::Window, thema.Achtergrond);
  ZetTekstKleur(balk, QPalette::ButtonText, thema.LabelTekst);
  ZetTekstKleur(balk, QPalette::WindowText, thema.LabelTekst);
}

void KleurVlak(QWidget* w, TKleur kleur) {
  w->setAutoFillBackground(true);
  ZetAchtergrond(w, QPalette::Window, kleur);
}

// The colours of one control by its kind; children are not visited here.
void KleurControl(QWidget* w, const TThema& thema, bool compact) {
  if (qobject_cast<QTreeView*>(w)) {
    KleurVeld(w, thema);
    QFont font = w->font();
    font.setPointSize(compact ? 8 : 9);
    w->setFont(font);
  } else if (auto* keuze = qobject_cast<QComboBox*>(w)) {
    KleurKeuzelijst(keuze, thema);
  } else if (IsInvoer(w)) {
    KleurVeld(w, thema);
  } else if (auto* balk = qobject_cast<QMenuBar*>(w)) {
    KleurMenubalk(balk, thema);
  } else if (qobject_cast<QLabel*>(w)) {
    if (TekstKleur(w, QPalette::WindowText) != Rood) ZetTekstKleur(w, QPalette::WindowText, thema.LabelTekst);
  } else if (qobject_cast<QCheckBox*>(w)) {
    ZetTekstKleur(w, QPalette::WindowText, thema.LabelTekst);
  } else if (IsTabblad(w)) {
    const bool gemarkeerd = w->property(TagEigenschap).toInt() == 1;
    KleurVlak(w, gemarkeerd ? TabbladKleur(thema.Achtergrond) : thema.Achtergrond);
  } else if (w->isWindow() || IsPaneel(w)) {
    KleurVlak(w, thema.Achtergrond);
  }
}

}  // namespace

int ThemaIndex(const std::string& sleutel) {
  for (std::size_t i = 0; i < Themas.size(); ++i)
    if (Themas[i].Sleutel == sleutel) return static_cast<int>(i);
  return 0;
}

void PasThemaToe(QWidget* venster, int index, bool compact) {
  if (index < 0 || index >= static_cast<int>(Themas.size())) index = 0;
  g_thema = index;
  g_compact = compact;
  PasKleurenToe(venster, Themas[index], compact);
  venster->update();
}

int HuidigThema() { return g_thema; }
bool IsCompact() { return g_compact; }

void PasKleurenToe(QWidget* control, const TThema& thema, bool compact) {
  if (IsPaneel(control) && KleurWaarde(control->palette().color(QPalette::Window)) == MerkKleur) return;
  KleurControl(control, thema, compact);
  for (QObject* kind : control->children())
    if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow()) PasKleurenToe(w, thema, compact);
}

TKleur TabbladKleur(TKleur kleur) {
  const int r = RoodDeel(kleur), g = GroenDeel(kleur), b = BlauwDeel(kleur);
  const int gemiddeld = (r + g + b) / 3;
  const auto gedempt = [gemiddeld](int x) { return (85 * x + 15 * gemiddeld) / 100 * 93 / 100; };
  return KleurUitDelen(gedempt(r), gedempt(g), gedempt(b));
}

TKleur MengKleur(TKleur a, TKleur b, int p) {
  const auto meng = [p](int x, int y) { return (x * (100 - p) + y * p) / 100; };
  return KleurUitDelen(meng(RoodDeel(a), RoodDeel(b)), meng(GroenDeel(a), GroenDeel(b)), meng(BlauwDeel(a), BlauwDeel(b)));
}

void ZetVeldKader(QWidget* veld) {
  if (!g_kaderStijl) {
    g_kaderStijl = new TVeldKaderStijl(QApplication::style()->name());
    g_kaderStijl->setParent(QCoreApplication::instance());
  }
  if (veld->style() != g_kaderStijl) veld->setStyle(g_kaderStijl);
}

void ZetZebra(QAbstractItemView* lijst) {
  if (!g_zebra) g_zebra = new TZebraTekenaar(QCoreApplication::instance());
  lijst->setItemDelegate(g_zebra);
}

void TZebraTekenaar::TekenRegel(QStyleOptionViewItem& optie, int rij) const {
  if (optie.state & QStyle::State_Selected) return;
  const TThema& thema = Themas[g_thema];
  optie.backgroundBrush = Kleur(rij % 2 == 1 ? MengKleur(thema.Veld, thema.Achtergrond, 45) : thema.Veld);
  optie.palette.setColor(QPalette::Text, Kleur(thema.VeldTekst));
}

void TZebraTekenaar::initStyleOption(QStyleOptionViewItem* optie, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(optie, index);
  TekenRegel(*optie, index.row());
}
