// Anchors: a control keeps its distance to chosen edges of its parent when the parent is
// resized. Every anchored control of every window goes through Veranker.
#pragma once

#include <QFlags>
#include <QSize>

class QWidget;

enum class TAnker { Links = 1, Boven = 2, Rechts = 4, Onder = 8 };
Q_DECLARE_FLAGS(TAnkers, TAnker)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnkers)

inline constexpr TAnkers AlleAnkers = TAnkers(TAnker::Links) | TAnker::Boven | TAnker::Rechts | TAnker::Onder;

// Records the control's distances to its parent's edges and keeps them on every later
// resize of the parent: an edge anchored on both sides stretches, one side keeps that
// distance, neither side keeps the control's centre offset. The distances are taken
// against ouderMaat when given (a layout made for a design size), else the parent's
// present size. Calling it again replaces the anchors; moving the control in code
// re-records its distances at the parent's next resize.
void Veranker(QWidget* control, TAnkers ankers, QSize ouderMaat = QSize());
