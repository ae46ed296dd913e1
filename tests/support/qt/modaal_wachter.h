// Finding a control by its caption, and a watcher that answers every modal dialog of a test.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <vector>

// The first child of type T under tab whose text is tekst; null when there is none.
template <typename T>
T* Control(QWidget* tab, const QString& tekst) {
  for (T* c : tab->findChildren<T*>()) {
    if (c->text() == tekst) return c;
  }
  return nullptr;
}

// Answers every modal dialog that opens while it lives: records its texts, then closes a
// message box and answers a question with Ja or Nee.
class TModaalWachter {
 public:
  TModaalWachter() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Handel(); });
    timer_.start();
  }

  bool ja = false;
  std::vector<QStringList> gezien;  // the labels of each dialog, in order
  std::vector<bool> waarMelding;    // whether each was a message box

 private:
  void Handel() {
    QWidget* w = QApplication::activeModalWidget();
    // A property, not the address: a new dialog may come where a freed one was.
    if (!w || w->property("zvBeantwoord").toBool()) return;
    w->setProperty("zvBeantwoord", true);
    QStringList teksten;
    for (const QLabel* l : w->findChildren<QLabel*>())
      if (!l->text().isEmpty()) teksten << l->text();
    gezien.push_back(teksten);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      waarMelding.push_back(true);
      box->accept();
      return;
    }
    waarMelding.push_back(false);
    auto* knop = Control<QPushButton>(w, ja ? "&Ja" : "&Nee");
    if (knop) knop->click();
  }

  QTimer timer_;
};
