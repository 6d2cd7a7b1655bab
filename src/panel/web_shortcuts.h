// SPDX-License-Identifier: MIT
#pragma once
// The shortcuts printed on the tab's skin: each opens a page of the maker's site.

#include "core/web_pages.h"
#include "core/window.h"
#include "motion/slide.h"
#include "panel/slot_highlight.h"

namespace perchly {

struct WebShortcut {
  ControlId hotspot;
  WebPage page;
  bool allowsNextSlide;  // the slide's re-entry count starts again afterwards
};

inline constexpr WebShortcut kTabShortcuts[] = {
    {ControlId::Help, WebPage::Help, true},      {ControlId::QuickLinks, WebPage::Products, true},
    {ControlId::Search, WebPage::Search, true},  {ControlId::Logo, WebPage::Downloads, true},
    {ControlId::Site, WebPage::SiteRoot, false},
};

// Binds the tab's shortcuts; they work also while the add-link dialog is open.
void bindWebShortcuts(Window& tab, const WebPages& web, Slide& slide, SlotHighlight& highlight);

}  // namespace perchly
