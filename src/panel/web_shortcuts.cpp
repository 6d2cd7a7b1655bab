// SPDX-License-Identifier: MIT
#include "panel/web_shortcuts.h"

namespace perchly {

void bindWebShortcuts(Window& tab, const WebPages& web, Slide& slide, SlotHighlight& highlight) {
  for (const WebShortcut& s : kTabShortcuts) {
    tab.control(s.hotspot).on(MouseEvent::Click, [&web, &slide, s](const MouseArgs&) {
      web.open(s.page);
      if (s.allowsNextSlide) slide.allowNextToggle();
    });
  }
  tab.control(ControlId::Site).on(MouseEvent::Move, [&highlight](const MouseArgs&) {
    highlight.restoreSlotPicture();
  });
}

}  // namespace perchly
