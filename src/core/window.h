// SPDX-License-Identifier: MIT
#pragma once
// Windows and controls as data. Places and sizes are twips; the shell draws from this and is
// told of every change through the window's sink. The controls lie in the order they were
// added, bottom to top: that order decides both what is drawn over what and which control a
// pointer event at a place goes to.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dragged_link.h"
#include "core/flags.h"
#include "core/pictures.h"
#include "core/rgb.h"

namespace perchly {

// What a control is for; arrays of controls share one id and differ by index.
enum class ControlId : std::uint8_t {
  Skin,
  Slot,
  SlotLabel,
  SlotLamp,
  ModeButton,
  StayOnTopButton,
  UpdateButton,
  SoundButton,
  AutoRetractButton,
  MouseoverButton,
  ExitButton,
  QuickLinks,
  Search,
  Help,
  Logo,
  Site,
  Strip,
  Grip,
  SlotArea,
  ClickArea,
  UrlBox,
  NameBox,
  OkButton,
  CancelButton,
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

// KeyFocus: a windowless control gained or lost the keyboard's focus frame. FocusBack: the
// window hands the keyboard back to the window that had it before. FocusReturn: the window
// takes the keyboard back from another window of the program.
enum class Change : std::uint8_t {
  Geometry,
  Picture,
  Visible,
  Enabled,
  Text,
  Cursor,
  Region,
  OnTop,
  Focus,
  KeyFocus,
  FocusBack,
  FocusReturn
};

enum class MouseEvent : std::uint8_t { Down, Move, Up, Click };
constexpr int kMouseEvents = 4;

// The pointer's buttons; Other is any beyond the three: it presses and releases, never clicks.
enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };
using MouseButtons = Flags<MouseButton>;
enum class Modifier : std::uint8_t { Shift, Control, Alt };
using Modifiers = Flags<Modifier>;

struct MouseArgs {
  std::optional<MouseButton> button = MouseButton::Left;  // pressed or released; none for a move
  MouseButtons held;                                      // the buttons down after the event
  Modifiers modifiers;
  float x = 0;  // twips, relative to the control (or window) that takes the event
  float y = 0;
};

using MouseHandler = std::function<void(const MouseArgs&)>;

// BackTab is Tab with Shift.
enum class Key : std::uint8_t { Enter, Escape, Space, Tab, BackTab, Up, Down, Left, Right };
constexpr int kKeys = 9;

class Window;
class Control;

// Where a window takes links dragged onto it; places in twips of its client area. The shell
// asks takesDrop at every move of a drag and shows the drag's cursor by the answer. It calls
// dragOver and dropped from its event loop once the drag's own event has been answered, so
// both may slide the tab.
class DropSite {
 public:
  virtual ~DropSite() = default;
  virtual bool takesDrop(int x, int y) const = 0;
  virtual void dragOver(int x, int y) = 0;
  virtual void dropped(int x, int y, const DraggedLink& link) = 0;
};

class WindowSink {
 public:
  virtual ~WindowSink() = default;
  virtual void windowChanged(Window& window, Change what) = 0;
  virtual void controlChanged(Control& control, Change what) = 0;
};

// The design of a control, as the inventory lists it.
struct ControlDesign {
  ControlId id = ControlId::Skin;
  const char* name = "";  // the control's name in the inventory, for messages
  int index = -1;         // index within a control array, -1 for a single control
  ControlKind kind = ControlKind::Hotspot;
  int left = 0, top = 0, width = 0, height = 0;  // relative to the parent (window or control)
  Picture picture;
  CursorShape cursor = CursorShape::Default;
  Font font;
  Rgb textColor;
  std::string caption;
};

class Control {
 public:
  Control(Window& window, const ControlDesign& design, Control* parent);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlId id() const { return design_.id; }
  int index() const { return design_.index; }
  const char* name() const { return design_.name; }
  ControlKind kind() const { return design_.kind; }
  Window& window() const { return window_; }
  Control* parent() const { return parent_; }

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Place relative to the window's client area.
  int windowLeft() const { return parent_ ? parent_->windowLeft() + left_ : left_; }
  int windowTop() const { return parent_ ? parent_->windowTop() + top_ : top_; }
  const Picture& picture() const { return picture_; }
  CursorShape cursor() const { return cursor_; }
  const Font& font() const { return design_.font; }
  Rgb textColor() const { return textColor_; }
  const std::string& caption() const { return caption_; }
  bool underline() const { return underline_; }
  bool enabled() const { return enabled_; }
  bool visible() const { return visible_; }
  // Visible, and so is every control it lies on.
  bool shown() const { return visible_ && (!parent_ || parent_->shown()); }

  void setPicture(const Picture& p);
  void setCaption(const std::string& text);
  void setUnderline(bool on);
  void setTextColor(Rgb colour);
  void setEnabled(bool on);
  void setVisible(bool on);
  void setCursor(CursorShape shape);
  void setBounds(int l, int t, int w, int h);
  // The keyboard focus goes to this control (a text box or button).
  void setFocus() { notify(Change::Focus); }

  // Text typed or pasted into a text box. The text is one line: line breaks become spaces.
  void textEntered(const std::string& text);
  // A key was released in the control.
  void onKeyUp(std::function<void()> handler) { keyUp_ = std::move(handler); }
  void keyReleased() const;

  // Input. A control that handles no event lets the pointer through to what lies beneath.
  void on(MouseEvent what, MouseHandler handler);
  bool takesInput() const;
  void deliver(MouseEvent what, const MouseArgs& args) const;

