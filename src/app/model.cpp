#include "app/model.h"

#include <stdexcept>

namespace perchly {

void Control::notify(Change what) {
  if (window && window->sink()) window->sink()->controlChanged(*this, what);
}

void Control::setPicture(const Picture& p) {
  picture = p;
  notify(Change::Picture);
}

void Control::setCaption(const std::string& text) {
  if (caption == text) return;
  caption = text;
  notify(Change::Text);
}

void Control::setUnderline(bool on) {
  if (underline == on) return;
  underline = on;
  notify(Change::Text);
}

void Control::setTextColor(std::uint32_t colour) {
  if (textColor == colour) return;
  textColor = colour;
  notify(Change::Text);
}

void Control::setEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  notify(Change::Enabled);
}

void Control::setVisible(bool on) {
  if (visible == on) return;
  visible = on;
  notify(Change::Visible);
}

void Control::setCursor(CursorShape shape) {
  if (cursor == shape) return;
  cursor = shape;
  notify(Change::Cursor);
}

void Control::setBounds(int l, int t, int w, int h) {
  left = l;
  top = t;
  width = w;
  height = h;
  notify(Change::Geometry);
}

void Window::setGeometry(int l, int t, int w, int h) {
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  left_ = l;
  top_ = t;
  width_ = w;
  height_ = h;
  notify(Change::Geometry);
}

void Window::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  notify(Change::Visible);
}

void Window::setBackground(const Picture& p) {
  background_ = p;
  notify(Change::Picture);
}

void Window::setRegion(std::vector<RectPx> rects) {
  region_ = std::move(rects);
  shaped_ = true;
  notify(Change::Region);
}

void Window::setOnTop(bool on) {
  onTop_ = on;
  notify(Change::OnTop);
}

void Window::setFocus() { notify(Change::Focus); }

Control& Window::add(Control c) {
  c.window = this;
  controls_.push_back(std::make_unique<Control>(std::move(c)));
  return *controls_.back();
}

Control* Window::find(const std::string& name, int index) {
  for (auto& c : controls_)
    if (c->name == name && c->index == index) return c.get();
  return nullptr;
}

Control& Window::control(const std::string& name, int index) {
  if (Control* c = find(name, index)) return *c;
  throw std::out_of_range("no control " + name + " on " + name_);
}

const Control& Window::control(const std::string& name, int index) const {
  return const_cast<Window*>(this)->control(name, index);
}

}  // namespace perchly
