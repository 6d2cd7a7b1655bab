// SPDX-License-Identifier: MIT
#pragma once
// A program started on the virtual-time host with a private program folder, and a user who works
// it through its windows: presses, moves and releases at places of a window go through the same
// PointerInput the shell uses, so a control covered by another cannot be clicked here either.

#include <gtest/gtest.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "support/case_names.h"
#include "support/temp_folder.h"
#include "support/virtual_host.h"

namespace perchly::test {

// The 1280 x 1024 px screen of the host, in twips.
constexpr int kScreenWidth = 19200;
constexpr int kScreenHeight = 15360;
// The docked tab shows its left 91 twips; slid out it has moved 81 steps of 37 and one of 20.
constexpr int kDockedLeft = kScreenWidth - 91;
constexpr int kOpenLeft = kDockedLeft - 81 * 37 - 20;
constexpr int kDefaultTop = 80;
constexpr int kClosedHeight = 1200;
constexpr int kFullHeight = 4515;

// Pictures of the right sizes: opaque but for a key colour in the corners.
class FakePictures final : public PictureSource {
 public:
  PixelGrid pixels(const Picture& p) override {
    const ImageListSpec& s = imageListSpec(p.list);
    PixelGrid g{s.widthPx, s.heightPx,
                std::vector<Rgb>(static_cast<std::size_t>(s.widthPx) * s.heightPx, kBody)};
    for (int y : {0, s.heightPx - 1})
      for (int x : {0, s.widthPx - 1}) g.pixels[static_cast<std::size_t>(y) * s.widthPx + x] = kKey;
    return g;
  }
  static constexpr Rgb kKey{0xFF, 0x00, 0xFF};
  static constexpr Rgb kBody{0x20, 0x40, 0x80};
};

// One change a window reported, with the window's geometry right after it.
struct SeenChange {
  double time = 0;
  const Window* window = nullptr;
  const Control* control = nullptr;  // null for a change of the window itself
  Change what = Change::Geometry;
  int left = 0, top = 0, width = 0, height = 0;
};

// Every change of the windows it watches, in order, with its virtual time.
class ChangeLog final : public WindowSink {
 public:
  explicit ChangeLog(VirtualHost& host) : host_(host) {}
  void watch(Window& w) { w.setSink(this); }
  void windowChanged(Window& w, Change what) override { note(w, nullptr, what); }
  void controlChanged(Control& c, Change what) override { note(c.window(), &c, what); }
  const std::vector<SeenChange>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

  // Geometry of the window after each of its own geometry changes.
  std::vector<SeenChange> geometry(const Window& w) const {
    std::vector<SeenChange> out;
    for (const SeenChange& s : seen_)
      if (s.window == &w && s.control == nullptr && s.what == Change::Geometry) out.push_back(s);
    return out;
  }
  // The time at which the window's Left, once at `from`, first became something else, or -1.
  double firstLeftChange(const Window& w, int from) const {
    bool wasThere = false;
    for (const SeenChange& s : geometry(w)) {
      if (wasThere && s.left != from) return s.time;
      wasThere = wasThere || s.left == from;
    }
    return -1;
  }

 private:
  void note(Window& w, const Control* c, Change what) {
    seen_.push_back({host_.now(), &w, c, what, w.left(), w.top(), w.width(), w.height()});
  }
  VirtualHost& host_;
  std::vector<SeenChange> seen_;
};

// A place in twips of a window's client area.
struct Place {
  int x = 0;
  int y = 0;
};

// A link file with slots filled on page 0 (slots 0..3) and page 2 (slot 5).
inline constexpr std::string_view kSampleLinks =
    "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\nname1=Qt\r\nurl1=https://doc.qt.io/\r\n"
    "name2=Kernel\r\nurl2=https://kernel.org/\r\nname3=Wiki\r\nurl3=https://wikipedia.org/\r\n"
    "[2]\r\nname5=Five\r\nurl5=http://five.example/\r\n";
inline constexpr std::string_view kLinkFile = "data/links/plink.dat";

class Harness {
 public:
  Harness() = default;
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;
  ~Harness() { stop(); }

  VirtualHost& host() { return host_; }
  const VirtualHost& host() const { return host_; }
  const TempFolder& folder() const { return folder_; }
  const ChangeLog& changes() const { return log_; }
  ChangeLog& changes() { return log_; }

