// The administration panel: fills the main window's host panel and owns the one page control
// on which every work view puts its tab sheets; its own tabs are the four administration tabs.
#pragma once

#include <memory>
#include <string>

#include <QFrame>

#include "uWerkView.h"

class QTabWidget;
class TZvApi;
class TZvApiSdk;

class TBeheerPaneel : public QFrame, public TStatusBron {
  Q_OBJECT
 public:
  TBeheerPaneel(QWidget* AOwner, TZvApi& AApi, TStatusCallback AOnStatus);
  ~TBeheerPaneel() override;

  // The first load after each login.
  void LaadAlles();
  void Meld(const std::string& tekst);
  const std::string& StatusTekst() const override { return FStatus; }

  TZvApi& FApi;
  std::unique_ptr<TZvApiSdk> FSdk;
  TStatusCallback FOnStatus;
  std::string FStatus;
  QTabWidget* FTabbladen;
};
