// What the main window and its work views share: a view reports each new status text by
// calling the main window's status callback with itself as sender; the main window reads the
// sender's own text and shows it in the status line and the log.
//
// A view that connects signals of its controls to its own code uses a QObject that dies with
// the view as the connection's context (the view itself, when it is a QObject), so that no
// signal reaches a freed view: its tab sheets outlive it until the administration panel goes.
#pragma once

#include <functional>
#include <string>

// The sender side of the status callback: every work view offers its latest status text.
class TStatusBron {
 public:
  virtual const std::string& StatusTekst() const = 0;

 protected:
  ~TStatusBron() = default;
};

// The main window's status callback, bound to the main window.
using TStatusCallback = std::function<void(const TStatusBron& sender)>;
