// SPDX-License-Identifier: MIT
// The tab's controls as accessibility tools see them, through Qt's own accessibility API, on the
// real shell windows (offscreen) of a program run on the virtual-time host.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "shell/accessible_tab.h"
#include "shell/windows.h"

namespace perchly::test {
namespace {

QWidget* topLevelTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title) return w;
  return nullptr;
}

class AccessibleTab : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.open();
    shell_ = std::make_unique<Shell>(h_.program());
    QWidget* tab = topLevelTitled(QString::fromStdString(h_.tab().caption()));
    ASSERT_NE(tab, nullptr);
    iface_ = QAccessible::queryAccessibleInterface(tab);
    ASSERT_NE(iface_, nullptr);
  }
  void TearDown() override { shell_.reset(); }

  QAccessibleInterface* childNamed(const std::string& name) {
    for (int i = 0; i < iface_->childCount(); ++i)
      if (iface_->child(i)->text(QAccessible::Name).toStdString() == name) return iface_->child(i);
    ADD_FAILURE() << "no child named " << name;
    return nullptr;
  }

  Harness h_;
  std::unique_ptr<Shell> shell_;
  QAccessibleInterface* iface_ = nullptr;
};

struct ChildCase {
  int index;
  const char* name;
  QAccessible::Role role;
  bool checkable, checked, disabled;
};

TEST_F(AccessibleTab, ListsTheControlsInTheKeyboardsOrderWithNamesRolesAndStates) {
  EXPECT_EQ(iface_->role(), QAccessible::Window);
  EXPECT_EQ(iface_->text(QAccessible::Name).toStdString(), "Perchly-Blue");
  ASSERT_EQ(iface_->childCount(), 40);
  const ChildCase cases[] = {
      {0, "Slot 1: Debian", QAccessible::Link, false, false, false},
      {1, "Edit slot 1", QAccessible::Button, false, false, false},
      {6, "Slot 4: Wiki", QAccessible::Link, false, false, false},
      {8, "Slot 5: empty", QAccessible::Button, false, false, true},
      {9, "Add a link to slot 5", QAccessible::Button, false, false, false},
      {18, "Slot 0: empty", QAccessible::Button, false, false, true},
      {20, "Page 1", QAccessible::Button, true, true, false},
      {21, "Page 2", QAccessible::Button, true, false, false},
      {29, "Stay on top: on", QAccessible::CheckBox, true, true, false},
      {30, "New version", QAccessible::Button, false, false, true},
      {31, "Auto-retract: off", QAccessible::CheckBox, true, false, true},
      {32, "Sound: on", QAccessible::CheckBox, true, true, false},
      {33, "Open on pointing: off", QAccessible::CheckBox, true, false, false},
      {34, "Exit", QAccessible::Button, false, false, false},
      {35, "Products", QAccessible::Link, false, false, false},
      {39, "Home page", QAccessible::Link, false, false, false},
  };
  for (const ChildCase& c : cases) {
    QAccessibleInterface* child = iface_->child(c.index);
    ASSERT_NE(child, nullptr) << c.index;
    EXPECT_EQ(child->text(QAccessible::Name).toStdString(), c.name) << c.index;
    EXPECT_EQ(child->role(), c.role) << c.name;
    EXPECT_EQ(child->state().checkable, c.checkable) << c.name;
    EXPECT_EQ(child->state().checked, c.checked) << c.name;
    EXPECT_EQ(child->state().disabled, c.disabled) << c.name;
    EXPECT_EQ(child->parent(), iface_) << c.name;
    EXPECT_EQ(iface_->indexOfChild(child), c.index) << c.name;
  }
}

TEST_F(AccessibleTab, AChildLiesWhereItsControlIsDrawn) {
  QAccessibleInterface* slot = iface_->child(4);  // slot 2
  const QRect r = slot->rect();
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(iface_->childAt(r.left() + 2, r.center().y()), slot);
  QAccessibleInterface* lamp = iface_->child(5);
  EXPECT_EQ(iface_->childAt(lamp->rect().center().x(), lamp->rect().center().y()), lamp)
      << "the lamp lies over its slot";
}

TEST_F(AccessibleTab, ToggleActionWorksTheOptionAndItsStateFollows) {
  QAccessibleInterface* onTop = childNamed("Stay on top: on");
  ASSERT_NE(onTop, nullptr);
  QAccessibleActionInterface* action = onTop->actionInterface();
  ASSERT_NE(action, nullptr);
  ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  action->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(h_.stored("ont"), "0") << "the click's own handler ran";
  EXPECT_EQ(onTop->text(QAccessible::Name).toStdString(), "Stay on top: off");
  EXPECT_FALSE(onTop->state().checked);
}

TEST_F(AccessibleTab, AModeChangeTellsOfEveryChildItChanged) {
  auto* tab = dynamic_cast<TabAccessible*>(iface_);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->changedSinceTold(), std::vector<int>{}) << "nothing changed yet";
  h_.click(h_.tab(), ControlId::ModeButton, 2);
  // Page 3 holds slot 5 only: slots 0..3 and their lamps are empty now, slot 5 and its lamp
  // filled; page 1 unpressed, page 3 pressed.
  EXPECT_EQ(tab->changedSinceTold(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 22}));
  EXPECT_EQ(tab->changedSinceTold(), std::vector<int>{}) << "told once";
}

