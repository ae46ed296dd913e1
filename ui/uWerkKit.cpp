/*
 * Builds the shared pieces of the work views. It sizes new tab sheets before they are shown, lets
 * one child fill its parent, and provides the makers that place standard controls at a fixed
 * geometry. Those makers wrap user handlers in MetFoutafhandeling. TTekstLabel keeps its shown
 * text (FGetoond) in step with its own size and with its parent's size. It does so through its
 * resize and move events and an event filter on the parent, and paintEvent draws what Kort
 * decided. The body helpers throw rather than let a non-integer id into a JSON body.
 */
#include "uWerkKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "uApplicatie.h"
#include "uKleur.h"
#include "uMakers.h"
#include "uVersie.h"

// --- sheets and placing ------------------------------------------------------------------

QRect TPaginaControl::PaginaVlak() const {
  // The style computes the page rectangle from the widget's current options, which gives a usable
  // size before Qt has laid out its pages.
  QStyleOptionTabWidgetFrame optie;
  initStyleOption(&optie);
  return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &optie, this);
}

QWidget* NieuwTabblad(QTabWidget* pagina, const QString& caption) {
  auto* blad = new QWidget(pagina);
  pagina->addTab(blad, caption);
  // Before a TPaginaControl is shown, its page stack has no real size yet, so the sheet takes the
  // style's page area. Otherwise, and always for a plain QTabWidget, the sheet takes the size of
  // the stack that addTab placed it in.
  if (const auto* control = dynamic_cast<const TPaginaControl*>(pagina); control && !pagina->isVisible())
    blad->resize(control->PaginaVlak().size());
  else if (const QWidget* stapel = blad->parentWidget())
    blad->resize(stapel->size());
  return blad;
}

void VulOuder(QWidget& parent, QWidget& child) {
  // Only the first call creates the zero-margin layout. Later children are added beneath earlier
  // ones in the same vertical layout.
  if (!parent.layout()) {
    auto* indeling = new QVBoxLayout(&parent);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
  }
  parent.layout()->addWidget(&child);
}

TIndeling::TIndeling(QWidget* blad, int ontwerpBreedte, int ontwerpHoogte)
    : blad(blad), W(MinBreedte(blad, ontwerpBreedte)), H(MinHoogte(blad, ontwerpHoogte)) {}

// --- controls ----------------------------------------------------------------------------

namespace {
// The margin the sheets keep at their right edge.
constexpr int BladRand = 8;
}  // namespace

TTekstLabel::TTekstLabel(QWidget* ouder, bool vast) : QLabel(ouder), FVast(vast) {
  setTextFormat(Qt::PlainText);
  // Watching the parent lets a parent resize shorten the text again, because the visible area ends
  // at the parent's right margin.
  if (ouder) ouder->installEventFilter(this);
}

void TTekstLabel::ZetTekst(const QString& tekst) {
  setText(tekst);
  // Growing comes first so that shortening judges the fit against the new width.
  Groei();
  Kort();
}

bool TTekstLabel::eventFilter(QObject* object, QEvent* event) {
  if (object == parentWidget() && event->type() == QEvent::Resize) Kort();
  return QLabel::eventFilter(object, event);
}

void TTekstLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Kort();
}

void TTekstLabel::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  Kort();
}

void TTekstLabel::Groei() {
  if (FVast) return;
  // The first growth records the placed width as the floor. Example: placed at 100, a text needing
  // 140 makes the label 140 wide, and a later text needing 60 brings it back to 100, never below.
  if (FBreedte == 0) FBreedte = width();
  const int nodig = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 2 * frameWidth();
  resize(std::max(FBreedte, nodig), height());
}

QRect TTekstLabel::TekstVlak() const {
  QRect vlak = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // The right edge is cut at the parent's margin, expressed in label coordinates. Example: parent
  // 500 wide, label at x = 400 gives a right edge of at most 500 - 8 - 400 - 1 = 91.
  if (const QWidget* ouder = parentWidget()) vlak.setRight(std::min(vlak.right(), ouder->width() - BladRand - x() - 1));
  return vlak;
}

void TTekstLabel::Kort() {
  // Fitting is judged with the same whole-pixel width the label grows to.
  const int ruimte = TekstVlak().width();
  const bool past = fontMetrics().horizontalAdvance(text()) <= ruimte;
  // If the label starts past the margin, the room is negative. It is clamped to 0, which leaves at
  // most the ellipsis to show.
  FGetoond = past ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, std::max(ruimte, 0));
  // The tooltip carries the whole text only while it is cut, and it is cleared once the text fits
  // again.
  setToolTip(past ? QString() : text());
  update();
}

