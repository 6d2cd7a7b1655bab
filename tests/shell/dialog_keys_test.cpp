// SPDX-License-Identifier: MIT
// The add-link dialog's real widgets (offscreen) over the virtual-time host: Enter works the
// button that has the keyboard, as Space does, and reaches the dialog from a text box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "harness.h"
#include "shell/windows.h"

namespace perchly::test {
namespace {

class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.open();
    shell_ = std::make_unique<Shell>(h_.program());
    h_.click(h_.tab(), ControlId::SlotLamp, 4);  // slot 5, empty
    ASSERT_TRUE(h_.dialog().visible());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromStdString(h_.dialog().caption()) && w->isVisible()) dialog_ = w;
    ASSERT_NE(dialog_, nullptr);
    // Typed into both boxes, as the user does.
    for (auto [id, text] :
         {std::pair{ControlId::UrlBox, "http://five.example/"}, std::pair{ControlId::NameBox, "Five"}})
      Harness::type(h_.dialog().control(id), text);
    ASSERT_TRUE(h_.dialog().control(ControlId::OkButton).enabled());
  }
  void TearDown() override { shell_.reset(); }

  template <typename W>
  W* widgetNamed(const char* name) {
    for (W* w : dialog_->findChildren<W*>())
      if (w->accessibleName() == name) return w;
    ADD_FAILURE() << "no widget named " << name;
    return nullptr;
  }
  static void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  std::string savedName() { return h_.program().links().names[0][4]; }

  Harness h_;
  std::unique_ptr<Shell> shell_;
  QWidget* dialog_ = nullptr;
};

TEST_F(DialogKeys, EnterOnCancelCancels) {
  pressKey(widgetNamed<QPushButton>("Cancel"), Qt::Key_Return);
  EXPECT_FALSE(h_.dialog().visible());
  EXPECT_EQ(savedName(), "") << "nothing saved";
}

TEST_F(DialogKeys, EnterOnOkSaves) {
  pressKey(widgetNamed<QPushButton>("OK"), Qt::Key_Enter);
  EXPECT_FALSE(h_.dialog().visible());
  EXPECT_EQ(savedName(), "Five");
}

TEST_F(DialogKeys, EnterInATextBoxIsOk) {
  pressKey(widgetNamed<QLineEdit>("Link name"), Qt::Key_Return);
  EXPECT_FALSE(h_.dialog().visible());
  EXPECT_EQ(savedName(), "Five");
}

}  // namespace
}  // namespace perchly::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
