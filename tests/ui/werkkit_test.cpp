// The shared pieces of the work views: column tables, lists, the request guard, labels, tab
// sheets and body helpers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "qt/lijst_hulp.h"
#include "testdienst.h"
#include "uApi.h"
#include "uWerkKit.h"

namespace {

// Records each status the melder reports into gemeld, in order, so a test can check both what was
// reported and that nothing was.
class TProefView : public TStatusMelder {
 public:
  TProefView() : TStatusMelder([this](const TStatusBron& s) { gemeld.push_back(s.StatusTekst()); }) {}
  std::vector<std::string> gemeld;
};

// The date part is turned into day-month-year and the time is cut to minutes; "T" and "Z" give the
// same result as a space, so "2024-03-05T14:07:59Z" becomes "05-03-2024 14:07".
TEST(DatumTijd, ShowsDayMonthYearAndMinutes) {
  const struct {
    const char* in;
    const char* uit;
  } gevallen[] = {
      {"2024-03-05 14:07:59", "05-03-2024 14:07"},
      {"2024-03-05T14:07:59Z", "05-03-2024 14:07"},
      {"2024-03-05", "05-03-2024"},
      {"2024-03-05 ", "05-03-2024"},  // nothing from position 12 on
      {"2024-03-05 1", "05-03-2024 1"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(DatumTijd(g.in), g.uit) << g.in;
}

// A member used by several columns, such as "tijd" or "van", is listed once; Index counts the
// hidden column, but Koppen leaves it out, giving 8 headings for 9 columns.
TEST(TKolommen, EachColumnWritesItsMembersAsItSays) {
  const TKolommen kolommen = {
      Kolom("id", 45, "id"),
      Kolom("bedrag", 120, "bedrag_cent", TWeergave::Bedrag),
      Kolom("datum", 100, "datum", TWeergave::Datum),
      Kolom("wanneer", 100, "tijd", TWeergave::DatumTijd),
      Kolom("kort", 100, "tijd", TWeergave::Eerste16),
      Kolom("notitie", 300, "tekst", TWeergave::EenRegel),
      KolomMetTerugval("van / aan", 150, "van", "naar"),
      Verborgen("debiteur_id"),
      Kolom("stap", 150, {"nr", "van"}, [](const std::vector<std::string>& w) { return w[0] + "/" + w[1]; }),
  };
  // Members in order of first use, each once; the hidden one is read but not shown.
  EXPECT_EQ(kolommen.Leden(), (std::vector<std::string>{"id", "bedrag_cent", "datum", "tijd", "tekst", "van", "naar",
                                                        "debiteur_id", "nr"}));
  EXPECT_EQ(kolommen.Index("debiteur_id"), 7);
  EXPECT_EQ(kolommen.Index("onbekend"), -1);
  EXPECT_EQ(kolommen.Koppen(), QStringList({"id", "bedrag", "datum", "wanneer", "kort", "notitie", "van / aan", "stap"}));

  // Row values go by member index; 123456 cents becomes "1.234,56", Eerste16 keeps the first 16
  // characters, and EenRegel turns "\r\n" and "\n" into spaces but keeps a lone "\r"; the blank
  // "van" falls back to "naar", and the last column joins "2" with the blank "van".
  const TJsonRij rij = {"7", "123456", "2024-01-31", "2024-01-31 08:09:10", "a\r\nb\nc\rd", "  ", "jan@x.nl", "9", "2"};
  EXPECT_EQ(kolommen.Cellen(rij), QStringList({"7", "1.234,56", "31-01-2024", "31-01-2024 08:09", "2024-01-31 08:09",
                                               "a b c\rd", "jan@x.nl", "2/  "}));
  // A short row (a member that is not there) gives empty texts, never a crash.
  EXPECT_EQ(kolommen.Cellen({"8"}).size(), 8);
  EXPECT_EQ(kolommen.Cellen({"8"})[0], "8");
}

// The hidden column gets no heading and no width, but the filter can still read it by member
// index; F1 and F3 carry debiteur "1", so Vul keeps 2 rows, and F3's 5 cents shows as "0,05".
TEST(TLijst, FillsFromRowsKeepingOnlyWhatTheFilterKeeps) {
  QWidget ouder;
  const TKolommen kolommen = {Kolom("nummer", 130, "nummer"), Kolom("bedrag", 90, "bedrag", TWeergave::Bedrag),
                              Verborgen("debiteur_id")};
  TLijst* lijst = MaakLijst(&ouder, kolommen, 8, 40, 400, 300, nullptr);
  EXPECT_EQ(lijst->Koppen(), QStringList({"nummer", "bedrag"}));
  EXPECT_EQ(Breedtes(lijst), std::vector<int>({130, 90}));
  const TJsonRijen rijen = {{"F1", "100", "1"}, {"F2", "250", "2"}, {"F3", "5", "1"}};
  const int idx = kolommen.Index("debiteur_id");
  EXPECT_EQ(lijst->Vul(kolommen, rijen, [idx](const TJsonRij& r) { return r[idx] == "1"; }), 2);
  ASSERT_EQ(lijst->AantalRijen(), 2);
  EXPECT_EQ(lijst->Rij(1), QStringList({"F3", "0,05"}));
  // Asking for a row past the end gives an empty text.
  EXPECT_EQ(lijst->Tekst(5, 0), "");
  lijst->KiesRij(1);
  EXPECT_EQ(lijst->GekozenRij(), 1);
  // Clearing the list also drops the selection, which goes back to -1.
  lijst->Wis();
  EXPECT_EQ(lijst->AantalRijen(), 0);
  EXPECT_EQ(lijst->GekozenRij(), -1);
}

// ouder_ and kolommen_ are declared before lijst_, because the list's initialiser uses both and
// members are built in declaration order.
class LaadLijstTest : public ::testing::Test {
 protected:
  void SetUp() override { api_.SetServerUrl(dienst_.ApiUrl()); }

  // The list is filled from the "debiteuren" array of the reply, and the prefix begins any status
  // reported on failure.
  int Laad() {
    return view_.LaadLijst(lijst_, kolommen_, "Debiteuren laden mislukt: ",
                           [this] { return api_.Post("debiteuren_list", "{}"); }, "debiteuren");
  }

  TTestDienst dienst_;
  TZvApi api_;
  TProefView view_;
  QWidget ouder_;
  TKolommen kolommen_ = {Kolom("id", 45, "id"), Kolom("naam", 240, "naam")};
  TLijst* lijst_ = MaakLijst(&ouder_, kolommen_, 0, 0, 300, 200, nullptr);
};

// A record without "naam" gets an empty cell, and a successful load reports no status of its own.
TEST_F(LaadLijstTest, ASuccessfulLoadFillsTheListAndReportsNothingItself) {
  dienst_.Actie("debiteuren_list",
                TScriptAntwoord::Json(R"({"ok":true,"debiteuren":[{"id":1,"naam":"Bakker"},{"id":2}]})"));
  EXPECT_EQ(Laad(), 2);
  EXPECT_EQ(lijst_->Rij(0), QStringList({"1", "Bakker"}));
  EXPECT_EQ(lijst_->Rij(1), QStringList({"2", ""}));
  EXPECT_TRUE(view_.gemeld.empty());
}

// A first successful load puts one row in place, so each failure can be shown to leave it.
TEST_F(LaadLijstTest, AFailureIsReportedAndTheListKeepsWhatItShowed) {
  dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(R"({"ok":true,"debiteuren":[{"id":1,"naam":"Bakker"}]})"));
  ASSERT_EQ(Laad(), 1);
  const struct {
    const char* antwoord;
    const char* status;
  } gevallen[] = {
      {R"({"ok":false,"error":"Geen <i>toegang</i>"})", "Debiteuren laden mislukt: Geen <i>toegang</i>"},
      {R"({"ok":true,"debiteuren":[{"id":3,"naam":{"x":1}}]})", "Debiteuren laden mislukt: "},
  };
  for (const auto& g : gevallen) {
    dienst_.Actie("debiteuren_list", TScriptAntwoord::Json(g.antwoord));
    // A refusal by the service and a "naam" that is an object both count as a failed load and give
    // -1.
    EXPECT_EQ(Laad(), -1) << g.antwoord;
    ASSERT_FALSE(view_.gemeld.empty());
    // rfind with start 0 is a starts-with test, so only the prefix and the service's error text,
    // with its markup as sent, are checked.
    EXPECT_EQ(view_.gemeld.back().rfind(g.status, 0), 0u) << view_.gemeld.back();
    // FStatus must hold the same text that was last reported.
    EXPECT_EQ(view_.FStatus, view_.gemeld.back());
    EXPECT_EQ(lijst_->Rij(0), QStringList({"1", "Bakker"}));
  }
}

// When the action ends normally Probeer reports nothing and gives true; when it throws, the
// reported status is the prefix plus what(), and Probeer gives false.
TEST(Probeer, TheGuardReportsAnyExceptionWithThePrefix) {
  TProefView view;
  EXPECT_TRUE(view.Probeer("Opslaan mislukt: ", [] {}));
  EXPECT_TRUE(view.gemeld.empty());
  EXPECT_FALSE(view.Probeer("Opslaan mislukt: ", [] { throw std::invalid_argument("kapot"); }));
  EXPECT_EQ(view.gemeld, std::vector<std::string>({"Opslaan mislukt: kapot"}));
}

// A growing label is as wide as its text but never narrower than placed, and it goes back to the
// placed width when its text gets shorter; a fixed label keeps its placed width.
TEST(MaakLabel, PlainTextGrowingToItsTextUnlessFixed) {
  QWidget ouder;
  ouder.resize(2000, 200);  // room for the doubled text
  const QString lang = "Desktopregistraties: \"wacht\" goedkeuren of een werkplek intrekken. <b>Vet?</b>";
  TTekstLabel* groeit = MaakLabel(&ouder, lang, 10, 13, 100, 18);
  TTekstLabel* vast = MaakLabel(&ouder, lang, 10, 40, 100, 18, TLabelMaat::Vast);
  TTekstLabel* kort = MaakLabel(&ouder, "Zoeken:", 10, 70, 60, 18);
  for (QLabel* l : {static_cast<QLabel*>(groeit), static_cast<QLabel*>(vast)}) {
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->text(), lang);
  }
  const int nodig = groeit->fontMetrics().horizontalAdvance(lang);
  EXPECT_EQ(groeit->geometry(), QRect(10, 13, nodig, 18));
  EXPECT_EQ(vast->geometry(), QRect(10, 40, 100, 18));
  EXPECT_EQ(kort->width(), 60);  // never narrower than placed
  groeit->ZetTekst(QString("kort"));
  EXPECT_EQ(groeit->width(), 100);
  groeit->ZetTekst(lang + lang);
  // The doubled text may come out up to two pixels narrower than twice the single text's measured
  // width.
  EXPECT_GE(groeit->width(), nodig * 2 - 2);
}

// A label's text against its room: a text that fits is shown as it is, without tooltip; one
// that does not is cut short with "…" (as much of it as fits) and whole in the tooltip. The
// room is the label's width, up to 8 pixels before its parent's right edge.
TEST(MaakLabel, ATextThatDoesNotFitEndsInAnEllipsisAndIsWholeInTheTooltip) {
  // The asserts make the long text wider than 300 yet able to fit at x 10 inside 600 minus 8, so
  // the third case is not shortened.
  QWidget ouder;
  ouder.resize(600, 300);
  const QString kort = "Zoeken:";
  const QString lang =
      "Kies een tekst, pas hem onderaan aan en klik Opslaan. Leeg of herstellen = terug naar de standaard.";
  const int nodig = ouder.fontMetrics().horizontalAdvance(lang);
  ASSERT_GT(nodig, 300);
  ASSERT_LE(10 + nodig, 600 - 8);
  // The room is the smaller of the label's width and the parent's width minus 8 minus x: at x 300
  // that gives 292, a fixed 100-wide label at x 10 gets 100, and a fixed 400-wide label at x 300
  // gets 292.
  const struct {
    const char* geval;
    QString tekst;
    TLabelMaat maat;
    int x, breedte;
    int verwachteBreedte;  // -1: as wide as the text
    int ruimte;            // for a text that does not fit
  } gevallen[] = {
      {"short, growing", kort, TLabelMaat::Groeit, 10, 40, -1, 0},
      {"short, fixed", kort, TLabelMaat::Vast, 10, 60, 60, 0},
      {"long, growing inside its parent", lang, TLabelMaat::Groeit, 10, 100, -1, 0},
      {"long, growing past its parent", lang, TLabelMaat::Groeit, 300, 100, -1, 600 - 8 - 300},
      {"long, fixed", lang, TLabelMaat::Vast, 10, 100, 100, 100},
      {"long, fixed past its parent", lang, TLabelMaat::Vast, 300, 400, 400, 600 - 8 - 300},
  };
  // Each label gets its own row, 20 pixels below the last.
  int y = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.geval);
    TTekstLabel* label = MaakLabel(&ouder, g.tekst, g.x, y += 20, g.breedte, 18, g.maat);
    const QFontMetrics maat = label->fontMetrics();
    EXPECT_EQ(label->text(), g.tekst);
    // A growing label keeps its full text width even when what it shows is cut short.
    EXPECT_EQ(label->width(), g.verwachteBreedte < 0 ? maat.horizontalAdvance(g.tekst) : g.verwachteBreedte);
    if (g.ruimte == 0) {
      EXPECT_EQ(label->Getoond(), g.tekst);
      EXPECT_TRUE(label->toolTip().isEmpty());
      continue;
    }
    EXPECT_EQ(label->toolTip(), g.tekst);
    const QString& getoond = label->Getoond();
    ASSERT_TRUE(getoond.endsWith(QChar(0x2026))) << getoond.toStdString();
    const QString begin = getoond.chopped(1);
    EXPECT_TRUE(g.tekst.startsWith(begin)) << getoond.toStdString();
    EXPECT_LE(maat.horizontalAdvance(getoond), g.ruimte);
    // As much of the text as fits: one character more would not.
    EXPECT_GT(maat.horizontalAdvance(g.tekst.left(begin.size() + 1) + QChar(0x2026)), g.ruimte);
  }
}

