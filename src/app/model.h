#pragma once
// Windows and controls as data. Places and sizes are twips; the shell draws from this and is
// told of every change through the window's sink.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/pictures.h"  // ImageList, made from artwork/manifest.txt

namespace perchly {

// A picture taken from an image list; index counts from 1, 0 means no picture.
struct Picture {
  ImageList list = ImageList::None;
  int index = 0;
  bool empty() const { return list == ImageList::None || index == 0; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

enum class ControlKind : std::uint8_t { PictureBox, Hotspot, Label, TextBox, Button };
enum class CursorShape : std::uint8_t { Default, Arrow, Hand, Move };

struct Font {
  std::string family;
  double points = 0;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

struct RectPx {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  friend bool operator==(const RectPx&, const RectPx&) = default;
};

enum class Change : std::uint8_t { Geometry, Picture, Visible, Enabled, Text, Cursor, Region, OnTop, Focus };

class Window;
struct Control;

class WindowSink {
 public:
  virtual ~WindowSink() = default;
  virtual void windowChanged(Window& window, Change what) = 0;
  virtual void controlChanged(Control& control, Change what) = 0;
};

struct Control {
  std::string name;
  int index = -1;  // index within a control array, -1 for a single control
  ControlKind kind = ControlKind::Hotspot;
  int left = 0, top = 0, width = 0, height = 0;  // relative to the parent (window or control)
  Picture design;
  Picture picture;
  CursorShape cursor = CursorShape::Default;
  Font font;
  std::uint32_t textColor = 0;  // 0x00BBGGRR
  std::string caption;
  bool underline = false;
  bool enabled = true;
  bool visible = true;
  Control* parent = nullptr;
  Window* window = nullptr;

  void setPicture(const Picture& p);
  void setCaption(const std::string& text);
  void setUnderline(bool on);
  void setTextColor(std::uint32_t colour);
  void setEnabled(bool on);
  void setVisible(bool on);
  void setCursor(CursorShape shape);
  void setBounds(int l, int t, int w, int h);

  // Place relative to the window's client area.
  int windowLeft() const { return parent ? parent->windowLeft() + left : left; }
  int windowTop() const { return parent ? parent->windowTop() + top : top; }

 private:
  void notify(Change what);
};

class Window {
 public:
  Window(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool visible() const { return visible_; }
  bool loaded() const { return loaded_; }
  bool onTop() const { return onTop_; }
  const Picture& background() const { return background_; }
  const std::vector<RectPx>& region() const { return region_; }
  bool shaped() const { return shaped_; }

  void setLeft(int v) { setGeometry(v, top_, width_, height_); }
  void setTop(int v) { setGeometry(left_, v, width_, height_); }
  void setWidth(int v) { setGeometry(left_, top_, v, height_); }
  void setHeight(int v) { setGeometry(left_, top_, width_, v); }
  void setGeometry(int l, int t, int w, int h);
  void setVisible(bool on);
  void setLoaded(bool on) { loaded_ = on; }
  void setBackground(const Picture& p);
  void setRegion(std::vector<RectPx> rects);
  // The stay-on-top control's Enabled: every assignment applies the state again.
  void setOnTop(bool on);
  void setFocus();

  Control& add(Control c);
  Control& control(const std::string& name, int index = -1);
  const Control& control(const std::string& name, int index = -1) const;
  Control* find(const std::string& name, int index = -1);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  void setSink(WindowSink* sink) { sink_ = sink; }
  WindowSink* sink() const { return sink_; }
  void notify(Change what) {
    if (sink_) sink_->windowChanged(*this, what);
  }

 private:
  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
  bool loaded_ = false;
  bool onTop_ = true;  // the stay-on-top control starts enabled
  bool shaped_ = false;
  Picture background_;
  std::vector<RectPx> region_;
  std::vector<std::unique_ptr<Control>> controls_;
  WindowSink* sink_ = nullptr;
};

}  // namespace perchly
