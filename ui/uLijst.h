// The report list of the work views: a column table says which reply member each column
// shows and how, the rows live once in a table model (no item object per row), and the
// view keeps the list behaviour of the makers: zebra rows, whole-row selection visible
// without focus, a handler on a mouse click on a row, fixed column widths.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "uJson.h"

// How a column writes its reply member(s).
enum class TWeergave {
  AlsOntvangen,  // the text as the reply reader gives it
  Bedrag,        // whole cents as money text, without currency sign
  Datum,         // "yyyy-mm-dd" as "dd-mm-yyyy"
  DatumTijd,     // date and time as "dd-mm-yyyy hh:mm", a bare date as "dd-mm-yyyy"
  Eerste16,      // the first 16 bytes (a timestamp cut to the minute)
  EenRegel,      // CR LF pairs, then remaining LFs, each become one space
};

// A date-time text as the lists show it: blank gives "", else the date of the first 10
// characters as "dd-mm-yyyy", followed by a space and characters 12-16 when there are any.
std::string DatumTijd(const std::string& s);

// Makes a cell text from the values of a column's members, in the column's member order.
using TCelTekst = std::function<std::string(const std::vector<std::string>& waarden)>;

struct TKolom {
  QString kop;                      // caption; a column without caption and width is not shown
  int breedte = 150;
  std::vector<std::string> leden;   // reply members the cell is made from
  TCelTekst tekst;                  // the cell text from those members' values
  bool zichtbaar = true;
};

// A shown column of one member.
TKolom Kolom(const QString& kop, int breedte, const std::string& lid, TWeergave weergave = TWeergave::AlsOntvangen);
// A shown column made from several members by tekst.
TKolom Kolom(const QString& kop, int breedte, std::vector<std::string> leden, TCelTekst tekst);
// The first member when it is not blank after trimming, else the second.
TKolom KolomMetTerugval(const QString& kop, int breedte, const std::string& lid, const std::string& terugval);
// A member that is read with the row but not shown (for a filter, say).
TKolom Verborgen(const std::string& lid);

// A list's columns, and the bridge from a reply's rows to the cells shown.
class TKolommen {
 public:
  TKolommen() = default;
  TKolommen(std::initializer_list<TKolom> kolommen);

  // Every member to ask of the reply, each once, in the order of first use.
  const std::vector<std::string>& Leden() const { return FLeden; }
  // The position of lid in a row read with Leden(); -1 when no column uses it.
  int Index(const std::string& lid) const;
  const std::vector<TKolom>& Getoond() const { return FGetoond; }
  QStringList Koppen() const;
  // The cells shown for a row read with Leden(), all or one.
  QStringList Cellen(const TJsonRij& rij) const;
  std::string Cel(const TJsonRij& rij, std::size_t kolom) const;

 private:
  std::vector<TKolom> FGetoond;
  std::vector<std::vector<int>> FPosities;  // per shown column: its members' places in Leden()
  std::vector<std::string> FLeden;
};

// The rows of a list, read-only for the view: either texts shown as they are, or rows as
// read from a reply together with the column table that writes them. The latter are
// written only when a cell is shown, so filling a long list costs no more than moving the
// rows in.
class TLijstModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void ZetKoppen(QStringList koppen);
  void ZetRijen(std::vector<QStringList> rijen);
  void ZetRijen(const TKolommen& kolommen, TJsonRijen rijen);
  QStringList Rij(int rij) const;

  int rowCount(const QModelIndex& ouder = QModelIndex()) const override;
  int columnCount(const QModelIndex& ouder = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int rol) const override;
  QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;

 private:
  QString Cel(int rij, int kolom) const;

  QStringList FKoppen;
  std::vector<QStringList> FTeksten;
  std::optional<TKolommen> FKolommen;  // set while the rows are reply rows
  TJsonRijen FRijen;
};

class TLijst : public QTreeView {
  Q_OBJECT
 public:
  explicit TLijst(QWidget* ouder);

  // Sets the captions; "id" columns get 45 pixels, others 150 (callers may change them later).
  void ZetKoppen(const QStringList& koppen);
  // Sets the captions and widths of a column table.
  void ZetKolommen(const TKolommen& kolommen);
  // Replaces every row with the given cells; one repaint whatever the count.
  void ZetRijen(std::vector<QStringList> rijen);
  // Replaces every row with rows read with kolommen.Leden(), each written as its column
  // says; a row for which houden is false is left out. Returns the number of rows shown.
  int Vul(const TKolommen& kolommen, TJsonRijen rijen, const std::function<bool(const TJsonRij&)>& houden = nullptr);
  void Wis();

  int AantalRijen() const { return FModel->rowCount(); }
  int AantalKolommen() const { return FModel->columnCount(); }
  QStringList Koppen() const;
  QStringList Rij(int rij) const { return FModel->Rij(rij); }
  QString Tekst(int rij, int kolom) const;
  // The selected row, or -1.
  int GekozenRij() const;
  // The selected row scrolled fully into view, or -1 (for click handlers).
  int AangekliktRij();
  void KiesRij(int rij);
  // Where row rij is drawn in the viewport (for clicks in tests and tools).
  QRect RijVlak(int rij) const;

 signals:
  void RijGeklikt();

 private:
  TLijstModel* FModel;
};