  void setting(const std::string& name, const std::string& value) { host_.putSetting(name, value); }
  std::optional<std::string> stored(const std::string& name) const { return host_.setting(name); }
  void writeLinks(std::string_view text) const { folder_.write(kLinkFile, text); }

  // A new program on the host, its windows watched by the change log, started. Called again, it
  // is the next run for the same user: the settings store and the folder stay.
  Program& start() {
    create();
    // As the shell does: the tab's first showing, then what waited for it.
    if (program_->start()) program_->windowsShown();
    return *program_;
  }
  // Only made, not started: for the start-up's own tests.
  Program& create() {
    stop();
    program_ = std::make_unique<Program>(platform_, pictures_, ProgramSetup{folder_.path()});
    log_.watch(program_->tab());
    log_.watch(program_->bar());
    log_.watch(program_->dialog());
    return *program_;
  }
  // Started with the sample links, opened by a click on the base bar and grown to full height.
  Program& open() {
    writeLinks(kSampleLinks);
    start();
    openTab();
    return *program_;
  }
  void openTab() {
    click(bar(), ControlId::ClickArea);
    ASSERT_TRUE(host_.runUntil([this] { return program_->slide().panelOpen(); }, 5))
        << "the tab did not open";
  }

  Program& program() { return *program_; }
  Window& tab() { return program_->tab(); }
  Window& bar() { return program_->bar(); }
  Window& dialog() { return program_->dialog(); }

  // --- the user's pointer; the position port follows every event ---
  // As the windowing system does, a window the pointer was in hears that it left when the
  // pointer's next event goes to another window, or when it moves off them all.

  void press(Window& w, Place p, MouseButton button = MouseButton::Left) {
    EXPECT_TRUE(inside(w, p)) << "a press at (" << p.x << ", " << p.y << ") outside " << w.name();
    Input& in = input(w);
    enter(w);
    placePointer(w, p);
    in.held |= button;
    in.pointer->press(p.x, p.y, button, in.held, {});
  }
  void move(Window& w, Place p) {
    Input& in = input(w);
    enter(w);
    placePointer(w, p);
    in.pointer->move(p.x, p.y, in.held, {});
  }
  void release(Window& w, Place p, MouseButton button = MouseButton::Left) {
    Input& in = input(w);
    enter(w);
    placePointer(w, p);
    in.held = in.held.without(button);
    in.pointer->release(p.x, p.y, button, in.held, {});
  }
  // Press and release on the control, at its centre or, where another control covers that,
  // at the nearest place where it is on top (the logo lies in the middle of the base bar's
  // click area). A control with no such place cannot be clicked: the test fails.
  void click(Window& w, ControlId id, int index = -1, MouseButton button = MouseButton::Left) {
    Place p = reachable(w, id, index);
    press(w, p, button);
    release(w, p, button);
  }
  // A move onto the control, at the same place a click would take.
  void pointAt(Window& w, ControlId id, int index = -1) { move(w, reachable(w, id, index)); }
  // The pointer moves to a pixel of the screen; the window it is pressed on (or over) hears of it.
  void moveToScreen(Window& w, PointPx px) { move(w, atScreen(w, px)); }
  // The pointer moves to a pixel of the screen outside every window of the program.
  void moveOff(PointPx px) {
    host_.setPointer(px.x, px.y);
    enter(nullptr);
  }
  // The place of a screen pixel in the window.
  Place atScreen(const Window& w, PointPx px) const {
    const ScreenInfo s = host_.screenInfo;
    return {px.x * s.twipsPerPixelX - w.left(), px.y * s.twipsPerPixelY - w.top()};
  }
  // Only the position port, as the probes read it: no event reaches the window.
  void placePointer(const Window& w, Place p) {
    const ScreenInfo s = host_.screenInfo;
    host_.setPointer(static_cast<int>(std::floor((w.left() + p.x) / static_cast<double>(s.twipsPerPixelX))),
                     static_cast<int>(std::floor((w.top() + p.y) / static_cast<double>(s.twipsPerPixelY))));
  }

