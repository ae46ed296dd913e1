// The login dialog: user name and password, the authenticator code when the service asks
// for it, the server address kept in the settings file and the forgotten-password request.
#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;
class TZvApi;
struct TLoginResultaat;

class TLoginForm : public QDialog {
  Q_OBJECT

 public:
  // The session is borrowed; the dialog never frees it.
  explicit TLoginForm(TZvApi& api, QWidget* parent = nullptr);

  void ToonPaneel(QWidget* paneel);

  void InloggenKlik();
  void CodeBevestigen();
  void WisCode();
  std::string Code() const;
  void MfaAnnuleren();
  void InstellingenKlik();
  void InstellingenOpslaan();
  void InstellingenTerug();
  void VergetenKlik();
  void VergetenVerzenden();
  void VergetenTerug();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BouwInlogPaneel();
  void BouwInstellingenPaneel();
  void BouwMfaPaneel();
  void BouwVergetenPaneel();
  QWidget* MaakPaneel();

  bool InlogToets(QObject* object, QKeyEvent* event);
  bool InstellingenToets(QObject* object, QKeyEvent* event);
  bool VergetenToets(QObject* object, QKeyEvent* event);
  bool CijferToets(int index, QKeyEvent* event);
  void CijferKeyDown(int index);
  void CijferGewijzigd(int index);

  void ZetServerUrlUitInstellingen();
  std::string Gebruiker() const;
  void VoltooiLogin(const TLoginResultaat& resultaat, bool naCode);
  void ToonVergetenInfo(const std::string& tekst, bool fout);
  int CijferIndex(QObject* object) const;

  TZvApi* FApi;
  std::string FChallenge;
  QWidget* FInlogPaneel = nullptr;
  QWidget* FInstellingenPaneel = nullptr;
  QWidget* FMfaPaneel = nullptr;
  QWidget* FVergetenPaneel = nullptr;
  QLineEdit* FGebruikerInvoer = nullptr;
  QLineEdit* FWachtwoordInvoer = nullptr;
  QLineEdit* FUrlInvoer = nullptr;
  QLineEdit* FSecretInvoer = nullptr;
  QLineEdit* FIdentiteitInvoer = nullptr;
  std::array<QLineEdit*, 6> FCijfers{};
  bool FBezig = false;
  QLabel* FInlogFout = nullptr;
  QLabel* FMfaFout = nullptr;
  QLabel* FVergetenInfo = nullptr;
  QLabel* FLinkLabel = nullptr;
};

// Shows the login dialog modally over the session; true when a login step completed it.
bool InloggenDialoog(TZvApi& api);

// The "ui_thema" of the last completed login (empty when none was sent or no login completed).
std::string LoginThema();
