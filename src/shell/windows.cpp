// SPDX-License-Identifier: MIT
#include "shell/windows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cstddef>
#include <cstdio>

#include "shell/clean_file_pages.h"
#include "shell/heap_trim.h"
#include "shell/input_translation.h"
#include "shell/prepared_pictures.h"
#include "shell/test_hooks.h"
#include "shell/window_painting.h"
#include "shell/window_places.h"
#include "shell/x11_window.h"

namespace perchly {

ShellWindow::ShellWindow(Shell& shell, Window& window, bool dock)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      shell_(shell),
      window_(window),
      input_(window),
      dock_(dock),
      onTop_(*this, window, dock),
      drag_(*this, window),
      notices_(*this, window),
      widgets_(*this, window, shell.program()) {
  // A dock is placed exactly where it asks to be: the strip must sit on its pixel.
  if (dock) setAttribute(Qt::WA_X11NetWmWindowTypeDock);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QString::fromStdString(window.caption()));
  setMouseTracking(true);
  setAcceptDrops(window.dropSite() != nullptr);
  sync(Change::Geometry);
}

AccessibleWindow::Kind ShellWindow::accessibleKind() const {
  if (!dock_) return Kind::Dialog;
  return &window_ == &shell_.program().tab() ? Kind::Tab : Kind::Other;
}

Program& ShellWindow::program() const { return shell_.program(); }

void ShellWindow::keyPressEvent(QKeyEvent* e) {
  if (const std::optional<Key> key = keyOf(*e))
    window_.keyPressed(*key);
  else
    QWidget::keyPressEvent(e);
}

bool ShellWindow::focusNextPrevChild(bool next) { return dock_ ? false : QWidget::focusNextPrevChild(next); }

void ShellWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) {
    if (dock_ && isActiveWindow()) shell_.dockActivated();
    if (isActiveWindow())
      window_.activated();
    else
      window_.deactivated();
  }
  QWidget::changeEvent(e);
}

void ShellWindow::controlChanged(Control& control, Change what) {
  if (widgets_.controlChanged(control, what)) return;
  notices_.controlChanged(control, what);
  if (what == Change::KeyFocus) {
    update(focusFrameRect(pixelRect(control)));
    return;
  }
  if (what == Change::Cursor || what == Change::Enabled || what == Change::Visible)
    updateCursor(mapFromGlobal(QCursor::pos()));
  if (what != Change::Cursor && what != Change::Enabled) update(pixelRect(control));
  if (what == Change::Geometry) update();
}

void ShellWindow::updateCursor(QPoint p) {
  if (!isVisible()) return;
  const QPoint t = twipsAt(p);
  CursorShape shape = cursorShapeOver(input_.hovered(t.x(), t.y()));
  if (shape == shownCursor_) return;
  shownCursor_ = shape;
  if (shape == CursorShape::Default)
    unsetCursor();
  else
    setCursor(shell_.cursor(shape));
}

void ShellWindow::sync(Change what) {
  switch (what) {
    case Change::Geometry: {
      QRect r = pixelRect(window_);
      bool resized = r.size() != size();
      bool movedDock = dock_ && r.topLeft() != pos();
      setGeometry(r);
      if (resized || movedDock) holdPlace();
      // The controls the slide brings on or takes off the screen.
      if (dock_) notices_.tellChanges();
      break;
    }
    case Change::Region:
      setMask(pixelRegion(window_.region()));
      break;
    case Change::Visible:
      setVisible(window_.visible());
      // The dialog comes up above everything and takes the keyboard.
      if (!dock_ && window_.visible()) {
        raise();
        activateWindow();
      }
      break;
    case Change::OnTop:
      onTop_.apply();
      break;
    case Change::Focus:
      // A dock takes the keyboard only from the user's click on it: the tab slid out by
      // pointing must leave the keyboard with the program the user types in.
      if (!dock_) activateWindow();
      break;
    default:
      update();
      break;
  }
}

void ShellWindow::map(bool watchCovering) {
  sync(Change::Geometry);
  onTop_.apply();
  // Created with its final flags and typed as a dock before it is mapped: the window manager
  // reads the type only at the map.
  winId();
  if (dock_) makeDock(windowHandle());
  if (watchCovering) onTop_.watchCovering();
  sync(Change::Visible);
}

void ShellWindow::holdPlace() {
  // A window manager keeps a window that grows or is moved past a screen's edge on screen (the
  // tab grows downwards from where it is; a screen may shrink under it); the tab and its bar
  // must stay exactly where they were put. It takes a plain move. The X server counts device
  // pixels: above a ratio of 1 the logical place is scaled.
  if (windowHandle() && isVisible()) moveExactly(winId(), geometry().topLeft() * devicePixelRatioF());
}

void ShellWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  paintWindow(p, e->region(), window_, devicePixelRatioF());
  if (&window_ == &shell_.program().tab()) benchMark("paint-tab");
  if (!painted_) {
    painted_ = true;
    shell_.firstPainted(this);
  }
}

