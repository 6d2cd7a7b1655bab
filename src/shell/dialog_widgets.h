// SPDX-License-Identifier: MIT
#pragma once
// The real text boxes and buttons of a window's controls of those kinds (the add-link
// dialog's), kept in step with their controls: what is typed and clicked goes to the control,
// what the behaviour changes goes to the widget.

#include <QHash>
#include <QObject>
#include <QWidget>

#include "app/program.h"
#include "core/window.h"

namespace perchly {

class DialogWidgets final : public QObject {
 public:
  // Made on `window`, named for accessibility tools as the program describes their controls.
  DialogWidgets(QWidget& window, Window& controls, const Program& program);
  // The change of a control that has a widget; false for any other control.
  bool controlChanged(const Control& control, Change what);

 protected:
  // A key released in a widget is told to its control.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void add(Control& control, const Program& program);

  QWidget& window_;
  QHash<const Control*, QWidget*> widgets_;  // owned by the window
};

}  // namespace perchly
