/*
 * Turns reply rows into the cells of a read-only list. A TKolommen is built once from TKolom
 * entries: it gathers every member name its columns use into one ordered list, which is the order
 * a row must be read in, and stores for each shown column the positions of its members in that
 * list. TLijstModel holds either plain text rows or reply rows plus a copy of the column table,
 * and writes a reply cell only when the view asks for it. TLijst wraps the model in a tree view
 * set up as a flat list; captions must be set before rows, because setting captions empties the
 * rows.
 */
#include "uLijst.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

#include "uApplicatie.h"
#include "uFormaat.h"
#include "uTekstHulp.h"
#include "uThema.h"

namespace {

// Width for a column captioned exactly "id" in TLijst::ZetKoppen; every other caption gets
// KolomBreedte.
constexpr int IdBreedte = 45;
constexpr int KolomBreedte = 150;
// Bytes kept by TWeergave::Eerste16; shorter values are returned whole, since substr stops at the
// end.
constexpr std::size_t TijdstempelLengte = 16;

// A CR LF pair is checked before a lone LF so it yields one space, not two: "a\r\nb\nc" becomes "a
// b c". A CR that is not followed by LF is kept as it is.
std::string EenRegel(std::string tekst) {
  std::string uit;
  uit.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
      uit += ' ';
      ++i;
    } else {
      uit += tekst[i] == '\n' ? ' ' : tekst[i];
    }
  }
  return uit;
}

// Writes one member value by its TWeergave; AlsOntvangen falls through to return the value
// unchanged.
std::string Toon(TWeergave weergave, const std::string& waarde) {
  switch (weergave) {
    case TWeergave::Bedrag: return FormatBedrag(waarde);
    case TWeergave::Datum: return FormatDatum(waarde);
    case TWeergave::DatumTijd: return DatumTijd(waarde);
    case TWeergave::Eerste16: return waarde.substr(0, TijdstempelLengte);
    case TWeergave::EenRegel: return EenRegel(waarde);
    case TWeergave::AlsOntvangen: break;
  }
  return waarde;
}

// Without focus the selection keeps the colours it has with focus.
void HoudSelectieZichtbaar(QWidget* lijst) {
  // The Inactive group is what the view paints with when it lacks focus, so copying the Active
  // highlight colours into it keeps the selected row looking the same.
  QPalette palet = lijst->palette();
  for (const auto rol : {QPalette::Highlight, QPalette::HighlightedText})
    palet.setColor(QPalette::Inactive, rol, palet.color(QPalette::Active, rol));
  lijst->setPalette(palet);
}

}  // namespace

// Blank after trimming gives "". A value shaped "yyyy-mm-ddThh:mm:ss" gives FormatDatum of its
// first 10 characters, then " hh:mm" taken from index 11. At 11 characters only the date is
// written; 12 to 15 characters give whatever part of the time is there.
std::string DatumTijd(const std::string& s) {
  if (zv::detail::Trim(s).empty()) return "";
  std::string uit = FormatDatum(s.substr(0, 10));
  if (s.size() >= 12) uit += " " + s.substr(11, 5);
  return uit;
}

TKolom Kolom(const QString& kop, int breedte, const std::string& lid, TWeergave weergave) {
  // AlsOntvangen gets no tekst function, so TKolommen::Cel returns the raw value without building
  // a value vector.
  if (weergave == TWeergave::AlsOntvangen) return {kop, breedte, {lid}, nullptr, true};
  // The lambda captures weergave by value and reads only w[0], the column's single member.
  return {kop, breedte, {lid}, [weergave](const std::vector<std::string>& w) { return Toon(weergave, w[0]); }, true};
}

TKolom Kolom(const QString& kop, int breedte, std::vector<std::string> leden, TCelTekst tekst) {
  return {kop, breedte, std::move(leden), std::move(tekst), true};
}

// Blank is judged after trimming, but the chosen value is returned untrimmed. For members "naam"
// and "code", a row with naam "  " shows its code.
TKolom KolomMetTerugval(const QString& kop, int breedte, const std::string& lid, const std::string& terugval) {
  return Kolom(kop, breedte, {lid, terugval}, [](const std::vector<std::string>& w) {
    return zv::detail::Trim(w[0]).empty() ? w[1] : w[0];
  });
}

// Empty caption, zero width and zichtbaar false: the constructor of TKolommen still records the
// member in Leden() but adds no shown column.
TKolom Verborgen(const std::string& lid) { return {QString(), 0, {lid}, nullptr, false}; }

// --- column table ------------------------------------------------------------------------

