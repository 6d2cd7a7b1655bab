// SPDX-License-Identifier: MIT
#pragma once
// Real windows drawn from the behaviour's window data; real input turned into handler calls.
// The controls are windowless: each window paints its controls itself and finds the control
// under the pointer, so a window is one native surface however many controls it holds.

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "app/key_chord.h"
#include "app/program.h"
#include "core/window.h"

namespace perchly {

class Shell;

class ShellWindow final : public QWidget {
 public:
  // A dock is placed exactly where the behaviour puts it and takes the keyboard only from a
  // click (or the tab's chord); the dialog is an ordinary frameless window with real text boxes
  // and buttons.
  ShellWindow(Shell& shell, Window& window, bool dock);
  bool dock() const { return dock_; }
  Window& window() { return window_; }
  Shell& shell() { return shell_; }
  void sync(Change what);
  void applyOnTop();
  // Asks to hear when another window covers this one, now and after every change of its flags
  // (which selects the window's events anew).
  void watchCovering();
  void controlChanged(Control& control, Change what);

  static QRect rectOf(const Control& c);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Tab and Shift+Tab of a dock are its own keys, not a move between real widgets.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void updateCursor(QPoint p);
  void tellAccessibility(Control& control, Change what);
  // Tells accessibility tools of the tab's controls whose name or state changed since last told.
  void tellChanges();
  void addWidgetFor(Control& control);
  // Moves the window back where it was put, should the window manager have pushed it.
  void holdPlace();

  Shell& shell_;
  Window& window_;
  PointerInput input_;
  bool dock_;
  QHash<const Control*, QWidget*> widgets_;  // the real text boxes and buttons
  CursorShape shownCursor_ = CursorShape::Default;
  bool painted_ = false;
  bool watched_ = false;
  std::optional<DraggedLink> dragged_;  // the link of the drag under way, read at its entry
};

class Shell final : public WindowSink, public QAbstractNativeEventFilter {
 public:
  explicit Shell(Program& program);
  ~Shell() override;

  void windowChanged(Window& window, Change what) override;
  void controlChanged(Control& control, Change what) override;
  // A window kept on top that another window covers is raised again at once.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Windows are mapped only once the start-up has placed them, so nothing flashes elsewhere.
  void holdWindows(bool hold);
  void raiseAll();
  void markSessionEnding() { sessionEnding_ = true; }

  Program& program() { return program_; }
  // The picture as a screen of this device pixel ratio shows it (sharper above 1).
  const QImage& image(const Picture& picture, qreal devicePixelRatio = 1.0);
  QCursor cursor(CursorShape shape);
  // Work for right after the tab's first paint.
  void afterFirstPaint(std::function<void()> work) { afterFirstPaint_ = std::move(work); }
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
  void keyboardToTab();
  // The same, asked of the X server straight too: for the chord, and the dialog's close.
  void keysToTab();
  // The tab or the bar became the active window.
  void dockActivated();

 private:
  ShellWindow* windowOf(const Window& window) const;
  void map(ShellWindow* window);
  void mapTheRest();
  void tabMoved();
  void showIcon();
  bool isOurs(WId window) const;
  void giveBackKeyboard();
  // Raises the kept-on-top windows that another program's window covers.
  void raiseCovered();

  Program& program_;
  QList<ShellWindow*> windows_;  // the tab first: it is the one to see first
  QCursor hand_;
  QCursor move_;
  bool cursorsMade_ = false;
  QList<WId> coveredPending_;  // windows told they are covered, not yet looked into
  std::function<void()> afterFirstPaint_;
  KeyChord chord_ = KeyChord::fromSetting(std::nullopt);
  bool hold_ = false;
  bool iconShown_ = false;
  bool sessionEnding_ = false;
  // The slide moves the tab every few milliseconds; this long without a move, it is at rest.
  static constexpr int kTabAtRestMs = 100;
  QTimer* fontWarmer_ = nullptr;  // owned by the tab's window
  // The windows after the tab, and then the start's last step, follow the tab's first paint and
  // the bar's, or this long, whichever comes first.
  static constexpr int kRestWaitMs = 500;
  QTimer* startFinisher_ = nullptr;  // owned by the tab's window
  bool tabPainted_ = false;
  bool barPainted_ = false;
  bool fontsWarm_ = false;
  WId lastForeignActive_ = 0;  // another program's window that had the keyboard last
  WId keyboardBefore_ = 0;     // the one that had it when the tab took it
};

}  // namespace perchly
