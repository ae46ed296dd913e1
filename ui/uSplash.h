// The about box, shown as a splash at start-up and from the help menu, and the one way the
// client opens a web address.
#pragma once

#include <QDialog>
#include <QLabel>
#include <functional>

class TSplashForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSplashForm(QWidget* eigenaar = nullptr);

  // Opens the web application; the about box stays open.
  void LinkKlik();
};

// Shows the about box modally until the user closes it.
void ToonOver(QWidget* eigenaar = nullptr);

// Hands adres, as one argument, to the desktop's handler for web addresses; the outcome is
// not looked at.
void OpenLink(const QString& adres);

// A link label: its action runs, under the standard error handling, when the left button is
// released over it, as a click does; a press that is dragged off the label and released
// elsewhere does nothing.
class TKlikLabel : public QLabel {
 public:
  TKlikLabel(const QString& tekst, QWidget* ouder, std::function<void()> klik);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> FKlik;
};