TKolommen::TKolommen(std::initializer_list<TKolom> kolommen) {
  // Returns the member's existing place or appends it, so a member used by several columns is read
  // once. Example: columns on "id", Verborgen("status") and a fallback of "naam" to "code" give
  // Leden id, status, naam, code and positions {0} and {2, 3} for the two shown columns.
  auto positie = [this](const std::string& lid) {
    const auto it = std::find(FLeden.begin(), FLeden.end(), lid);
    if (it != FLeden.end()) return static_cast<int>(it - FLeden.begin());
    FLeden.push_back(lid);
    return static_cast<int>(FLeden.size()) - 1;
  };
  for (const TKolom& kolom : kolommen) {
    std::vector<int> posities;
    for (const std::string& lid : kolom.leden) posities.push_back(positie(lid));
    // Positions are taken before this check so hidden members still enter FLeden; only shown
    // columns get an entry in FGetoond and FPosities, keeping both indexed alike.
    if (!kolom.zichtbaar) continue;
    FGetoond.push_back(kolom);
    FPosities.push_back(std::move(posities));
  }
}

// Linear search; -1 also for members of no column at all.
int TKolommen::Index(const std::string& lid) const {
  const auto it = std::find(FLeden.begin(), FLeden.end(), lid);
  return it == FLeden.end() ? -1 : static_cast<int>(it - FLeden.begin());
}

QStringList TKolommen::Koppen() const {
  QStringList uit;
  for (const TKolom& kolom : FGetoond) uit << kolom.kop;
  return uit;
}

// kolom must be below Getoond().size(), since FPosities is indexed unchecked. A row shorter than
// Leden() gives empty strings for the missing places instead of reading past its end.
std::string TKolommen::Cel(const TJsonRij& rij, std::size_t kolom) const {
  const std::vector<int>& posities = FPosities[kolom];
  auto waarde = [&rij](int p) { return static_cast<std::size_t>(p) < rij.size() ? rij[p] : std::string(); };
  // Without a tekst function the column has one member, so its single value is the cell.
  if (!FGetoond[kolom].tekst) return waarde(posities[0]);
  std::vector<std::string> waarden;
  waarden.reserve(posities.size());
  for (int p : posities) waarden.push_back(waarde(p));
  return FGetoond[kolom].tekst(waarden);
}

QStringList TKolommen::Cellen(const TJsonRij& rij) const {
  QStringList uit;
  uit.reserve(static_cast<qsizetype>(FGetoond.size()));
  // One cell per shown column, in FGetoond order; each goes through Cel, so formatting is the same
  // as for a single cell.
  for (std::size_t k = 0; k < FGetoond.size(); ++k) uit << QString::fromStdString(Cel(rij, k));
  return uit;
}

// --- model -------------------------------------------------------------------------------

void TLijstModel::ZetKoppen(QStringList koppen) {
  // Captions reset everything: the rows of both kinds are dropped, so rows must be set after
  // captions.
  beginResetModel();
  FKoppen = std::move(koppen);
  FTeksten.clear();
  FKolommen.reset();
  FRijen.clear();
  endResetModel();
}

// Switches to text mode; the captions stay, and any column table and reply rows are dropped.
void TLijstModel::ZetRijen(std::vector<QStringList> rijen) {
  beginResetModel();
  FTeksten = std::move(rijen);
  FKolommen.reset();
  FRijen.clear();
  endResetModel();
}

// Switches to reply mode; the table is copied into FKolommen so the model does not depend on the
// caller's object living on.
void TLijstModel::ZetRijen(const TKolommen& kolommen, TJsonRijen rijen) {
  beginResetModel();
  FTeksten.clear();
  FKolommen = kolommen;
  FRijen = std::move(rijen);
  endResetModel();
}

// rij must be a valid row of the current mode; it is not checked here.
QStringList TLijstModel::Rij(int rij) const {
  if (!FKolommen) return FTeksten[static_cast<std::size_t>(rij)];
  return FKolommen->Cellen(FRijen[static_cast<std::size_t>(rij)]);
}

// The caption count can differ from the shown columns or from a text row's length, so both modes
// return an empty cell for a column they do not have.
QString TLijstModel::Cel(int rij, int kolom) const {
  const auto r = static_cast<std::size_t>(rij);
  if (FKolommen) {
    const auto k = static_cast<std::size_t>(kolom);
    return k < FKolommen->Getoond().size() ? QString::fromStdString(FKolommen->Cel(FRijen[r], k)) : QString();
  }
  const QStringList& cellen = FTeksten[r];
  return kolom < cellen.size() ? cellen[kolom] : QString();
}

// A flat table: only the invisible root has children, so any valid parent gets zero rows.
int TLijstModel::rowCount(const QModelIndex& ouder) const {
  if (ouder.isValid()) return 0;
  return static_cast<int>(FKolommen ? FRijen.size() : FTeksten.size());
}

