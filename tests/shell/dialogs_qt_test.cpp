// SPDX-License-Identifier: MIT
// The real message boxes (offscreen): what each kind shows, and what each key answers.

#include "shell/dialogs_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "support/case_names.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names

struct BoxCase {
  const char* name;
  MessageButtons buttons;
  MessageIcon icon;
  int key;
  QMessageBox::Icon shownIcon;
  QList<QMessageBox::StandardButton> shownButtons;
  MessageAnswer answer;
};

const BoxCase kBoxes[] = {
    {"question enter says yes",
     MessageButtons::YesNo,
     MessageIcon::Question,
     Qt::Key_Return,
     QMessageBox::Question,
     {QMessageBox::Yes, QMessageBox::No},
     MessageAnswer::Yes},
    {"question escape says no",
     MessageButtons::YesNo,
     MessageIcon::Question,
     Qt::Key_Escape,
     QMessageBox::Question,
     {QMessageBox::Yes, QMessageBox::No},
     MessageAnswer::No},
    {"warning enter says ok",
     MessageButtons::Ok,
     MessageIcon::Warning,
     Qt::Key_Return,
     QMessageBox::Warning,
     {QMessageBox::Ok},
     MessageAnswer::Ok},
    {"warning with yes and no",
     MessageButtons::YesNo,
     MessageIcon::Warning,
     Qt::Key_Escape,
     QMessageBox::Warning,
     {QMessageBox::Yes, QMessageBox::No},
     MessageAnswer::No},
};

class MessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBox, ShowsItsKindAndAnswersTheKey) {
  const BoxCase& c = GetParam();
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  bool onTop = false;
  // Looks at the box once it is up, then presses the key in it.
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    look.stop();
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    for (QAbstractButton* b : box->buttons()) buttons.push_back(box->standardButton(b));
    onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &press);
  });
  look.start();
  // A box that never closes ends the test by its deadline instead of hanging it.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  deadline.start(20000);

  QtDialogs dialogs;
  const MessageAnswer answer = dialogs.messageBox("Quit Perchly-Blue?", "Perchly", c.buttons, c.icon);

  EXPECT_EQ(title, "Perchly");
  EXPECT_EQ(text, "Quit Perchly-Blue?");
  EXPECT_EQ(icon, c.shownIcon);
  std::sort(buttons.begin(), buttons.end());
  QList<QMessageBox::StandardButton> expected = c.shownButtons;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(buttons, expected);
  EXPECT_TRUE(onTop);
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBox, ::testing::ValuesIn(kBoxes), test::CaseName<BoxCase>);

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