// A text that fits is QLabel's own; a shortened one is drawn as QLabel draws plain text.
void TTekstLabel::paintEvent(QPaintEvent* event) {
  // While nothing is shortened, FGetoond equals text(), and QLabel keeps its own painting,
  // including alignment and any indent.
  if (FGetoond == text()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, TekstVlak(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), FGetoond, foregroundRole());
}

TTekstLabel* MaakLabel(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte,
                       TLabelMaat maat) {
  // Vast makes Groei do nothing, so the label keeps exactly the placed width.
  auto* label = new TTekstLabel(ouder, maat == TLabelMaat::Vast);
  label->setGeometry(x, y, breedte, hoogte);
  label->ZetTekst(tekst);
  return label;
}

TTekstLabel* MaakKopLabel(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte, int kleur) {
  auto* label = new TTekstLabel(ouder, false);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  // A negative kleur leaves the theme's text colour. Any other value is taken as a TKleur.
  if (kleur >= 0) {
    QPalette palet = label->palette();
    palet.setColor(QPalette::WindowText, Kleur(static_cast<TKleur>(kleur)));
    label->setPalette(palet);
  }
  label->setGeometry(x, y, breedte, hoogte);
  label->ZetTekst(tekst);
  return label;
}

QLineEdit* MaakVeld(QWidget* ouder, int x, int y, int breedte, int hoogte) {
  auto* veld = new QLineEdit(ouder);
  veld->setGeometry(x, y, breedte, hoogte);
  return veld;
}

QPlainTextEdit* MaakMemo(QWidget* ouder, int x, int y, int breedte, int hoogte, bool alleenLezen) {
  auto* memo = new QPlainTextEdit(ouder);
  memo->setGeometry(x, y, breedte, hoogte);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // lines wrap at the memo's width
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setReadOnly(alleenLezen);
  return memo;
}

QComboBox* MaakKeuze(QWidget* ouder, int x, int y, int breedte, int hoogte, const std::function<void()>& keuze) {
  auto* combo = new QComboBox(ouder);
  combo->setGeometry(x, y, breedte, hoogte);
  // activated fires only on a user choice. The lambda keeps its own copy of keuze, and the combo
  // as context ends the connection when the combo is destroyed.
  if (keuze) QObject::connect(combo, &QComboBox::activated, combo, [keuze] { MetFoutafhandeling(keuze); });
  return combo;
}

QCheckBox* MaakVinkje(QWidget* ouder, const QString& tekst, int x, int y, int breedte, int hoogte,
                      const std::function<void()>& klik) {
  auto* vinkje = new QCheckBox(tekst, ouder);
  vinkje->setGeometry(x, y, breedte, hoogte);
  if (klik) QObject::connect(vinkje, &QCheckBox::clicked, vinkje, [klik] { MetFoutafhandeling(klik); });
  return vinkje;
}

TLijst* MaakLijst(QWidget* ouder, const TKolommen& kolommen, int x, int y, int breedte, int hoogte,
                  const std::function<void()>& klik) {
  // The list is built through the QStringList overload without captions, and kolommen then
  // supplies the captions and widths.
  TLijst* lijst = MaakLijst(ouder, QStringList(), x, y, breedte, hoogte, klik);
  lijst->ZetKolommen(kolommen);
  return lijst;
}

// --- bodies ------------------------------------------------------------------------------

bool IsHeelGetal(const std::string& id) {
  // A leading minus is skipped. The empty text and a lone "-" fail, and a zero is allowed only as
  // the sole digit: "0" and "-0" pass, "007" and "-01" fail.
  const std::size_t begin = !id.empty() && id[0] == '-' ? 1 : 0;
  if (id.size() == begin) return false;
  if (id[begin] == '0' && id.size() > begin + 1) return false;
  return std::all_of(id.begin() + static_cast<std::ptrdiff_t>(begin), id.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

const std::string& OngequoteId(const std::string& id) {
  // The throw keeps a value such as "1,\"x\":2" from being pasted unquoted into a body and adding
  // members to it.
  if (!IsHeelGetal(id)) throw std::invalid_argument("Het id \"" + id + "\" is geen geheel getal.");
  return id;
}

std::string IdBody(const std::string& lid, const std::string& id) {
  // Example: IdBody("debiteur_id", "42") gives {"debiteur_id":42}.
  return "{\"" + lid + "\":" + OngequoteId(id) + "}";
}

std::string TekstLid(const std::string& naam, const std::string& waarde) {
  return "\"" + JsonEscape(naam) + "\":\"" + JsonEscape(waarde) + "\"";
}
