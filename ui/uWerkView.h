// What the main window and its work views share: a view reports each new status text by
// calling the main window's status callback with itself as sender; the main window reads the
// sender's own text and shows it in the status line and the log.
//
// A view that connects signals of its controls to its own code uses a QObject that dies with
// the view as the connection's context (the view itself, when it is a QObject), so that no
// signal reaches a freed view: its tab sheets outlive it until the administration panel goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The sender side of the status callback: every work view offers its latest status text.
class TStatusBron {
 public:
  virtual const std::string& StatusTekst() const = 0;

 protected:
  ~TStatusBron() = default;
};

// The main window's status callback, bound to the main window.
using TStatusCallback = std::function<void(const TStatusBron& sender)>;

class TKolommen;
class TLijst;

// The status part of the view contract: the latest text, and the main window's callback
// called with the view as sender after every change.
class TStatusMelder : public TStatusBron {
 public:
  explicit TStatusMelder(TStatusCallback AOnStatus) : FOnStatus(std::move(AOnStatus)) {}

  void Meld(const std::string& tekst);
  const std::string& StatusTekst() const override { return FStatus; }

  // The request guard: runs actie; an exception of any kind becomes the status mislukt +
  // its message and false. What actie covers is the caller's choice: a conversion error
  // while reading an accepted reply outside it reaches the standard error box.
  bool Probeer(const std::string& mislukt, const std::function<void()>& actie);

  // Asks vraag for a reply, reads the rows of its array with the members of kolommen and fills
  // lijst with the rows that houden keeps; request and reading are guarded with mislukt,
  // and after a failure the list keeps what it showed. The number of rows shown, or -1.
  int LaadLijst(TLijst* lijst, const TKolommen& kolommen, const std::string& mislukt,
                const std::function<std::string()>& vraag, const std::string& array,
                const std::function<bool(const std::vector<std::string>&)>& houden = nullptr);

  // actie as a handler that runs only while the view lives: a view's tab sheets belong to
  // the page control and outlive the view until the administration panel goes.
  std::function<void()> Zolang(std::function<void()> actie) const;

  TStatusCallback FOnStatus;
  std::string FStatus;

 protected:
  ~TStatusMelder() = default;

 private:
  std::shared_ptr<const bool> FLeeft = std::make_shared<const bool>(true);
};