// The room follows the parent, also a parent resized while hidden (a sheet behind another).
TEST(MaakLabel, TheTextFollowsTheRoomItsParentGivesIt) {
  // At x 346 on a 600-wide sheet, the room is 600-8-346 = 246, less than the text needs.
  QWidget venster;
  venster.resize(700, 100);
  venster.show();
  auto* blad = new QWidget(&venster);
  blad->setGeometry(0, 0, 600, 100);
  const QString lang = "Desktopregistraties: \"wacht\" goedkeuren of een werkplek intrekken. Bedrijfsbeheerder ziet "
                       "het eigen bedrijf.";
  TTekstLabel* label = MaakLabel(blad, lang, 346, 13, 200, 18);
  const int nodig = label->fontMetrics().horizontalAdvance(lang);
  ASSERT_GT(346 + nodig, 600 - 8);
  EXPECT_EQ(label->width(), nodig);
  EXPECT_NE(label->Getoond(), lang);
  EXPECT_EQ(label->toolTip(), lang);

  blad->hide();
  // A width of 346 + nodig + 8 gives a room of exactly nodig; the resize happens while the sheet
  // is hidden and must still take effect once the sheet is shown.
  blad->resize(346 + nodig + 8, 100);
  blad->show();
  EXPECT_EQ(label->Getoond(), lang);
  EXPECT_TRUE(label->toolTip().isEmpty());

  blad->resize(600, 100);
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->Getoond()), 600 - 8 - 346);
  EXPECT_TRUE(label->Getoond().endsWith(QChar(0x2026)));
  EXPECT_EQ(label->toolTip(), lang);

  blad->resize(346 + nodig + 8, 100);
  EXPECT_EQ(label->Getoond(), lang);
  // At x 400 the room shrinks by 54 pixels, to nodig-54, which shortens the text again while the
  // label stays nodig wide.
  label->move(400, 13);  // the room also depends on where the label stands
  EXPECT_TRUE(label->Getoond().endsWith(QChar(0x2026)));
  EXPECT_EQ(label->toolTip(), lang);
  EXPECT_EQ(label->width(), nodig);
}

