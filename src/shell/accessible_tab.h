// SPDX-License-Identifier: MIT
#pragma once
// The tab's windowless controls for accessibility tools: the tab window lists them as its
// children, each with the name, role and state the behaviour gives it, in the keyboard's order.

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "app/program.h"
#include "core/window.h"

namespace perchly {

// What the accessible side needs of a window of the program's: which window it is, and whose.
class AccessibleWindow {
 public:
  // The add-link dialog's text boxes and buttons are its own widgets; the tab's controls are
  // windowless.
  enum class Kind : std::uint8_t { Tab, Dialog, Other };
  virtual Kind accessibleKind() const = 0;
  virtual Program& program() const = 0;

 protected:
  ~AccessibleWindow() = default;
};

class ControlAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ControlAccessible(QWidget* window, Program& program, Control& control)
      : window_(window), program_(program), control_(control) {}

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Pressing (or toggling) works the control as a click does.
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> window_;
  Program& program_;
  Control& control_;
};

class TabAccessible final : public QAccessibleWidget, private QAccessible::ActivationObserver {
 public:
  TabAccessible(QWidget* window, Program& program);
  ~TabAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  // The control's interface, or null when it is none of the children.
  QAccessibleInterface* childFor(const Control& control) const;
  // The children whose name or state (showing on the screen too) differs from what tools were
  // last told (or, the first time, from when tools began to listen).
  std::vector<int> changedSinceTold();

 private:
  // Tools began (or stopped) listening: what they see from now on is what they were told.
  void accessibilityActiveChanged(bool active) override;
  void rememberTold();

  struct Told {
    ControlDescription description;
    bool showing = false;
    friend bool operator==(const Told&, const Told&) = default;
  };
  Told toldOf(const Control& control) const {
    return {program_.describe(control), program_.showing(control)};
  }

  Program& program_;
  mutable std::vector<QAccessible::Id> ids_;  // made when first asked for
  std::vector<Told> told_;
  bool toldKnown_ = false;  // no tool listened yet: nothing was told
};

// Hands accessibility tools the interfaces of the windows that are AccessibleWindows; installed
// once by the shell.
void installTabAccessibility();
// The control's own interface (its window's child), or null when it is not one of them.
QAccessibleInterface* accessibleControl(QWidget* window, const Control& control);

}  // namespace perchly
