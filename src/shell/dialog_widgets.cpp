// SPDX-License-Identifier: MIT
#include "shell/dialog_widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "shell/label_fonts.h"
#include "shell/window_places.h"

namespace perchly {

namespace {

// A caption in another language may be wider than the English one the button was laid out for:
// its font shrinks until it fits, down to a floor, so that no letter is cut off.
constexpr int kCaptionPaddingPx = 6;
constexpr double kSmallestCaptionPoints = 6.0;
constexpr double kCaptionPointsStep = 0.25;

void fitCaption(QPushButton& button) {
  QFont f = button.font();
  const int room = button.width() - kCaptionPaddingPx;
  while (QFontMetrics(f).horizontalAdvance(button.text()) > room && f.pointSizeF() > kSmallestCaptionPoints)
    f.setPointSizeF(f.pointSizeF() - kCaptionPointsStep);
  if (f != button.font()) button.setFont(f);
}

}  // namespace

DialogWidgets::DialogWidgets(QWidget& window, Window& controls, const Program& program) : window_(window) {
  for (const auto& c : controls.controls()) add(*c, program);
}

void DialogWidgets::add(Control& c, const Program& program) {
  QWidget* w = nullptr;
  if (c.kind() == ControlKind::TextBox) {
    auto* edit = new QLineEdit(QString::fromStdString(c.caption()), &window_);
    edit->setFrame(false);
    connect(edit, &QLineEdit::textEdited, this,
            [&c](const QString& text) { c.textEntered(text.toStdString()); });
    edit->installEventFilter(this);
    w = edit;
  } else if (c.kind() == ControlKind::Button) {
    auto* button = new QPushButton(QString::fromStdString(c.caption()), &window_);
    // Enter works the focused button, as Space does; it reaches the window only from elsewhere.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [&c] { c.deliver(MouseEvent::Click, {}); });
    w = button;
  } else {
    return;
  }
  w->setAccessibleName(QString::fromStdString(program.describe(c).name));
  if (!c.font().family.empty()) w->setFont(qtFont(c.font()));
  w->setGeometry(pixelRect(c));
  if (auto* button = qobject_cast<QPushButton*>(w)) fitCaption(*button);
  w->setEnabled(c.enabled());
  widgets_.insert(&c, w);
}

bool DialogWidgets::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyRelease) {
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it)
      if (it.value() == watched) it.key()->keyReleased();
  }
  return QObject::eventFilter(watched, e);
}

bool DialogWidgets::controlChanged(const Control& control, Change what) {
  QWidget* w = widgets_.value(&control);
  if (!w) return false;
  switch (what) {
    case Change::Text:
      if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        QString text = QString::fromStdString(control.caption());
        if (edit->text() != text) edit->setText(text);
      }
      break;
    case Change::Enabled:
      w->setEnabled(control.enabled());
      break;
    case Change::Visible:
      w->setVisible(control.visible());
      break;
    case Change::Focus:
      window_.activateWindow();
      w->setFocus(Qt::OtherFocusReason);
      break;
    case Change::Geometry:
      w->setGeometry(pixelRect(control));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace perchly
