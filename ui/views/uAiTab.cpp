/*
 * Builds the AI assistant tab. It gives read-only summary and advice for one chosen debtor, either
 * from a local Ollama model or from the service's platform AI. StatusVerversenClick reads which
 * sources the company allows and which are reachable, and it fills the model list. Its flags go
 * through ZetKnoppen into the buttons' enabled state. Each advice request blocks the event loop
 * inside a TBezig, which disables the buttons, shows a wait cursor and drops input queued
 * meanwhile. The installation help dialog returns a distinct result that starts a fresh status
 * check.
 */
#include "uAiTab.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "uApi.h"
#include "uMakers.h"
#include "uMerk.h"
#include "uOllama.h"
#include "uTeksten.h"
#include "uThema.h"
#include "uWerkKit.h"
#include "uZvApiSdk.h"

namespace {

constexpr char kOllamaDownload[] = "https://ollama.com/download";
constexpr char kOllamaInstallatie[] = "https://ollama.com/install.sh";

// LaadDebiteuren reads each row by position: index 0 is the id and index 1 is the name.
const TKolommen kDebiteuren = {Kolom("id", 45, "id"), Kolom("naam", 150, "naam")};

QString InstallatieTekst() {
  const QString download = QString::fromLatin1(kOllamaDownload);
  return QStringList({
                         "Ollama installeren (gratis, open source - de dossiergegevens blijven op deze computer):",
                         "",
                         "WINDOWS",
                         "  1. Installeer via winget:  winget install Ollama.Ollama",
                         "     (of download de installer van " + download + ")",
                         "  2. Ollama start daarna automatisch als achtergrondservice.",
                         "  3. Haal een model op (opdrachtprompt):  ollama pull llama3.2",
                         "",
                         "LINUX",
                         "  1. Installeer:  curl -fsSL " + QString::fromLatin1(kOllamaInstallatie) + " | sh",
                         "  2. De systemd-service start automatisch (anders: ollama serve).",
                         "  3. Haal een model op:  ollama pull llama3.2",
                         "",
                         "APPLE (macOS)",
                         "  1. Installeer via Homebrew:  brew install ollama",
                         "     (of download de app van " + download + ")",
                         "  2. Start de app (menubalk-icoon) of draai:  ollama serve",
                         "  3. Haal een model op (Terminal):  ollama pull llama3.2",
                         "",
                         "MODELKEUZE",
                         "  - llama3.2 (ca. 2 GB): snel, prima voor samenvattingen en adviezen.",
                         "  - qwen2.5:7b (ca. 5 GB): sterker in het Nederlands.",
                         "  - Grotere modellen geven betere antwoorden maar vragen meer geheugen.",
                         "",
                         "Deze desktopclient praat rechtstreeks met http://127.0.0.1:11434; er is GEEN extra "
                         "configuratie (zoals OLLAMA_ORIGINS voor de webapp) nodig. Klik na de installatie op "
                         "\"Status verversen\".",
                     })
      .join('\n');
}

// Line breaks of any kind as the memo's own, so every line of a text is a line of the memo.
QString Regels(const std::string& tekst) {
  // "\r\n" is replaced first, so it becomes one line break instead of two.
  return Q(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
}

// Input that reaches the application while it lives is dropped. Clicks and keys given during
// a request wait in the queue until the event loop runs again: delivered through this, they
// start nothing, not even where a control is enabled.
class TInvoerStop : public QObject {
 public:
  // Installed on the application object, the filter sees events bound for every object in the
  // program.
  TInvoerStop() { QCoreApplication::instance()->installEventFilter(this); }
  ~TInvoerStop() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent* gebeurtenis) override {
    switch (gebeurtenis->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
        // Returning true swallows the event. Paint, timer and other events pass through, so the
        // window still repaints.
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

// The busy state around one advice request, which blocks the event loop: the state and its
// status text are painted before the request goes out, and what the user gave in the meantime
// is dropped before the buttons come back. On every way out (an exception included) the
// cursor comes back and the buttons as the last status refresh left them.
class TAiTab::TBezig {
 public:
  TBezig(TAiTab& tab, const std::string& melding) : FTab(tab) {
    FTab.ZetBezig(true);
    // Meld reaches the main window's status line through the callback before the request blocks
    // the loop.
    FTab.Meld(melding);
    // The whole window: the status line is the main window's.
    FTab.FAdviesMemo->window()->repaint();
  }
  ~TBezig() {
    {
      // The filter exists only for this processEvents call. It is gone before ZetBezig(false)
      // re-enables the buttons, so only input given during the request is lost.
      const TInvoerStop stop;
      QCoreApplication::processEvents();
    }
    FTab.ZetBezig(false);
  }
  TBezig(const TBezig&) = delete;
  TBezig& operator=(const TBezig&) = delete;

 private:
  TAiTab& FTab;
};

TAiTab::TAiTab(QTabWidget* APagina, TZvApi& AApi, TStatusCallback AOnStatus)
    : TStatusMelder(std::move(AOnStatus)), FSdk(std::make_unique<TZvApiSdk>(&AApi)) {
  // The sheet is added after the existing pages and built at its real size, as NieuwTabblad
  // promises.
  BouwScherm(NieuwTabblad(APagina, QStringLiteral("AI-assistent")));
}

TAiTab::~TAiTab() = default;

void TAiTab::BouwScherm(QWidget* blad) {
  // W and H are at least 836 by 478, the design size that the positions below assume.
  const TIndeling t(blad, 836, 478);
  const int W = t.W, H = t.H;
  // Each handler goes through Zolang because the sheet belongs to the page control and can outlive
  // this tab.
  MaakKnop(blad, "Status verversen", 8, 8, 130, Zolang([this] { StatusVerversenClick(); }));
  FPlatformLabel = MaakLabel(blad, "Platform-AI: nog niet gecontroleerd.", 146, 13, W - 320, 18);
  t.Anker(MaakKnop(blad, "Installatiehulp...", W - 158, 8, 150, Zolang([this] { InstallatiehulpClick(); })),
          RechtsBoven);
  FLokaalLabel = MaakLabel(blad, "Lokale LLM (Ollama): nog niet gecontroleerd.", 146, 35, W - 320, 18);
  MaakLabel(blad, "Model (lokaal):", 8, 66, 88, 18);
  FModelKeuze = MaakKeuze(blad, 100, 62, 220, 24, nullptr);
  MaakLabel(blad, "Debiteur:", 340, 66, 60, 18);
  FDebiteurKeuze = MaakKeuze(blad, 404, 62, 300, 24, nullptr);
  // In a button caption "&&" shows as one "&" instead of marking an accelerator.
  FLokaalKnop = MaakKnop(blad, "Samenvatting && advies (lokaal)", 8, 94, 260, Zolang([this] { AdviesLokaalClick(); }));
  FPlatformKnop =
      MaakKnop(blad, "Samenvatting && advies (platform-AI)", 276, 94, 280, Zolang([this] { AdviesPlatformClick(); }));
  MaakLabel(blad,
            Q(Tekst("ai_disclaimer", "Advies is ALLEEN-LEZEN: de AI voert nooit acties uit. Welke bronnen zijn "
                                     "toegestaan bepaalt het klantbedrijf in de webapp.")),
            8, 126, W - 24, 18);
  // Anchored on all sides, the advice memo takes up every size change of the sheet.
  FAdviesMemo = t.Anker(MaakMemo(blad, 8, 150, W - 16, H - 158, true), AlleAnkers);
  // Nothing may be asked before the sources are known.
  ZetKnoppen();
}

void TAiTab::Activeer() {
  StatusVerversenClick();
  LaadDebiteuren();
}

// --- status ------------------------------------------------------------------------------

void TAiTab::StatusVerversenClick() {
  try {
    const std::string antwoord = FSdk->AiStatus("{}");
    // A reply without "bronnen" counts as "anthropic", and a reply without the availability member
    // counts as unavailable.
    const std::string bronnen = JsonTekst(antwoord, "bronnen", "anthropic");
    const bool beschikbaar = JsonBool(antwoord, "anthropic_beschikbaar", false);
    // The fields are set only after both reads succeed, so a failed check keeps the previous
    // sources and availability.
    FBronnen = bronnen;
    FPlatformBeschikbaar = beschikbaar;
    FPlatformLabel->ZetTekst((beschikbaar ? "Platform-AI (Claude): beschikbaar. Toegestane bronnen voor dit bedrijf: "
                                          : "Platform-AI (Claude): niet geconfigureerd op de server. Toegestane "
                                            "bronnen: ") +
                             bronnen + ".");
  } catch (const std::exception& fout) {
    FPlatformLabel->ZetTekst("Platform-AI: status onbekend (" + std::string(fout.what()) + ")");
  }

  TJsonRij modellen;
  // OllamaModellen fills modellen and reports whether the local service answered. The model list
  // is cleared in either case.
  FOllamaActief = OllamaModellen(modellen);
  FModelKeuze->clear();
  if (FOllamaActief) {
    for (const std::string& model : modellen) FModelKeuze->addItem(Q(model));
    if (FModelKeuze->count() > 0) FModelKeuze->setCurrentIndex(0);
    FLokaalLabel->ZetTekst("Lokale LLM (Ollama): actief, " + std::to_string(modellen.size()) +
                           " model(len) gevonden op deze werkplek.");
  } else {
    FLokaalLabel->ZetTekst(
        QStringLiteral("Lokale LLM (Ollama): niet gevonden op deze werkplek - klik op Installatiehulp."));
  }

  // Each button needs its source both reachable and allowed, and "beide" allows both. Example:
  // bronnen "ollama" with Ollama running enables only the local button, even when the platform is
  // configured.
  FLokaalToegestaan = FOllamaActief && (FBronnen == "ollama" || FBronnen == "beide");
  FPlatformToegestaan = FPlatformBeschikbaar && (FBronnen == "anthropic" || FBronnen == "beide");
  ZetKnoppen();
  Meld("AI-status ververst.");
}

void TAiTab::LaadDebiteuren() {
  FDebiteurKeuze->clear();
  // Names and ids are cleared together, so combo index i always matches FDebiteurIds[i]. After a
  // failed load both stay empty.
  FDebiteurIds.clear();
  TJsonRijen debiteuren;
  if (!Probeer("Debiteuren laden mislukt: ",
               [&] { debiteuren = JsonNaarRijen(FSdk->DebiteurenList("{}"), "debiteuren", kDebiteuren.Leden()); }))
    return;
  QStringList namen;
  for (const TJsonRij& debiteur : debiteuren) {
    FDebiteurIds.push_back(debiteur[0]);
    namen << Q(debiteur[1]);
  }
  FDebiteurKeuze->addItems(namen);
  if (FDebiteurKeuze->count() > 0) FDebiteurKeuze->setCurrentIndex(0);
}

std::string TAiTab::GekozenDebiteurId() const {
  const int index = FDebiteurKeuze->currentIndex();
  // The combo reports -1 when it is empty. The range check also covers any mismatch with the id
  // list.
  if (index < 0 || index >= static_cast<int>(FDebiteurIds.size())) return {};
  return FDebiteurIds[static_cast<std::size_t>(index)];
}

// --- advice ------------------------------------------------------------------------------

void TAiTab::ZetKnoppen() {
  FLokaalKnop->setEnabled(FLokaalToegestaan);
  FPlatformKnop->setEnabled(FPlatformToegestaan);
}

void TAiTab::ZetBezig(bool bezig) {
  if (bezig) {
    FLokaalKnop->setEnabled(false);
    FPlatformKnop->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
    ZetKnoppen();
  }
}

void TAiTab::AdviesLokaalClick() {
  const std::string id = GekozenDebiteurId();
  if (id.empty()) {
    ToonInformatie(FAdviesMemo, "Kies eerst een debiteur.");
    return;
  }
  // Without a reachable Ollama or with no pulled model, the model list is empty and its index is
  // -1.
  if (FModelKeuze->currentIndex() < 0) {
    ToonInformatie(FAdviesMemo,
                   "Geen lokaal model beschikbaar; haal er een op met \"ollama pull\" (zie Installatiehulp).");
    return;
  }
  const std::string model = S(FModelKeuze->currentText());
  // From here the TBezig covers every return path. Its destructor also runs when Probeer fails or
  // an exception leaves this method.
  const TBezig bezig(*this, "Lokale AI denkt na (model " + model + ") - dit kan even duren...");
  std::string antwoord;
  if (!Probeer("Lokale AI mislukt: ", [&] {
        const std::string dossier = FSdk->AiGegevensDossier(IdBody("debiteur_id", id));
        // The dossier comes from the service, but the chat goes to the local model. The model gets
        // the dossier's "systeem" text and its "gegevens_met" member passed on as raw JSON.
        antwoord = OllamaChat(model, JsonTekst(dossier, "systeem", ""), JsonRuw(dossier, "gegevens_met"));
      }))
    return;
  // The reply is read outside Probeer, so an exception while reading it leaves this handler
  // instead of becoming a status text.
  ToonAdvies("lokaal, " + model, JsonTekst(antwoord, "samenvatting", ""), JsonTekst(antwoord, "advies", ""),
             JsonTekst(antwoord, "toon", ""), antwoord);
  Meld("Lokaal AI-advies klaar (gegevens zijn deze werkplek niet verlaten).");
}

void TAiTab::AdviesPlatformClick() {
  const std::string id = GekozenDebiteurId();
  if (id.empty()) {
    ToonInformatie(FAdviesMemo, "Kies eerst een debiteur.");
    return;
  }
  const TBezig bezig(*this, "Platform-AI (Claude) denkt na - dit kan even duren...");
  std::string antwoord;
  if (!Probeer("Platform-AI mislukt: ",
               [&] { antwoord = FSdk->AiSamenvatting(IdBody("debiteur_id", id)); }))
    return;
  // The platform reply nests the three texts under resultaat.met. A missing path gives an empty
  // text.
  const auto lid = [&](const char* naam) { return JsonPad(antwoord, {"resultaat", "met", naam}, ""); };
  ToonAdvies("platform, Claude", lid("samenvatting"), lid("advies"), lid("toon"), antwoord);
  Meld("Platform-AI-advies klaar.");
}

void TAiTab::ToonAdvies(const std::string& bron, const std::string& samenvatting, const std::string& advies,
                        const std::string& toon, const std::string& ruw) {
  QStringList regels = {Q("=== AI-advies (" + bron + ") - ALLEEN-LEZEN ==="), QString()};
  // With no summary found, the raw reply is shown instead, so an unexpected answer shape is still
  // visible.
  if (samenvatting.empty()) {
    regels << Regels(ruw);
  } else {
    regels << QStringLiteral("SAMENVATTING") << Regels(samenvatting) << QString() << QStringLiteral("ADVIES")
           << Regels(advies);
    // The tone line appears only when the reply has one. The TOON prefix goes through Regels
    // together with the tone text.
    if (!toon.empty()) regels << QString() << Regels("TOON: " + toon);
  }
  FAdviesMemo->setPlainText(regels.join('\n'));
}

// --- installation help -------------------------------------------------------------------

void TAiTab::InstallatiehulpClick() {
  // kOpnieuwControleren comes only from the "Opnieuw controleren" button through done(). Every
  // other way to close the dialog gives reject.
  if (zv::detail::MaakInstallatieHulp()->exec() == zv::detail::kOpnieuwControleren) StatusVerversenClick();
}

namespace zv::detail {

std::unique_ptr<QDialog> MaakInstallatieHulp() {
  constexpr int kBreedte = 560, kHoogte = 520;
  auto venster = std::make_unique<QDialog>();
  venster->setWindowTitle(QStringLiteral("Zalvento"));
  venster->setFixedSize(kBreedte, kHoogte);

  TMerkBalk balk;
  MaakKopBalk(balk, venster.get(), kBreedte);
  // The title comes from the text catalogue and is shown as written, never as markup.
  balk.TitelLabel->setTextFormat(Qt::PlainText);
  balk.TitelLabel->setText(Q(Tekst("ai_hulp_titel", "Lokale AI installeren")));

  QPlainTextEdit* memo = MaakMemo(venster.get(), 16, 60, 528, 408, true);
  memo->setPlainText(InstallatieTekst());

  auto* opnieuw = new QPushButton(QStringLiteral("Opnieuw controleren"), venster.get());
  opnieuw->setGeometry(276, 480, 160, 28);
  opnieuw->setAutoDefault(false);
  QObject::connect(opnieuw, &QPushButton::clicked, venster.get(),
                   [d = venster.get()] { d->done(kOpnieuwControleren); });
  // Enter, Escape and the close box all close without a new check.
  auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), venster.get());
  sluiten->setGeometry(444, 480, 100, 28);
  sluiten->setDefault(true);
  QObject::connect(sluiten, &QPushButton::clicked, venster.get(), &QDialog::reject);

  CentreerOpScherm(venster.get());
  PasThemaToe(venster.get(), HuidigThema(), IsCompact());
  return venster;
}

}  // namespace zv::detail