// Column count follows the captions, not the rows or the column table.
int TLijstModel::columnCount(const QModelIndex& ouder) const { return ouder.isValid() ? 0 : FKoppen.size(); }

QVariant TLijstModel::data(const QModelIndex& index, int rol) const {
  // The tooltip role returns the same text as the display role, so hovering a cut-off cell shows
  // its full text.
  if (!index.isValid() || (rol != Qt::DisplayRole && rol != Qt::ToolTipRole)) return {};
  return Cel(index.row(), index.column());
}

QVariant TLijstModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
  // Only horizontal display captions within range; the vertical header and other roles get an
  // empty QVariant.
  if (richting != Qt::Horizontal || rol != Qt::DisplayRole || sectie < 0 || sectie >= FKoppen.size()) return {};
  return FKoppen[sectie];
}

// --- view --------------------------------------------------------------------------------

TLijst::TLijst(QWidget* ouder) : QTreeView(ouder), FModel(new TLijstModel(this)) {
  // The model is created with this view as its parent, so it is deleted with the view.
  setModel(FModel);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  HoudSelectieZichtbaar(this);
  ZetZebra(this);
  // Only clicks on an actual row emit RijGeklikt; a click on empty viewport space gives an invalid
  // index and is ignored.
  connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit RijGeklikt();
  });
}

void TLijst::ZetKoppen(const QStringList& koppen) {
  // The model reset also drops the rows, so ZetRijen or Vul must follow.
  FModel->ZetKoppen(koppen);
  for (int i = 0; i < koppen.size(); ++i)
    header()->resizeSection(i, koppen[i] == QLatin1String("id") ? IdBreedte : KolomBreedte);
}

void TLijst::ZetKolommen(const TKolommen& kolommen) {
  FModel->ZetKoppen(kolommen.Koppen());
  // Widths come from each TKolom's breedte, in the order of Getoond(), which matches the caption
  // order from Koppen().
  for (std::size_t i = 0; i < kolommen.Getoond().size(); ++i)
    header()->resizeSection(static_cast<int>(i), kolommen.Getoond()[i].breedte);
}

void TLijst::ZetRijen(std::vector<QStringList> rijen) { FModel->ZetRijen(std::move(rijen)); }

// Rows are filtered before counting, so the returned number is what the list shows: three rows of
// which houden rejects one give 2. An empty houden keeps every row.
int TLijst::Vul(const TKolommen& kolommen, TJsonRijen rijen, const std::function<bool(const TJsonRij&)>& houden) {
  if (houden) std::erase_if(rijen, [&houden](const TJsonRij& rij) { return !houden(rij); });
  const int aantal = static_cast<int>(rijen.size());
  FModel->ZetRijen(kolommen, std::move(rijen));
  return aantal;
}

// Switches to text mode with no rows; the captions stay.
void TLijst::Wis() { ZetRijen({}); }

// Reads the captions back through headerData, one per columnCount column.
QStringList TLijst::Koppen() const {
  QStringList uit;
  for (int i = 0; i < FModel->columnCount(); ++i)
    uit << FModel->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
  return uit;
}

QString TLijst::Tekst(int rij, int kolom) const {
  // Out-of-range rows and negative columns give an empty text; a column past the last one is left
  // to the model, which also answers empty.
  if (rij < 0 || rij >= AantalRijen() || kolom < 0) return {};
  return FModel->data(FModel->index(rij, kolom), Qt::DisplayRole).toString();
}

int TLijst::GekozenRij() const {
  // With row selection and single selection at most one row is selected; -1 when none is.
  const QModelIndexList gekozen = selectionModel()->selectedRows();
  return gekozen.isEmpty() ? -1 : gekozen.first().row();
}

int TLijst::AangekliktRij() {
  const int rij = GekozenRij();
  // EnsureVisible scrolls only when row rij is not already fully in view.
  if (rij >= 0) scrollTo(FModel->index(rij, 0), QAbstractItemView::EnsureVisible);
  return rij;
}

void TLijst::KiesRij(int rij) {
  // Any out-of-range value, including -1, clears the selection instead of selecting.
  if (rij < 0 || rij >= AantalRijen()) {
    clearSelection();
    return;
  }
  // Setting the current index first moves the keyboard focus row; the explicit ClearAndSelect with
  // Rows then makes the whole row the only selection.
  setCurrentIndex(FModel->index(rij, 0));
  selectionModel()->select(FModel->index(rij, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Uses column 0's index, so the rect is of the first cell of the row in viewport coordinates; an
// out-of-range row gives an invalid index and thus an empty rect.
QRect TLijst::RijVlak(int rij) const { return visualRect(FModel->index(rij, 0)); }
