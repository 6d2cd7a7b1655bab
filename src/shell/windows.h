#pragma once
// Real windows drawn from the behaviour's window data; real input turned into handler calls.

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <functional>

#include "app/perchly.h"

namespace perchly {

class Shell;

class ControlWidget final : public QWidget {
 public:
  ControlWidget(Shell& shell, Control& control, QWidget* parent);
  Control& control() { return control_; }
  void sync(Change what);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  Shell& shell_;
  Control& control_;
};

class ShellWindow final : public QWidget {
 public:
  ShellWindow(Shell& shell, Window& window);
  Window& window() { return window_; }
  void sync(Change what);
  void applyOnTop();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Shell& shell_;
  Window& window_;
  bool painted_ = false;
};

class Shell final : public WindowSink {
 public:
  explicit Shell(Perchly& app);
  ~Shell() override;

  void windowChanged(Window& window, Change what) override;
  void controlChanged(Control& control, Change what) override;

  // Windows are mapped only once the start-up has placed them, so nothing flashes elsewhere.
  void holdWindows(bool hold);
  void raiseAll();
  void markSessionEnding() { sessionEnding_ = true; }

  Perchly& app() { return app_; }
  const QPixmap& pixmap(const Picture& picture);
  QCursor cursor(CursorShape shape);
  void mouse(Window& window, Control* control, MouseEvent what, QMouseEvent* e);
  bool sessionEnding() const { return sessionEnding_; }

 private:
  Perchly& app_;
  QHash<Window*, ShellWindow*> windows_;
  QHash<Control*, ControlWidget*> controls_;
  QCursor hand_;
  QCursor move_;
  bool hold_ = false;
  bool sessionEnding_ = false;
};

}  // namespace perchly
