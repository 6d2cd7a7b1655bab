// SPDX-License-Identifier: MIT
#include "shell/dialogs_qt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace perchly {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::Warning:
      break;
  }
  return QMessageBox::Warning;
}

}  // namespace

MessageAnswer QtDialogs::messageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                    MessageIcon icon) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  box.setIcon(iconOf(icon));
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (buttons == MessageButtons::YesNo) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.exec();
  return MessageAnswer::Ok;
}

}  // namespace perchly
