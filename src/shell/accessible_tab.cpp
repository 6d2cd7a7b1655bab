// SPDX-License-Identifier: MIT
#include "shell/accessible_tab.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include "shell/window_places.h"

namespace perchly {

namespace {

int indexIn(const std::vector<Control*>& controls, const Control& control) {
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == &control) return static_cast<int>(i);
  return -1;
}

QAccessibleInterface* tabFactory(const QString&, QObject* object) {
  auto* window = dynamic_cast<AccessibleWindow*>(object);
  if (!window || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  switch (window->accessibleKind()) {
    case AccessibleWindow::Kind::Dialog:
      return new QAccessibleWidget(widget, QAccessible::Dialog);
    case AccessibleWindow::Kind::Tab:
      return new TabAccessible(widget, window->program());
    case AccessibleWindow::Kind::Other:
      break;
  }
  return nullptr;
}

}  // namespace

QWindow* ControlAccessible::window() const { return window_ ? window_->windowHandle() : nullptr; }

QAccessibleInterface* ControlAccessible::parent() const {
  return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
}

QString ControlAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return {};
  return QString::fromStdString(program_.describe(control_).name);
}

QRect ControlAccessible::rect() const {
  if (!window_) return {};
  QRect r = pixelRect(control_);
  return {window_->mapToGlobal(r.topLeft()), r.size()};
}

QAccessible::Role ControlAccessible::role() const {
  switch (program_.describe(control_).role) {
    case ControlRole::Link:
      return QAccessible::Link;
    case ControlRole::CheckBox:
      return QAccessible::CheckBox;
    case ControlRole::TextBox:
      return QAccessible::EditableText;
    case ControlRole::Button:
      break;
  }
  return QAccessible::Button;
}

QAccessible::State ControlAccessible::state() const {
  const ControlDescription d = program_.describe(control_);
  QAccessible::State s;
  s.focusable = true;
  s.focused = control_.window().keyFocus() == &control_;
  // Off the screen (the docked tab's panel) it is neither showing nor visible.
  s.invisible = !program_.showing(control_);
  s.offscreen = s.invisible;
  s.disabled = !d.available;
  s.checkable = d.checkable;
  s.checked = d.checked;
  s.linked = d.role == ControlRole::Link;
  return s;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList ControlAccessible::actionNames() const {
  if (program_.describe(control_).checkable) return {toggleAction()};
  return {pressAction()};
}

void ControlAccessible::doAction(const QString& name) {
  if (!window_ || (name != pressAction() && name != toggleAction())) return;
  // The tool's call is answered at once: what the control does (a question, a slide) runs from
  // the event loop.
  QTimer::singleShot(0, window_.data(),
                     [program = &program_, control = &control_] { program->press(*control); });
}

// ---------------------------------------------------------------------------------------------

// Qt makes the interface when the window is first shown, listened to or not: what was told is
// worked out only once a tool listens, so that a start without one does not pay for it.
TabAccessible::TabAccessible(QWidget* window, Program& program)
    : QAccessibleWidget(window, QAccessible::Window), program_(program) {
  QAccessible::installActivationObserver(this);
  if (QAccessible::isActive()) rememberTold();
}

void TabAccessible::accessibilityActiveChanged(bool active) {
  if (active) rememberTold();
}

void TabAccessible::rememberTold() {
  told_.clear();
  for (const Control* c : program_.keyboardControls()) told_.push_back(toldOf(*c));
  toldKnown_ = true;
}

std::vector<int> TabAccessible::changedSinceTold() {
  if (!toldKnown_) {
    rememberTold();
    return {};
  }
  std::vector<int> changed;
  const std::vector<Control*>& controls = program_.keyboardControls();
  for (std::size_t i = 0; i < controls.size() && i < told_.size(); ++i) {
    Told now = toldOf(*controls[i]);
    if (now == told_[i]) continue;
    told_[i] = std::move(now);
    changed.push_back(static_cast<int>(i));
  }
  return changed;
}

TabAccessible::~TabAccessible() {
  QAccessible::removeActivationObserver(this);
  for (QAccessible::Id id : ids_)
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

int TabAccessible::childCount() const { return static_cast<int>(program_.keyboardControls().size()); }

QAccessibleInterface* TabAccessible::child(int index) const {
  const std::vector<Control*>& controls = program_.keyboardControls();
  if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
  ids_.resize(controls.size(), 0);
  QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
  if (id == 0)
    id = QAccessible::registerAccessibleInterface(
        new ControlAccessible(widget(), program_, *controls[static_cast<std::size_t>(index)]));
  return QAccessible::accessibleInterface(id);
}

int TabAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id && id != 0) return static_cast<int>(i);
  return -1;
}

QAccessibleInterface* TabAccessible::childAt(int x, int y) const {
  const std::vector<Control*>& controls = program_.keyboardControls();
  // The topmost control there: later controls lie over earlier ones.
  for (int i = static_cast<int>(controls.size()) - 1; i >= 0; --i) {
    QAccessibleInterface* c = child(i);
    if (c && c->rect().contains(x, y) && !c->state().invisible) return c;
  }
  return nullptr;
}

QAccessibleInterface* TabAccessible::focusChild() const {
  if (const Control* focused = program_.tab().keyFocus())
    return child(indexIn(program_.keyboardControls(), *focused));
  return nullptr;
}

void installTabAccessibility() { QAccessible::installFactory(tabFactory); }

QAccessibleInterface* TabAccessible::childFor(const Control& control) const {
  const std::vector<Control*>& controls = program_.keyboardControls();
  int index = indexIn(controls, control);
  // A slot's label is part of its slot.
  if (index < 0 && control.parent()) index = indexIn(controls, *control.parent());
  return index < 0 ? nullptr : child(index);
}

QAccessibleInterface* accessibleControl(QWidget* window, const Control& control) {
  auto* tab = dynamic_cast<TabAccessible*>(QAccessible::queryAccessibleInterface(window));
  return tab ? tab->childFor(control) : nullptr;
}

}  // namespace perchly
