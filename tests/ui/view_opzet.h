// Shared set-up of the tests of a plain work view: a session logged in at the scripted test
// service, a page control on a shown host at the main window's page size, the statuses the
// view reports, the requests per action, and pictures of its tabs.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QRect>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hoofd_opzet.h"
#include "qt/lijst_hulp.h"
#include "qt/modaal_wachter.h"
#include "testdienst.h"
#include "uApi.h"
#include "uTeksten.h"
#include "uThema.h"
#include "uWerkKit.h"

template <class TView>
class TViewOpzet : public ::testing::Test {
 protected:
  void SetUp() override {
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    host_.resize(928, 640);
    tabs_ = new TPaginaControl(&host_);
    tabs_->setGeometry(host_.rect());
    VulOuder(host_, *tabs_);
  }

  void TearDown() override {
    view_.reset();  // before its sheets, as the main window frees them
    VrijTeksten();
  }

  // Logs the session in through the test service, then builds the view and shows the host.
  TView& Maak() {
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", "klant", "gebruiker", "Korenbloem")));
    api_.SetServerUrl(dienst_.ApiUrl());
    api_.Login("jan", "geheim", "");
    dienst_.WisVerzoeken();
    view_ = std::make_unique<TView>(tabs_, api_, [this](const TStatusBron& sender) {
      EXPECT_EQ(&sender, static_cast<const TStatusBron*>(view_.get()));
      statussen_.push_back(sender.StatusTekst());
    });
    host_.show();
    return *view_;
  }

  // A mouse click on a row, as the user gives it (its tab comes to the front first).
  void Klik(TLijst* lijst, int rij) {
    tabs_->setCurrentWidget(lijst->parentWidget());
    ASSERT_LT(rij, lijst->AantalRijen());
    KlikRij(lijst, rij);
  }

  std::string LaatsteStatus() const { return statussen_.empty() ? "" : statussen_.back(); }

  // Renders tab sheet index to <build>/afbeeldingen/<naam>.png under the standard theme.
  void Afbeelding(int index, const QString& naam) {
    const QString map = QStringLiteral(ZV_BUILD_DIR "/afbeeldingen");
    ASSERT_TRUE(QDir().mkpath(map));
    PasThemaToe(&host_, 0, false);
    tabs_->setCurrentIndex(index);
    const QImage beeld = host_.grab().toImage();
    EXPECT_EQ(beeld.size(), host_.size());
    EXPECT_TRUE(beeld.save(map + "/" + naam + ".png")) << naam.toStdString();
  }

  TTestDienst dienst_;
  TZvApi api_;
  QWidget host_;
  TPaginaControl* tabs_ = nullptr;  // owned by host_
  std::unique_ptr<TView> view_;
  std::vector<std::string> statussen_;
  TModaalWachter wachter_;
};

using TPlekken = std::vector<std::pair<QWidget*, QRect>>;

// A control stands where placed; a label is as wide as placed, or wider when its text needs it.
inline void VerwachtPlekken(const TPlekken& plekken) {
  for (const auto& [control, plek] : plekken) {
    ASSERT_NE(control, nullptr) << plek.x() << "," << plek.y();
    QRect verwacht = plek;
    if (const auto* label = qobject_cast<const QLabel*>(control))
      verwacht.setWidth(std::max(plek.width(), label->fontMetrics().horizontalAdvance(label->text())));
    EXPECT_EQ(control->geometry(), verwacht) << control->metaObject()->className() << " at " << plek.x() << ","
                                             << plek.y();
  }
}
