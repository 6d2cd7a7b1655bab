// SPDX-License-Identifier: MIT
#include "core/window.h"

#include <stdexcept>
#include <string>

namespace perchly {

Control::Control(Window& window, const ControlDesign& design, Control* parent)
    : window_(window),
      design_(design),
      parent_(parent),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      picture_(design.picture),
      cursor_(design.cursor),
      textColor_(design.textColor),
      caption_(design.caption) {}

void Control::notify(Change what) {
  if (WindowSink* sink = window_.sink()) sink->controlChanged(*this, what);
}

void Control::setPicture(const Picture& p) {
  picture_ = p;
  notify(Change::Picture);
}

void Control::setCaption(const std::string& text) {
  if (caption_ == text) return;
  caption_ = text;
  notify(Change::Text);
}

void Control::setUnderline(bool on) {
  if (underline_ == on) return;
  underline_ = on;
  notify(Change::Text);
}

void Control::setTextColor(Rgb colour) {
  if (textColor_ == colour) return;
  textColor_ = colour;
  notify(Change::Text);
}

void Control::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  notify(Change::Enabled);
}

void Control::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  notify(Change::Visible);
}

void Control::setCursor(CursorShape shape) {
  if (cursor_ == shape) return;
  cursor_ = shape;
  notify(Change::Cursor);
}

void Control::setBounds(int l, int t, int w, int h) {
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  notify(Change::Geometry);
}

void Control::textEntered(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  if (line == caption_) return;
  caption_ = line;
  notify(Change::Text);
}

void Control::keyReleased() const {
  if (!window_.inputClosed() && keyUp_) keyUp_();
}

void Control::on(MouseEvent what, MouseHandler handler) {
  handlers_[static_cast<std::size_t>(what)] = std::move(handler);
}

bool Control::takesInput() const {
  for (const MouseHandler& h : handlers_)
    if (h) return true;
  return false;
}

void Control::deliver(MouseEvent what, const MouseArgs& args) const {
  if (window_.inputClosed()) return;
  if (const MouseHandler& h = handlers_[static_cast<std::size_t>(what)]) {
    h(args);
  }
}

void Window::setGeometry(int l, int t, int w, int h) {
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  notify(Change::Geometry);
  pointerLeft();
}

void Window::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  notify(Change::Visible);
  pointerLeft();
}

void Window::setBackground(const Picture& p) {
  background_ = p;
  notify(Change::Picture);
}

void Window::setRegion(std::vector<RectPx> rects) {
  region_ = std::move(rects);
  shaped_ = true;
  notify(Change::Region);
  pointerLeft();
}

void Window::setOnTop(bool on) {
  onTop_ = on;
  notify(Change::OnTop);
}

void Window::setFocus() { notify(Change::Focus); }

Control& Window::add(const ControlDesign& design, Control* parent) {
  controls_.push_back(std::make_unique<Control>(*this, design, parent));
  return *controls_.back();
}

Control& Window::control(ControlId id, int index) {
  for (auto& c : controls_)
    if (c->id() == id && c->index() == index) return *c;
  throw std::out_of_range("no such control on " + name_ + " (index " + std::to_string(index) + ")");
}

const Control& Window::control(ControlId id, int index) const {
  return const_cast<Window*>(this)->control(id, index);
}

Control* Window::inputTargetAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& c = **it;
    if (!c.shown() || !c.takesInput()) continue;
    int l = c.windowLeft(), t = c.windowTop();
    if (x < l || x >= l + c.width() || y < t || y >= t + c.height()) continue;
    return c.enabled() ? &c : nullptr;
  }
  return nullptr;
}

void Window::onSurface(MouseEvent what, MouseHandler handler) {
  surfaceHandlers_[static_cast<std::size_t>(what)] = std::move(handler);
}

void Window::activated() const {
  if (!inputClosed_ && activate_) activate_();
}

void Window::deactivated() const {
  if (!inputClosed_ && deactivate_) deactivate_();
}

void Window::pointerPressed() const {
  if (!inputClosed_ && pointerPress_) pointerPress_();
}

void Window::setKeyFocus(Control* control) {
  if (control == keyFocus_) return;
  Control* old = keyFocus_;
  keyFocus_ = control;
  if (!sink_) return;
  // The sink repaints the frame's old place and new one.
  if (old) sink_->controlChanged(*old, Change::KeyFocus);
  if (control) sink_->controlChanged(*control, Change::KeyFocus);
}

void Window::keyPressed(Key key) const {
  if (inputClosed_) return;
  if (const auto& h = keys_[static_cast<std::size_t>(key)]) h();
}

void Window::pointerAt(int x, int y) const {
  if (inputClosed_ || !pointerNews_) return;
  pointerNews_(x >= 0 && y >= 0 && x < width_ && y < height_);
}

void Window::pointerLeft() const {
  if (!inputClosed_ && pointerNews_) pointerNews_(false);
}

void Window::deliverToSurface(MouseEvent what, const MouseArgs& args) const {
  if (inputClosed_) return;
  if (const MouseHandler& h = surfaceHandlers_[static_cast<std::size_t>(what)]) h(args);
}

namespace {
// A label and the box it lies on are one thing to click: the slot's number and its name.
bool sameTarget(const Control* pressed, const Control* released) {
  if (!released) return false;
  return pressed == released || pressed->parent() == released || released->parent() == pressed;
}
}  // namespace

void PointerInput::dispatch(Control* target, MouseEvent what, int x, int y, const MouseArgs& args) {
  MouseArgs a = args;
  a.x = static_cast<float>(x - (target ? target->windowLeft() : 0));
  a.y = static_cast<float>(y - (target ? target->windowTop() : 0));
  if (target)
    target->deliver(what, a);
  else
    window_.deliverToSurface(what, a);
}

void PointerInput::press(int x, int y, MouseButton button, MouseButtons held, Modifiers modifiers) {
  window_.pointerAt(x, y);
  window_.pointerPressed();
  if (!pressed_) captured_ = window_.inputTargetAt(x, y);
  pressed_ = true;
  dispatch(captured_, MouseEvent::Down, x, y, {.button = button, .held = held, .modifiers = modifiers});
}

void PointerInput::move(int x, int y, MouseButtons held, Modifiers modifiers) {
  window_.pointerAt(x, y);
  Control* target = pressed_ ? captured_ : window_.inputTargetAt(x, y);
  dispatch(target, MouseEvent::Move, x, y, {.button = std::nullopt, .held = held, .modifiers = modifiers});
}

Control* PointerInput::hovered(int x, int y) const {
  return pressed_ ? captured_ : window_.inputTargetAt(x, y);
}

void PointerInput::release(int x, int y, MouseButton button, MouseButtons held, Modifiers modifiers) {
  window_.pointerAt(x, y);
  if (!held.empty()) return;  // other buttons still down: the press goes on
  Control* target = captured_;
  pressed_ = false;
  captured_ = nullptr;
  // The handlers may wait and let further input in: take what this release means first.
  bool inside = x >= 0 && y >= 0 && x < window_.width() && y < window_.height();
  bool click =
      button == MouseButton::Left && (target ? sameTarget(target, window_.inputTargetAt(x, y)) : inside);
  const MouseArgs args{.button = button, .held = held, .modifiers = modifiers};
  dispatch(target, MouseEvent::Up, x, y, args);
  if (click) dispatch(target, MouseEvent::Click, x, y, args);
}

}  // namespace perchly