void ShellWindow::mousePressEvent(QMouseEvent* e) {
  if (dock_) shell_.keyboardToTab();
  QPoint t = twipsAt(e->position());
  input_.press(t.x(), t.y(), buttonOf(e->button()), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::mouseMoveEvent(QMouseEvent* e) {
  updateCursor(e->position().toPoint());
  QPoint t = twipsAt(e->position());
  input_.move(t.x(), t.y(), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::mouseReleaseEvent(QMouseEvent* e) {
  QPoint t = twipsAt(e->position());
  input_.release(t.x(), t.y(), buttonOf(e->button()), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::enterEvent(QEnterEvent* e) {
  // A window may come to lie under a resting pointer: it is in the window before any move.
  QPoint t = twipsAt(e->position());
  window_.pointerAt(t.x(), t.y());
  QWidget::enterEvent(e);
}

void ShellWindow::leaveEvent(QEvent* e) {
  input_.leave();
  QWidget::leaveEvent(e);
}

void ShellWindow::closeEvent(QCloseEvent* e) {
  Program& program = shell_.program();
  // Only the tab window asks; the base bar is never closed on its own.
  if (&window_ != &program.tab() || program.ended()) {
    if (program.ended())
      e->accept();
    else
      e->ignore();
    return;
  }
  bool cancel = program.requestClose(shell_.sessionEnding() ? CloseReason::SessionEnd : CloseReason::User);
  if (cancel)
    e->ignore();
  else
    e->accept();
}

// ---------------------------------------------------------------------------------------------

Shell::Shell(Program& program)
    : program_(program),
      windows_(makeDocks()),
      covered_(tab()),
      keyboard_(tab(), *windows_[1]),
      mapping_(tab(), tab(), [&program] { program.windowsShown(); }),
      fonts_(tab(), program.tab()),
      dockedRest_(tab(), program.slide(), [] {
        giveBackFreeHeap();
        letGoOfCleanFilePages();
      }) {
  qApp->installNativeEventFilter(this);
  for (ShellWindow* sw : windows_) {
    covered_.keep(*sw, sw->window());
    sw->window().setSink(this);
  }
  mapping_.follow(*windows_[1]);
  // The dialog, with its text boxes and buttons, is made when it is first shown: the start
  // does not wait for it.
  program.dialog().setSink(this);
}

QList<ShellWindow*> Shell::makeDocks() {
  installTabAccessibility();
  return {new ShellWindow(*this, program_.tab(), true), new ShellWindow(*this, program_.bar(), true)};
}

Shell::~Shell() {
  qApp->removeNativeEventFilter(this);
  for (Window* w : {&program_.tab(), &program_.bar(), &program_.dialog()}) w->setSink(nullptr);
  qDeleteAll(windows_);
}

ShellWindow* Shell::windowOf(const Window& window) const {
  for (ShellWindow* sw : windows_)
    if (&sw->window() == &window) return sw;
  return nullptr;
}

void Shell::windowChanged(Window& window, Change what) {
  ShellWindow* sw = windowOf(window);
  if (!sw && &window == &program_.dialog() && what == Change::Visible && window.visible()) {
    sw = new ShellWindow(*this, window, false);
    windows_.append(sw);
    covered_.keep(*sw, window);
    mapping_.follow(*sw);
    mapping_.map(*sw);
    sw->sync(Change::Focus);
    return;
  }
  if (!sw) return;
  if (what == Change::Geometry && sw == &tab()) {
    fonts_.tabMoved();
    dockedRest_.tabMoved();
  }
  if (what == Change::FocusBack) {
    keyboard_.giveBack();
    return;
  }
  if (what == Change::FocusReturn) {
    if (sw->dock()) keyboard_.toTabStraight();
    return;
  }
  if (mapping_.held() && (what == Change::Visible || what == Change::OnTop || what == Change::Focus)) return;
  // A window not yet mapped gets its visibility when it is.
  if (!sw->mapped() && (what == Change::Visible || what == Change::Focus)) return;
  sw->sync(what);
}

void Shell::controlChanged(Control& control, Change what) {
  if (ShellWindow* sw = windowOf(control.window())) sw->controlChanged(control, what);
}

void Shell::grabChord() {
  // Told once: the chord is the user's to change (--chord), and a click still gives the keys.
  if (!grabKeyboardChord(chord_))
    std::fprintf(stderr, "Perchly-Blue: %s\n",
                 QCoreApplication::translate(
                     "Shell", "%1 is held by another program: a click on the tab gives it the keyboard.")
                     .arg(QString::fromStdString(chord_.text()))
                     .toLocal8Bit()
                     .constData());
}

void Shell::chordPressed() {
  keyboard_.toTabStraight();
  // The slide waits while events go on: not from inside the filter of one.
  QTimer::singleShot(0, &tab(), [this] { program_.summonKeyboard(); });
}

bool Shell::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (isKeyboardChord(eventType, message)) {
    chordPressed();
    return true;
  }
  keyboard_.nativeEvent(eventType, message);
  covered_.nativeEvent(eventType, message);
  return false;
}

void Shell::firstPainted(ShellWindow* sw) {
  if (&sw->window() == &program_.bar()) {
    mapping_.barPainted();
    return;
  }
  if (sw != &tab()) return;
  mapping_.tabPainted();
  fonts_.tabPainted();
}

void Shell::raiseAll() {
  for (ShellWindow* sw : windows_) {
    if (!sw->isVisible()) continue;
    sw->raise();
    sw->activateWindow();
  }
}

}  // namespace perchly
