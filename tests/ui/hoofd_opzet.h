// Shared set-up of the main-window tests: a temporary settings folder (beside a pretended
// executable), a real test service with a login reply, and a main window whose login step
// logs in through the session directly instead of through the dialog.
#pragma once

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>

#include "dichte_poort.h"
#include "testdienst.h"
#include "uOllama.h"
#include "uApi.h"
#include "uMain.h"
#include "werkmappen.h"

// A login reply that ends with "klaar" for the given role and company.
inline std::string LoginAntwoord(const std::string& gebruiker, const std::string& rol,
                                 const std::string& klantRol = "", const std::string& klantNaam = "") {
  return R"({"ok":true,"stap":"klaar","token":"tok-1","username":")" + gebruiker + R"(","rol":")" + rol +
         R"(","klant_rol":")" + klantRol + R"(","klant":{"naam":")" + klantNaam + R"("}})";
}

class THoofdOpzet : public ::testing::Test {
 protected:
  void SetUp() override {
    dienst_.Standaard(TScriptAntwoord::Json(R"({"ok":true})"));
    dienst_.Pad("/downloads/versie.txt", TScriptAntwoord::Json("niet gevonden", 404));
    zv::seam::ZetOllamaPoort(geenLokaalModel_.Poort());  // the AI tab finds no local model, whatever runs here
  }

  // Scripts the reply of every following login.
  void LoginAls(const std::string& rol, const std::string& klantRol = "", const std::string& klantNaam = "") {
    dienst_.Actie("login", TScriptAntwoord::Json(LoginAntwoord("jan", rol, klantRol, klantNaam)));
  }

  void TearDown() override {
    form_.reset();
    zv::seam::ZetOllamaPoort(0);
  }

  // Creates the main window; its login step logs in through the session when inloggen is true.
  THoofdForm& Maak() {
    form_ = std::make_unique<THoofdForm>();
    form_->FInloggenDialoog = [this](TZvApi& api) {
      ++dialogen_;
      if (!inloggen_) return false;
      api.SetServerUrl(dienst_.ApiUrl());
      api.Login("jan", "geheim", "");
      return api.IsIngelogd();
    };
    return *form_;
  }

  // The settings folder: beside the pretended executable.
  std::filesystem::path SettingsMap() const { return mappen_.Bin(); }
  std::string Instelling() const { return TWerkMappen::Lees(mappen_.BinIni()); }

  QStringList LogRegels() const { return form_->FLog->toPlainText().split('\n', Qt::SkipEmptyParts); }
  // Log lines without their time stamp "hh:nn:ss" and the two spaces after it.
  QStringList LogTeksten() const {
    QStringList uit;
    for (const QString& regel : LogRegels()) uit << regel.mid(10);
    return uit;
  }

  std::vector<TOpgenomenVerzoek> VerzoekenVoor(const std::string& actie) const {
    std::vector<TOpgenomenVerzoek> uit;
    for (const auto& v : dienst_.Verzoeken()) {
      if (v.Param("action") == actie) uit.push_back(v);
    }
    return uit;
  }

  TWerkMappen mappen_;
  TDichtePoort geenLokaalModel_;
  TTestDienst dienst_;
  std::unique_ptr<THoofdForm> form_;
  bool inloggen_ = true;
  int dialogen_ = 0;
};
