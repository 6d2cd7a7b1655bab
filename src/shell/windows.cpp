#include "shell/windows.h"

#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include "shell/qt_platform.h"
#include "shell/x11_window.h"

namespace perchly {

namespace {

int px(int twips) { return static_cast<int>(std::floor(twips / static_cast<double>(kTwipsPerPixel) + 0.5)); }

QRect pxRect(int l, int t, int w, int h) { return {px(l), px(t), px(w), px(h)}; }

QColor fromBgr(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

MouseArgs args(QMouseEvent* e) {
  MouseArgs a;
  switch (e->button() != Qt::NoButton ? e->button() : Qt::MouseButton(int(e->buttons()) & 7)) {
    case Qt::LeftButton:
      a.button = 1;
      break;
    case Qt::RightButton:
      a.button = 2;
      break;
    case Qt::MiddleButton:
      a.button = 4;
      break;
    default:
      a.button = 0;
      break;
  }
  Qt::KeyboardModifiers m = e->modifiers();
  a.shift =
      (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
  a.x = static_cast<float>(e->position().x() * kTwipsPerPixel);
  a.y = static_cast<float>(e->position().y() * kTwipsPerPixel);
  return a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ShellWindow::ShellWindow(Shell& shell, Window& window) : QWidget(nullptr), shell_(shell), window_(window) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // A dock is placed exactly where it asks to be: the strip must sit on its pixel.
  setAttribute(Qt::WA_X11NetWmWindowTypeDock);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QString::fromStdString(window.caption()));
  setMouseTracking(true);
  QIcon icon;
  icon.addPixmap(loadPng(QStringLiteral(":/art/icon_16.png")));
  icon.addPixmap(loadPng(QStringLiteral(":/art/icon_32.png")));
  setWindowIcon(icon);

  // Picture boxes lie above the hotspots, as windowed controls lie above windowless ones; a
  // label is drawn on its picture box.
  for (const auto& c : window.controls())
    if (c->kind == ControlKind::Hotspot) paintOrder_.push_back(c.get());
  for (const auto& c : window.controls()) {
    if (c->kind != ControlKind::PictureBox) continue;
    paintOrder_.push_back(c.get());
    for (const auto& child : window.controls())
      if (child->parent == c.get()) paintOrder_.push_back(child.get());
  }
  sync(Change::Geometry);
}

bool ShellWindow::shown(const Control& c) { return c.visible && (!c.parent || shown(*c.parent)); }

QRect ShellWindow::rectOf(const Control& c) {
  return pxRect(c.windowLeft(), c.windowTop(), c.width, c.height);
}

Control* ShellWindow::controlAt(QPoint p) const {
  for (auto it = paintOrder_.rbegin(); it != paintOrder_.rend(); ++it) {
    Control* c = *it;
    // The panel rectangle only serves the pointer test; input goes through it.
    if (!shown(*c) || c->name == "imgHidden" || !rectOf(*c).contains(p)) continue;
    // A disabled control hands its input to the window.
    return c->enabled ? c : nullptr;
  }
  return nullptr;
}

void ShellWindow::controlChanged(Control& control, Change what) {
  if (what == Change::Cursor || what == Change::Enabled || what == Change::Visible)
    updateCursor(mapFromGlobal(QCursor::pos()));
  if (what != Change::Cursor && what != Change::Enabled) update(rectOf(control));
  if (what == Change::Geometry) update();
}

void ShellWindow::updateCursor(QPoint p) {
  if (!isVisible()) return;
  Control* c = controlAt(p);
  // A label shows its picture box's pointer.
  while (c && c->cursor == CursorShape::Default && c->parent) c = c->parent;
  CursorShape shape = c ? c->cursor : CursorShape::Default;
  if (shape == shownCursor_) return;
  shownCursor_ = shape;
  if (shape == CursorShape::Default)
    unsetCursor();
  else
    setCursor(shell_.cursor(shape));
}

void ShellWindow::sync(Change what) {
  switch (what) {
    case Change::Geometry:
      setGeometry(pxRect(window_.left(), window_.top(), window_.width(), window_.height()));
      break;
    case Change::Region: {
      QRegion region;
      for (const RectPx& r : window_.region())
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
      setMask(region);
      break;
    }
    case Change::Visible:
      setVisible(window_.visible());
      break;
    case Change::OnTop:
      applyOnTop();
      break;
    case Change::Focus:
      activateWindow();
      break;
    default:
      update();
      break;
  }
}

void ShellWindow::applyOnTop() {
  bool on = window_.onTop();
  QWindow* w = windowHandle();
  if (!w) {
    // Not created yet: the window is made with its state.
    setWindowFlag(Qt::WindowStaysOnBottomHint, !on);
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    return;
  }
  if (w->flags().testFlag(Qt::WindowStaysOnTopHint) != on) {
    // On the native window, so it is neither re-created, moved nor activated. That rewrites the
    // window's type, which must stay a dock.
    w->setFlag(Qt::WindowStaysOnBottomHint, !on);
    w->setFlag(Qt::WindowStaysOnTopHint, on);
    setDockType(winId());
  }
}

void ShellWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setClipRegion(e->region());
  if (!window_.background().empty()) p.drawPixmap(0, 0, shell_.pixmap(window_.background()));
  for (const Control* c : paintOrder_) {
    if (!shown(*c)) continue;
    QRect r = rectOf(*c);
    if (!e->region().intersects(r)) continue;
    if (c->kind == ControlKind::PictureBox && !c->picture.empty()) {
      // Drawn at the top-left corner, unscaled, clipped to the box.
      p.save();
      p.setClipRect(r, Qt::IntersectClip);
      p.drawPixmap(r.topLeft(), shell_.pixmap(c->picture));
      p.restore();
    } else if (c->kind == ControlKind::Label && !c->caption.empty()) {
      QFont f(QString::fromStdString(c->font.family));
      f.setPointSizeF(c->font.points);
      f.setBold(c->font.bold);
      f.setUnderline(c->underline);
      p.setFont(f);
      p.setPen(fromBgr(c->textColor));
      p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(c->caption));
    }
  }
  if (!painted_) {
    painted_ = true;
    shell_.firstPainted(this);
  }
}

void ShellWindow::dispatch(Control* c, MouseEvent what, QMouseEvent* e) {
  MouseArgs a = args(e);
  if (c) {
    // Places are relative to the control that takes the event.
    QRect r = rectOf(*c);
    a.x -= static_cast<float>(r.left() * kTwipsPerPixel);
    a.y -= static_cast<float>(r.top() * kTwipsPerPixel);
  }
  shell_.app().mouse(window_, c, what, a);
}

void ShellWindow::mousePressEvent(QMouseEvent* e) {
  if (!pressed_) captured_ = controlAt(e->position().toPoint());
  pressed_ = true;
  dispatch(captured_, MouseEvent::Down, e);
}

void ShellWindow::mouseMoveEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  updateCursor(p);
  dispatch(pressed_ ? captured_ : controlAt(p), MouseEvent::Move, e);
}

void ShellWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton) return;  // other buttons still down: the press goes on
  QPoint p = e->position().toPoint();
  Control* target = captured_;
  pressed_ = false;
  captured_ = nullptr;
  // The handlers may wait and let further input in: take what this release means first.
  bool click = target ? controlAt(p) == target : rect().contains(p);
  dispatch(target, MouseEvent::Up, e);
  if (click) dispatch(target, MouseEvent::Click, e);
}

void ShellWindow::closeEvent(QCloseEvent* e) {
  Perchly& app = shell_.app();
  // Only the tab window asks; the base bar is never closed on its own.
  if (&window_ != &app.frmMain || app.ended()) {
    if (app.ended())
      e->accept();
    else
      e->ignore();
    return;
  }
  bool cancel = app.queryUnload(shell_.sessionEnding() ? kCloseBySession : kCloseByUser);
  if (cancel)
    e->ignore();
  else
    e->accept();
}

// ---------------------------------------------------------------------------------------------

Shell::Shell(Perchly& app) : app_(app) {
  hand_ = QCursor(loadPng(QStringLiteral(":/art/cursor_hand.png")), 5, 0);
  move_ = QCursor(loadPng(QStringLiteral(":/art/cursor_move.png")), 14, 10);
  for (Window* w : {&app.frmMain, &app.frmBase}) {
    windows_.append(new ShellWindow(*this, *w));
    w->setSink(this);
  }
}

Shell::~Shell() {
  app_.frmMain.setSink(nullptr);
  app_.frmBase.setSink(nullptr);
  qDeleteAll(windows_);
}

ShellWindow* Shell::windowOf(const Window& window) const {
  for (ShellWindow* sw : windows_)
    if (&sw->window() == &window) return sw;
  return nullptr;
}

void Shell::windowChanged(Window& window, Change what) {
  ShellWindow* sw = windowOf(window);
  if (!sw) return;
  if (hold_ && (what == Change::Visible || what == Change::OnTop || what == Change::Focus)) return;
  // A window not yet mapped gets its visibility when it is.
  if (!sw->windowHandle() && (what == Change::Visible || what == Change::Focus)) return;
  sw->sync(what);
}

void Shell::controlChanged(Control& control, Change what) {
  if (ShellWindow* sw = control.window ? windowOf(*control.window) : nullptr)
    sw->controlChanged(control, what);
}

void Shell::holdWindows(bool hold) {
  hold_ = hold;
  if (hold) return;
  // The tab first: its strip is what the user waits for. The others follow its first paint,
  // or half a second, whichever comes first.
  map(windows_.front());
  QTimer::singleShot(500, windows_.front(), [this] { mapTheRest(); });
}

void Shell::mapTheRest() {
  for (ShellWindow* other : windows_.mid(1))
    if (!other->windowHandle()) map(other);
}

void Shell::map(ShellWindow* sw) {
  sw->sync(Change::Geometry);
  sw->applyOnTop();
  // Created with its final flags and typed as a dock before it is mapped: the window manager
  // reads the type only at the map.
  setDockType(sw->winId());
  sw->sync(Change::Visible);
}

void Shell::firstPainted(ShellWindow* sw) {
  if (sw != windows_.front()) return;
  if (&sw->window() == &app_.frmMain) benchMark("first-paint");
  QTimer::singleShot(0, sw, [this] { mapTheRest(); });
}

void Shell::raiseAll() {
  for (ShellWindow* sw : windows_) {
    if (!sw->isVisible()) continue;
    sw->raise();
    sw->activateWindow();
  }
}

const QPixmap& Shell::pixmap(const Picture& picture) { return cachedPixmap(picture); }

QCursor Shell::cursor(CursorShape shape) const {
  switch (shape) {
    case CursorShape::Hand:
      return hand_;
    case CursorShape::Move:
      return move_;
    case CursorShape::Arrow:
      return QCursor(Qt::ArrowCursor);
    case CursorShape::Default:
      break;
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace perchly
