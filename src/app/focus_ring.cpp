// SPDX-License-Identifier: MIT
#include "app/focus_ring.h"

#include <initializer_list>

#include "links/link_list.h"

namespace perchly {

namespace {

// A slot and its lamp share a row, as on the skin; so do the option buttons, two by two.
constexpr int kSlotColumns = 2;
constexpr int kOptionColumns = 2;

}  // namespace

FocusRing::FocusRing(Window& tab, const EditInProgress& editing, Slide& slide, const PausedToggle& toggle)
    : tab_(tab), editing_(editing), slide_(slide), toggle_(toggle) {
  using enum ControlId;
  Group slots{{}, kSlotColumns, 0};
  for (int i = 0; i < links::kSlots; ++i) {
    slots.controls.push_back(&tab.control(Slot, i));
    slots.controls.push_back(&tab.control(SlotLamp, i));
  }
  Group modes{{}, 1, 0};
  for (int k = 0; k < links::kModes; ++k) modes.controls.push_back(&tab.control(ModeButton, k));
  Group options{{}, kOptionColumns, 0};
  for (ControlId id :
       {StayOnTopButton, UpdateButton, AutoRetractButton, SoundButton, MouseoverButton, ExitButton})
    options.controls.push_back(&tab.control(id));
  Group shortcuts{{}, 1, 0};
  for (ControlId id : {QuickLinks, Search, Help, Logo, Site}) shortcuts.controls.push_back(&tab.control(id));
  groups_ = {slots, modes, options, shortcuts};
  for (const Group& g : groups_) all_.insert(all_.end(), g.controls.begin(), g.controls.end());

  for (Key k : {Key::Enter, Key::Escape, Key::Space, Key::Tab, Key::BackTab, Key::Up, Key::Down, Key::Left,
                Key::Right})
    tab.onKey(k, [this, k] { key(k); });
  tab.onPointerPress([this] { hide(); });
  tab.onDeactivate([this] { hide(); });
}

void FocusRing::activate(Control& control) {
  // A click could not reach it either.
  if (!usable(control)) return;
  MouseArgs at;
  at.x = static_cast<float>(control.width()) / 2;
  at.y = static_cast<float>(control.height()) / 2;
  for (MouseEvent what : {MouseEvent::Down, MouseEvent::Up, MouseEvent::Click}) control.deliver(what, at);
}

void FocusRing::summon() {
  if (editing_.underWay()) return;
  if (slide_.isOut()) {
    if (!tab_.keyFocus() && !show(group_)) nextGroup(1);
    return;
  }
  // Refused when a click on the strip would be.
  if (slide_.heightMoving() || toggle_.busy()) return;
  frameWhenOut_ = true;
  slide_.toggle();
}

void FocusRing::slidOut() {
  if (!frameWhenOut_) return;
  frameWhenOut_ = false;
  if (!show(group_)) nextGroup(1);
}

bool FocusRing::usable(const Control& c) { return c.shown() && c.enabled() && c.takesInput(); }

void FocusRing::key(Key k) {
  // The docked tab shows only its strip: nothing to reach.
  if (!slide_.isOut()) return;
  if (k == Key::Escape) {
    // Refused when a click on the strip would be.
    if (editing_.underWay() || slide_.heightMoving() || toggle_.busy()) return;
    hide();
    slide_.toggle();
    return;
  }
  const Group& shown = groups_[static_cast<std::size_t>(group_)];
  if (k == Key::Enter || k == Key::Space) {
    // Only what the frame shows is worked: the user has seen it.
    if (tab_.keyFocus()) activate(*shown.controls[static_cast<std::size_t>(shown.current)]);
    return;
  }
  if (!tab_.keyFocus()) {
    // The first key only shows where the focus is.
    if (!show(group_)) nextGroup(1);
    return;
  }
  const int columns = shown.columns;
  switch (k) {
    case Key::Tab:
      nextGroup(1);
      break;
    case Key::BackTab:
      nextGroup(-1);
      break;
    case Key::Up:
      moveWithin(-columns);
      break;
    case Key::Down:
      moveWithin(columns);
      break;
    case Key::Left:
      moveWithin(-1);
      break;
    case Key::Right:
      moveWithin(1);
      break;
    default:
      break;
  }
}

bool FocusRing::show(int group) {
  Group& g = groups_[static_cast<std::size_t>(group)];
  const int n = static_cast<int>(g.controls.size());
  for (int i = 0; i < n; ++i) {
    const int at = (g.current + i) % n;
    if (!usable(*g.controls[static_cast<std::size_t>(at)])) continue;
    g.current = at;
    group_ = group;
    tab_.setKeyFocus(g.controls[static_cast<std::size_t>(at)]);
    return true;
  }
  return false;
}

void FocusRing::nextGroup(int direction) {
  const int n = static_cast<int>(groups_.size());
  for (int i = 1; i <= n; ++i)
    if (show(((group_ + direction * i) % n + n) % n)) return;
}

void FocusRing::moveWithin(int step) {
  Group& g = groups_[static_cast<std::size_t>(group_)];
  const int n = static_cast<int>(g.controls.size());
  int at = g.current;
  // Past the end it comes round again; what cannot be used now is stepped over.
  for (int i = 0; i < n; ++i) {
    at = ((at + step) % n + n) % n;
    Control* c = g.controls[static_cast<std::size_t>(at)];
    if (!usable(*c)) continue;
    g.current = at;
    tab_.setKeyFocus(c);
    return;
  }
}

}  // namespace perchly
