// SPDX-License-Identifier: MIT
#pragma once
// Real windows drawn from the behaviour's window data; real input turned into handler calls.
// The controls are windowless: each window paints its controls itself and finds the control
// under the pointer, so a window is one native surface however many controls it holds.

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "app/key_chord.h"
#include "app/program.h"
#include "core/window.h"
#include "shell/accessibility_notices.h"
#include "shell/accessible_tab.h"
#include "shell/covered_windows.h"
#include "shell/cursors.h"
#include "shell/dialog_widgets.h"
#include "shell/docked_rest.h"
#include "shell/font_warm_up.h"
#include "shell/keyboard_handback.h"
#include "shell/link_drag.h"
#include "shell/on_top_flags.h"
#include "shell/window_mapping.h"

namespace perchly {

class Shell;

class ShellWindow final : public QWidget, public AccessibleWindow, public MappedWindow {
 public:
  // A dock is placed exactly where the behaviour puts it and takes the keyboard only from a
  // click (or the tab's chord); the dialog is an ordinary frameless window with real text boxes
  // and buttons.
  ShellWindow(Shell& shell, Window& window, bool dock);
  bool dock() const { return dock_; }
  Window& window() { return window_; }
  void sync(Change what);
  void controlChanged(Control& control, Change what);

  Kind accessibleKind() const override;
  Program& program() const override;
  bool mapped() const override { return windowHandle() != nullptr; }
  void map(bool watchCovering) override;
  void watchCovering() override { onTop_.watchCovering(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override { drag_.enter(*e); }
  void dragMoveEvent(QDragMoveEvent* e) override { drag_.move(*e); }
  void dragLeaveEvent(QDragLeaveEvent* e) override { drag_.leave(*e); }
  void dropEvent(QDropEvent* e) override { drag_.drop(*e); }
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Tab and Shift+Tab of a dock are its own keys, not a move between real widgets.
  bool focusNextPrevChild(bool next) override;

 private:
  void updateCursor(QPoint p);
  // Moves the window back where it was put, should the window manager have pushed it.
  void holdPlace();

  Shell& shell_;
  Window& window_;
  PointerInput input_;
  bool dock_;
  OnTopFlags onTop_;
  LinkDrag drag_;
  AccessibilityNotices notices_;
  DialogWidgets widgets_;
  CursorShape shownCursor_ = CursorShape::Default;
  bool painted_ = false;
};

class Shell final : public WindowSink, public QAbstractNativeEventFilter {
 public:
  explicit Shell(Program& program);
  ~Shell() override;

  void windowChanged(Window& window, Change what) override;
  void controlChanged(Control& control, Change what) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Windows are mapped only once the start-up has placed them, so nothing flashes elsewhere.
  void holdWindows(bool hold) { mapping_.hold(hold); }
  void raiseAll();
  void markSessionEnding() { sessionEnding_ = true; }

  Program& program() { return program_; }
  QCursor cursor(CursorShape shape) { return cursors_.of(shape); }
  // Work for right after the tab's first paint.
  void afterFirstPaint(std::function<void()> work) { mapping_.afterFirstPaint(std::move(work)); }
  // The chord grabbed after the first paint (app/key_chord.h).
  void setChord(KeyChord chord) { chord_ = std::move(chord); }
  const KeyChord& chord() const { return chord_; }
  // Grabs the chord on X11 (where no desktop shortcut service has it).
  void grabChord();
  // The chord was pressed, through X11 or the desktop's shortcut: the tab comes out for the keys.
  void chordPressed();
  bool sessionEnding() const { return sessionEnding_; }
  void firstPainted(ShellWindow* window);
  // A click on a dock gives the tab the keyboard; the window that had it gets it back once
  // the tab is done with it.
  void keyboardToTab() { keyboard_.toTab(); }
  // The tab or the bar became the active window.
  void dockActivated() { keyboard_.dockActivated(); }

 private:
  // The tab and the bar, made once accessibility tools are handed the tab's own interface.
  QList<ShellWindow*> makeDocks();
  ShellWindow* windowOf(const Window& window) const;
  ShellWindow& tab() const { return *windows_.front(); }

  Program& program_;
  QList<ShellWindow*> windows_;  // the tab first: it is the one to see first
  Cursors cursors_;
  CoveredWindows covered_;
  KeyboardHandback keyboard_;
  WindowMapping mapping_;
  FontWarmUp fonts_;
  DockedRest dockedRest_;
  KeyChord chord_ = KeyChord::fromSetting(std::nullopt);
  bool sessionEnding_ = false;
};

}  // namespace perchly