// On screen the shortened text is what the label draws, in its own font and colours.
TEST(MaakLabel, TheShortenedTextIsWhatTheLabelDraws) {
  // The picture of the label must match, pixel for pixel, a plain label showing the shortened text
  // with the same font, palette and geometry.
  QWidget ouder;
  ouder.resize(300, 100);
  TTekstLabel* label = MaakKopLabel(&ouder, "Tijdlijn van dossier 12 (Bakkerij De Korenbloem B.V.) - 14 stap(pen)",
                                    10, 10, 200, 18, 0x0000FF);
  ASSERT_NE(label->Getoond(), label->text());
  QLabel gewoon(label->Getoond(), &ouder);
  gewoon.setFont(label->font());
  gewoon.setPalette(label->palette());
  gewoon.setGeometry(label->geometry());
  ouder.show();
  EXPECT_EQ(label->grab().toImage(), gewoon.grab().toImage());
}

// Each new sheet gets its size from the page area as soon as it is built, before anything is
// shown, and keeps that size once shown and selected.
TEST(NieuwTabblad, TheSheetHasThePageAreaSizeWhenBuilt) {
  QWidget venster;
  venster.resize(960, 700);
  auto* pagina = new TPaginaControl(&venster);
  pagina->setGeometry(16, 16, 900, 600);
  QWidget* eerste = NieuwTabblad(pagina, "Debiteuren");
  QWidget* tweede = NieuwTabblad(pagina, "Facturen");
  const QSize bijBouwen = tweede->size();
  EXPECT_EQ(pagina->count(), 2);
  EXPECT_EQ(pagina->tabText(1), "Facturen");
  EXPECT_GT(bijBouwen.width(), 836);
  venster.show();
  pagina->setCurrentWidget(tweede);
  EXPECT_EQ(bijBouwen, tweede->size());
  EXPECT_EQ(eerste->size(), tweede->size());
  // W is the larger of the asked width and the sheet's own width, so 836 yields the wider sheet
  // and 1200 yields 1200.
  EXPECT_EQ(TIndeling(tweede, 836, 478).W, tweede->width());
  EXPECT_EQ(TIndeling(tweede, 1200, 478).W, 1200);
}

// A whole number is an optional minus followed by digits, with no leading zero except "0" itself
// and no spaces, dots, exponent, hex or comma.
TEST(Bodies, IdsOnlyAsWholeNumbersAndTextsEscaped) {
  for (const char* goed : {"0", "7", "-3", "1234567890123"}) EXPECT_TRUE(IsHeelGetal(goed)) << goed;
  for (const char* fout : {"", "-", "007", "1.5", "1e3", " 3", "3 ", "abc", "-0x1", "1,2}"})
    EXPECT_FALSE(IsHeelGetal(fout)) << fout;
  // The id goes into the body unquoted, as a JSON number.
  EXPECT_EQ(IdBody("dossier_id", "42"), R"({"dossier_id":42})");
  try {
    // An id that is not a whole number throws std::invalid_argument naming the id, so the text can
    // never add members to the body.
    IdBody("id", "1,\"x\":2");
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Het id \"1,\"x\":2\" is geen geheel getal.");
  }
  // TekstLid escapes quotes, backslashes and newlines inside the value.
  EXPECT_EQ(TekstLid("q", "a\"b\\c\n"), R"("q":"a\"b\\c\n")");
}

}  // namespace
