// SPDX-License-Identifier: MIT
#include "shell/accessibility_notices.h"

#include <QAccessible>

#include "shell/accessible_tab.h"

namespace perchly {

void AccessibilityNotices::controlChanged(const Control& control, Change what) {
  if (what == Change::KeyFocus) {
    if (window_.keyFocus() != &control) return;
    if (QAccessibleInterface* iface = accessibleControl(&widget_, control)) {
      QAccessibleEvent focus(iface, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
    return;
  }
  if (what == Change::Picture || what == Change::Text || what == Change::Enabled) tellChanges();
}

void AccessibilityNotices::tellChanges() {
  if (!QAccessible::isActive()) return;
  auto* tab = dynamic_cast<TabAccessible*>(QAccessible::queryAccessibleInterface(&widget_));
  if (!tab) return;
  // One change may say something new of other controls too: a new mode unpresses the old one.
  for (int i : tab->changedSinceTold()) {
    QAccessibleInterface* iface = tab->child(i);
    QAccessibleEvent name(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessible::State changed;
    changed.checked = true;
    changed.disabled = true;
    changed.invisible = true;
    changed.offscreen = true;
    QAccessibleStateChangeEvent state(iface, changed);
    QAccessible::updateAccessibility(&state);
  }
}

}  // namespace perchly