 private:
  void notify(Change what);

  Window& window_;
  ControlDesign design_;
  Control* parent_;
  int left_, top_, width_, height_;
  Picture picture_;
  CursorShape cursor_;
  Rgb textColor_;
  std::string caption_;
  bool underline_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::array<MouseHandler, kMouseEvents> handlers_;
  std::function<void()> keyUp_;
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
  bool onTop() const { return onTop_; }
  const Picture& background() const { return background_; }
  const std::vector<RectPx>& region() const { return region_; }
  bool shaped() const { return shaped_; }

  void setLeft(int v) { setGeometry(v, top_, width_, height_); }
  void setTop(int v) { setGeometry(left_, v, width_, height_); }
  void setHeight(int v) { setGeometry(left_, top_, width_, v); }
  void setGeometry(int l, int t, int w, int h);
  void setVisible(bool on);
  void setBackground(const Picture& p);
  void setRegion(std::vector<RectPx> rects);
  // The stay-on-top state: every assignment applies the state again.
  void setOnTop(bool on);
  void setFocus();
  // Done with the keyboard: whoever had it before gets it back.
  void giveBackFocus() { notify(Change::FocusBack); }
  // Another window of the program is done with the keyboard: this one has it again.
  void takeFocusBack() { notify(Change::FocusReturn); }

  // Controls are added bottom to top; a child is added after its parent.
  Control& add(const ControlDesign& design, Control* parent = nullptr);
  Control& control(ControlId id, int index = -1);
  const Control& control(ControlId id, int index = -1) const;
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

  // The control a pointer event at (x, y) twips of the client area goes to: the topmost shown
  // control there that takes input. A disabled one hands the event to the window (null).
  Control* inputTargetAt(int x, int y) const;

  // Events on the window's own surface, where no control takes them.
  void onSurface(MouseEvent what, MouseHandler handler);
  void deliverToSurface(MouseEvent what, const MouseArgs& args) const;
  // The window became the active one.
  void onActivate(std::function<void()> handler) { activate_ = std::move(handler); }
  void activated() const;
  // The window stopped being the active one.
  void onDeactivate(std::function<void()> handler) { deactivate_ = std::move(handler); }
  void deactivated() const;
  // A pointer button went down anywhere in the window.
  void onPointerPress(std::function<void()> handler) { pointerPress_ = std::move(handler); }
  void pointerPressed() const;
  // A key pressed in the window.
  void onKey(Key key, std::function<void()> handler) {
    keys_[static_cast<std::size_t>(key)] = std::move(handler);
  }
  void keyPressed(Key key) const;
  // Links dragged onto the window go here; without a site the window refuses them.
  void setDropSite(DropSite* site) { dropSite_ = site; }
  DropSite* dropSite() const { return inputClosed_ ? nullptr : dropSite_; }
  // Whether the pointer is in the window, as far as its input tells: each press, move and
  // release says it is at a place (outside the window while a press holds the pointer); a
  // leave, or the window moving or changing under it, says it may be anywhere. One listener,
  // which hears before any control does.
  void onPointerNews(std::function<void(bool inWindow)> handler) { pointerNews_ = std::move(handler); }
  void pointerAt(int x, int y) const;
  void pointerLeft() const;
  // The windowless control that shows the keyboard's focus frame, or null when none does.
  const Control* keyFocus() const { return keyFocus_; }
  void setKeyFocus(Control* control);
  // Once the program has ended, no input reaches any handler.
  void closeInput() { inputClosed_ = true; }
  bool inputClosed() const { return inputClosed_; }

  void setSink(WindowSink* sink) { sink_ = sink; }
  WindowSink* sink() const { return sink_; }

 private:
  void notify(Change what) {
    if (sink_) sink_->windowChanged(*this, what);
  }

  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
  bool onTop_ = true;  // windows start kept above, until the start-up decides
  bool shaped_ = false;
  bool inputClosed_ = false;
  Picture background_;
  std::vector<RectPx> region_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::array<MouseHandler, kMouseEvents> surfaceHandlers_;
  std::function<void()> activate_;
  std::function<void(bool)> pointerNews_;
  std::function<void()> deactivate_;
  std::function<void()> pointerPress_;
  std::array<std::function<void()>, kKeys> keys_;
  Control* keyFocus_ = nullptr;
  WindowSink* sink_ = nullptr;
  DropSite* dropSite_ = nullptr;
};

// A window's pointer input as a user makes it: the control under the press takes the moves
// and the release, and the release makes a click only over that same control, only of the left
// button, and only when no other button is still held. Every button presses and releases.
class PointerInput {
 public:
  explicit PointerInput(Window& window) : window_(window) {}
  // Places in twips of the window's client area; `held` is the buttons down after the event.
  void press(int x, int y, MouseButton button, MouseButtons held, Modifiers modifiers);
  void move(int x, int y, MouseButtons held, Modifiers modifiers);
  void release(int x, int y, MouseButton button, MouseButtons held, Modifiers modifiers);
  // The pointer left the window.
  void leave() { window_.pointerLeft(); }
  // The control a move at (x, y) would reach now, for the pointer's shape.
  Control* hovered(int x, int y) const;

 private:
  void dispatch(Control* target, MouseEvent what, int x, int y, const MouseArgs& args);

  Window& window_;
  Control* captured_ = nullptr;
  bool pressed_ = false;
};

}  // namespace perchly
