// SPDX-License-Identifier: MIT
#include "shell/dialogs_qt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace perchly {

int QtDialogs::messageBox(const std::string& text, const std::string& title, int style) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  if ((style & 0x70) == mb::kQuestion) box.setIcon(QMessageBox::Question);
  if ((style & 0x70) == mb::kExclamation) box.setIcon(QMessageBox::Warning);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if ((style & 0x0F) == mb::kYesNo) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? mb::kYes : mb::kNo;
  }
  box.exec();
  return 1;
}

}  // namespace perchly
