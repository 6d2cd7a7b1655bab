#include "shell/windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "shell/qt_platform.h"

#include "shell/x11_window.h"

namespace perchly {

namespace {

int px(int twips) { return static_cast<int>(std::floor(twips / static_cast<double>(kTwipsPerPixel) + 0.5)); }

QRect pxRect(int l, int t, int w, int h) { return {px(l), px(t), px(w), px(h)}; }

QColor fromBgr(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

MouseArgs args(QMouseEvent* e) {
  MouseArgs a;
  switch (e->button() != Qt::NoButton ? e->button() : Qt::MouseButton(int(e->buttons()) & 7)) {
    case Qt::LeftButton: a.button = 1; break;
    case Qt::RightButton: a.button = 2; break;
    case Qt::MiddleButton: a.button = 4; break;
    default: a.button = 0; break;
  }
  Qt::KeyboardModifiers m = e->modifiers();
  a.shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
  a.x = static_cast<float>(e->position().x() * kTwipsPerPixel);
  a.y = static_cast<float>(e->position().y() * kTwipsPerPixel);
  return a;
}

void printFirstPaint() {
  static bool done = false;
  if (done || qEnvironmentVariableIntValue("PERCHLY_BENCH_PAINT") != 1) return;
  done = true;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "first-paint %.6f\n", static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
  std::fflush(stderr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ControlWidget::ControlWidget(Shell& shell, Control& control, QWidget* parent)
    : QWidget(parent), shell_(shell), control_(control) {
  setMouseTracking(true);
  // The panel rectangle only serves the pointer test; input goes through it.
  if (control.name == "imgHidden") setAttribute(Qt::WA_TransparentForMouseEvents);
  sync(Change::Geometry);
  sync(Change::Cursor);
  sync(Change::Enabled);
  sync(Change::Visible);
}

void ControlWidget::sync(Change what) {
  switch (what) {
    case Change::Geometry: setGeometry(pxRect(control_.left, control_.top, control_.width, control_.height)); break;
    case Change::Visible: setVisible(control_.visible); break;
    case Change::Enabled: setEnabled(control_.enabled); break;
    case Change::Cursor:
      if (control_.cursor == CursorShape::Default)
        unsetCursor();
      else
        setCursor(shell_.cursor(control_.cursor));
      break;
    default: update(); break;
  }
}

void ControlWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (control_.kind == ControlKind::PictureBox && !control_.picture.empty()) {
    // Drawn at the top-left corner, unscaled, clipped to the box.
    p.drawPixmap(0, 0, shell_.pixmap(control_.picture));
  } else if (control_.kind == ControlKind::Label && !control_.caption.empty()) {
    QFont f(QString::fromStdString(control_.font.family));
    f.setPointSizeF(control_.font.points);
    f.setBold(control_.font.bold);
    f.setUnderline(control_.underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    p.setFont(f);
    p.setPen(fromBgr(control_.textColor));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(control_.caption));
  }
}

void ControlWidget::mousePressEvent(QMouseEvent* e) { shell_.mouse(*control_.window, &control_, MouseEvent::Down, e); }

void ControlWidget::mouseMoveEvent(QMouseEvent* e) { shell_.mouse(*control_.window, &control_, MouseEvent::Move, e); }

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  bool inside = rect().contains(e->position().toPoint());
  shell_.mouse(*control_.window, &control_, MouseEvent::Up, e);
  if (inside) shell_.mouse(*control_.window, &control_, MouseEvent::Click, e);
}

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

  // Picture boxes lie above the hotspots, as windowed controls lie above windowless ones: later
  // siblings stack on top.
  auto layer = [](const Control& c) {
    switch (c.kind) {
      case ControlKind::Hotspot: return 0;
      case ControlKind::Label: return 2;
      default: return 1;
    }
  };
  QHash<Control*, ControlWidget*> made;
  for (int pass = 0; pass <= 2; ++pass) {
    for (const auto& c : window.controls()) {
      if (layer(*c) != pass) continue;
      QWidget* parent = this;
      if (c->parent && made.contains(c->parent)) parent = made[c->parent];
      auto* w = new ControlWidget(shell, *c, parent);
      made.insert(c.get(), w);
    }
  }
  sync(Change::Geometry);
}

void ShellWindow::sync(Change what) {
  switch (what) {
    case Change::Geometry:
      setGeometry(pxRect(window_.left(), window_.top(), window_.width(), window_.height()));
      break;
    case Change::Region: {
      QRegion region;
      for (const RectPx& r : window_.region()) region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
      setMask(region);
      break;
    }
    case Change::Visible: setVisible(window_.visible()); break;
    case Change::OnTop: applyOnTop(); break;
    case Change::Focus: activateWindow(); break;
    default: update(); break;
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

void ShellWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!window_.background().empty()) p.drawPixmap(0, 0, shell_.pixmap(window_.background()));
  if (!painted_) {
    painted_ = true;
    if (&window_ == &shell_.app().frmMain) printFirstPaint();
  }
}

void ShellWindow::mousePressEvent(QMouseEvent* e) { shell_.mouse(window_, nullptr, MouseEvent::Down, e); }
void ShellWindow::mouseMoveEvent(QMouseEvent* e) { shell_.mouse(window_, nullptr, MouseEvent::Move, e); }
void ShellWindow::mouseReleaseEvent(QMouseEvent* e) {
  bool inside = rect().contains(e->position().toPoint());
  shell_.mouse(window_, nullptr, MouseEvent::Up, e);
  if (inside) shell_.mouse(window_, nullptr, MouseEvent::Click, e);
}

void ShellWindow::closeEvent(QCloseEvent* e) {
  Perchly& app = shell_.app();
  // Only the tab window asks; the base bar is never closed on its own.
  if (&window_ != &app.frmMain || app.ended()) {
    if (app.ended()) e->accept(); else e->ignore();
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
    auto* sw = new ShellWindow(*this, *w);
    windows_.insert(w, sw);
    for (auto* cw : sw->findChildren<ControlWidget*>()) controls_.insert(&cw->control(), cw);
    w->setSink(this);
  }
}

Shell::~Shell() {
  for (Window* w : windows_.keys()) w->setSink(nullptr);
  qDeleteAll(windows_);
}

void Shell::windowChanged(Window& window, Change what) {
  ShellWindow* sw = windows_.value(&window);
  if (!sw) return;
  if (hold_ && (what == Change::Visible || what == Change::OnTop || what == Change::Focus)) return;
  sw->sync(what);
}

void Shell::controlChanged(Control& control, Change what) {
  if (ControlWidget* cw = controls_.value(&control)) cw->sync(what);
}

void Shell::holdWindows(bool hold) {
  hold_ = hold;
  if (hold) return;
  for (ShellWindow* sw : windows_) {
    sw->sync(Change::Geometry);
    sw->applyOnTop();
    // Created with its final flags and typed as a dock before it is mapped: the window manager
    // reads the type only at the map.
    setDockType(sw->winId());
    sw->sync(Change::Visible);
  }
}

void Shell::raiseAll() {
  for (ShellWindow* sw : windows_) {
    if (!sw->isVisible()) continue;
    sw->raise();
    sw->activateWindow();
  }
}

const QPixmap& Shell::pixmap(const Picture& picture) { return cachedPixmap(picture); }

QCursor Shell::cursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hand: return hand_;
    case CursorShape::Move: return move_;
    case CursorShape::Arrow: return QCursor(Qt::ArrowCursor);
    case CursorShape::Default: break;
  }
  return QCursor(Qt::ArrowCursor);
}

void Shell::mouse(Window& window, Control* control, MouseEvent what, QMouseEvent* e) {
  app_.mouse(window, control, what, args(e));
}

}  // namespace perchly