// A tool that begins to listen sees the tab as it is then: what changes after is told, even
// when it only brings back how the tab was before.
TEST_F(AccessibleTab, WhatChangesAfterAToolBeginsToListenIsTold) {
  auto* tab = dynamic_cast<TabAccessible*>(iface_);
  ASSERT_NE(tab, nullptr);
  h_.click(h_.tab(), ControlId::ModeButton, 2);
  QAccessible::setActive(true);
  h_.click(h_.tab(), ControlId::ModeButton, 0);
  EXPECT_EQ(tab->changedSinceTold(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 20, 22}));
  QAccessible::setActive(false);
}

TEST_F(AccessibleTab, PressOnAModeShowsItsPage) {
  QAccessibleInterface* page3 = childNamed("Page 3");
  ASSERT_NE(page3, nullptr);
  page3->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_TRUE(page3->state().checked);
  EXPECT_FALSE(childNamed("Page 1")->state().checked);
  EXPECT_EQ(iface_->child(10)->text(QAccessible::Name).toStdString(), "Slot 6: Five");
}

// Without a running accessibility bus Qt hands no events on; what a tool asks on hearing
// one, the focused child and its state, follows the keys.
TEST_F(AccessibleTab, TheFocusedChildFollowsTheKeys) {
  EXPECT_EQ(iface_->focusChild(), nullptr) << "no frame before a key";
  for (Key k : {Key::Tab, Key::Down, Key::Tab}) h_.tab().keyPressed(k);
  ASSERT_NE(iface_->focusChild(), nullptr);
  EXPECT_EQ(iface_->focusChild()->text(QAccessible::Name).toStdString(), "Page 1");
  EXPECT_TRUE(iface_->focusChild()->state().focused);
  EXPECT_FALSE(iface_->child(2)->state().focused) << "slot 2 had it before";
}

TEST_F(AccessibleTab, TheAddLinkDialogsWidgetsHaveNames) {
  h_.click(h_.tab(), ControlId::SlotLamp, 0);
  ASSERT_TRUE(h_.dialog().visible());
  QWidget* dialog = topLevelTitled(QString::fromStdString(h_.dialog().caption()));
  ASSERT_NE(dialog, nullptr);
  QStringList names;
  for (QWidget* w : dialog->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) names << w->accessibleName();
  names.sort();
  EXPECT_EQ(names, (QStringList{"Cancel", "Link name", "OK", "Web address"}));
}

// A screen reader waits for the answer to its call: the exit question must not hold it.
TEST_F(AccessibleTab, AnActionAnswersAtOnceAndWorksFromTheEventLoop) {
  h_.host().answers.push_back(MessageAnswer::No);
  QAccessibleInterface* exit = childNamed("Exit");
  ASSERT_NE(exit, nullptr);
  exit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(h_.host().boxes.empty()) << "asked inside the tool's call";
  QCoreApplication::processEvents();
  ASSERT_EQ(h_.host().boxes.size(), 1u) << "the exit question, from the event loop";
  EXPECT_FALSE(h_.program().ended()) << "answered No";
}

TEST_F(AccessibleTab, TheAddLinkDialogIsADialog) {
  h_.click(h_.tab(), ControlId::SlotLamp, 0);
  ASSERT_TRUE(h_.dialog().visible());
  QWidget* dialog = topLevelTitled(QString::fromStdString(h_.dialog().caption()));
  ASSERT_NE(dialog, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dialog);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Dialog);
  EXPECT_GE(iface->childCount(), 4) << "its boxes and buttons";
}

// Docked, the tab shows only its strip: no control is on the screen for a tool to work.
TEST(AccessibleDockedTab, NoControlShowsAndAPressOnOneDoesNothing) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  Shell shell(h.program());
  QWidget* tab = topLevelTitled(QString::fromStdString(h.tab().caption()));
  ASSERT_NE(tab, nullptr);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tab);
  ASSERT_NE(iface, nullptr);
  ASSERT_EQ(iface->childCount(), 40);
  for (int i = 0; i < iface->childCount(); ++i)
    EXPECT_TRUE(iface->child(i)->state().invisible) << iface->child(i)->text(QAccessible::Name).toStdString();
  QAccessibleInterface* slot = iface->child(0);
  ASSERT_EQ(slot->text(QAccessible::Name).toStdString(), "Slot 1: Debian");
  slot->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  h.settle(8);
  EXPECT_FALSE(h.program().slide().isOut()) << "the tab stays docked";
  EXPECT_TRUE(h.host().urls.empty());
  auto* tabIface = dynamic_cast<TabAccessible*>(iface);
  ASSERT_NE(tabIface, nullptr);
  EXPECT_EQ(tabIface->changedSinceTold(), std::vector<int>{}) << "nothing new while docked";
  h.openTab();
  EXPECT_FALSE(slot->state().invisible) << "open, it shows";
  EXPECT_EQ(tabIface->changedSinceTold().size(), 40u) << "every control came on the screen";
}

}  // namespace
}  // namespace perchly::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