  static Place centre(const Control& c) {
    return {c.windowLeft() + c.width() / 2, c.windowTop() + c.height() / 2};
  }
  static Place centreOf(Window& w, ControlId id, int index = -1) { return centre(w.control(id, index)); }
  static bool inside(const Window& w, Place p) {
    return p.x >= 0 && p.y >= 0 && p.x < w.width() && p.y < w.height();
  }
  // The place of the control nearest its centre, on whole pixels, where a press reaches it.
  static Place reachable(Window& w, ControlId id, int index = -1) {
    const Control& c = w.control(id, index);
    const Place mid = centre(c);
    if (w.inputTargetAt(mid.x, mid.y) == &c) return mid;
    constexpr int kPixel = 15;
    std::optional<Place> best;
    long bestDistance = 0;
    for (int y = c.windowTop(); y < c.windowTop() + c.height(); y += kPixel)
      for (int x = c.windowLeft(); x < c.windowLeft() + c.width(); x += kPixel) {
        if (w.inputTargetAt(x, y) != &c) continue;
        const long d =
            static_cast<long>(x - mid.x) * (x - mid.x) + static_cast<long>(y - mid.y) * (y - mid.y);
        if (!best || d < bestDistance) {
          best = Place{x, y};
          bestDistance = d;
        }
      }
    EXPECT_TRUE(best) << c.name() << " on " << w.name()
                      << " cannot be reached: it is covered or takes no input";
    return best.value_or(mid);
  }

  // --- the user's keyboard ---

  // Typing into a text box: the text arrives, then the key that ended it is released.
  static void type(Control& box, const std::string& text) {
    box.textEntered(text);
    box.keyReleased();
  }
  // Pasting with the mouse: the text arrives, and no key is released.
  static void paste(Control& box, const std::string& text) { box.textEntered(text); }
  static void pressKey(Window& w, Key key) { w.keyPressed(key); }

  // The link file's bytes as they are on disk.
  std::string linksOnDisk() const { return folder_.read(kLinkFile); }

  // Lets every running slide, wait and tick finish.
  void settle(double seconds = 5) { host_.advance(seconds); }

  // How many times the sound file of that name was played.
  int soundsNamed(std::string_view name) const {
    int n = 0;
    for (const TimedText& s : host_.sounds)
      n += s.text == folder_.path() + "/data/sounds/" + std::string(name);
    return n;
  }

 private:
  struct Input {
    std::unique_ptr<PointerInput> pointer;
    MouseButtons held;
  };
  Input& input(Window& w) {
    Input& in = inputs_[&w];
    if (!in.pointer) in.pointer = std::make_unique<PointerInput>(w);
    return in;
  }
  // The pointer's events now go to `w` (none: it is off the windows).
  void enter(Window* w) {
    if (pointerIn_ != nullptr && pointerIn_ != w) {
      Input& was = input(*pointerIn_);
      // A press holds the pointer: its window keeps hearing of it until the release.
      if (was.held.empty()) was.pointer->leave();
    }
    pointerIn_ = w;
  }
  void enter(Window& w) { enter(&w); }
  void stop() {
    pointerIn_ = nullptr;
    inputs_.clear();
    program_.reset();
    log_.clear();
  }

  VirtualHost host_;
  FakePictures pictures_;
  TempFolder folder_;
  Platform platform_ = host_.platform();
  ChangeLog log_{host_};
  std::unique_ptr<Program> program_;
  std::map<const Window*, Input> inputs_;
  Window* pointerIn_ = nullptr;
};

// Probes every millisecond of virtual time from `from` to `to`; the probes run from the loop, so
// they also see what happens inside nested waits. The first probe at which `pred` holds runs
// `action` and notes its time, which the result holds (-1 until then).
inline std::shared_ptr<double> onFirst(VirtualHost& host, double from, double to, std::function<bool()> pred,
                                       std::function<void()> action = {}) {
  auto found = std::make_shared<double>(-1);
  constexpr double kProbeStep = 0.001;
  for (double t = from; t < to; t += kProbeStep)
    host.at(t, [found, pred, action, &host] {
      if (*found >= 0 || !pred()) return;
      *found = host.now();
      if (action) action();
    });
  return found;
}

// The first virtual time at which `pred` holds, probed as above.
inline std::shared_ptr<double> firstTime(VirtualHost& host, double from, double to,
                                         std::function<bool()> pred) {
  return onFirst(host, from, to, std::move(pred));
}

namespace {
// Table cases print as their names (the tests' own unnamed namespace is this one).
using test::PrintTo;
}  // namespace

}  // namespace perchly::test
