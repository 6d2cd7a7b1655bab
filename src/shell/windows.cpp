// SPDX-License-Identifier: MIT
#include "shell/windows.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/numbers.h"
#include "shell/accessible_tab.h"
#include "shell/drag_data_x11.h"
#include "shell/label_fonts.h"
#include "shell/pictures_qt.h"
#include "shell/test_hooks.h"
#include "shell/x11_window.h"

namespace perchly {

namespace {

constexpr QPoint kHandHotSpot(5, 0);
constexpr QPoint kMoveHotSpot(14, 10);

QRect pxRect(int l, int t, int w, int h) { return {toPixels(l), toPixels(t), toPixels(w), toPixels(h)}; }

QColor qColorOf(Rgb c) { return {c.r, c.g, c.b}; }

MouseButton buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

// The set of ours whose Qt flag is among `qt`.
template <typename E, typename QtFlag>
Flags<E> flagsOf(QFlags<QtFlag> qt, std::initializer_list<std::pair<QtFlag, E>> pairs) {
  Flags<E> set;
  for (auto [flag, ours] : pairs)
    if (qt & flag) set |= ours;
  return set;
}

MouseButtons buttonsOf(Qt::MouseButtons held) {
  return flagsOf<MouseButton>(held, {{Qt::LeftButton, MouseButton::Left},
                                     {Qt::RightButton, MouseButton::Right},
                                     {Qt::MiddleButton, MouseButton::Middle}});
}

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
  return flagsOf<Modifier>(m, {{Qt::ShiftModifier, Modifier::Shift},
                               {Qt::ControlModifier, Modifier::Control},
                               {Qt::AltModifier, Modifier::Alt}});
}

// The keyboard's focus frame: a dark line round a light one, in the slots' two text colours,
// just outside the control so that its picture stays whole.
constexpr int kFocusFrameWidth = 2;

QRect frameRect(const QRect& control) {
  return control.adjusted(-kFocusFrameWidth, -kFocusFrameWidth, kFocusFrameWidth, kFocusFrameWidth);
}

void drawFocusFrame(QPainter& p, const QRect& control) {
  p.save();
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  const QRect outer = frameRect(control);
  p.setPen(QPen(qColorOf(kSlotTextColor), 1));
  p.drawRect(outer.adjusted(0, 0, -1, -1));
  p.setPen(QPen(qColorOf(kSlotTextColorLit), 1));
  p.drawRect(outer.adjusted(1, 1, -2, -2));
  p.restore();
}

// The keys a window hears of; others go their usual way. The keypad's keys but Enter belong
// to the hot keys, which hear them system-wide: with Num Lock off they would be arrows here.
bool keyOf(const QKeyEvent* e, Key* key) {
  const bool keypad = e->modifiers().testFlag(Qt::KeypadModifier);
  if (keypad && e->key() != Qt::Key_Enter) return false;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      *key = Key::Enter;
      return true;
    case Qt::Key_Escape:
      *key = Key::Escape;
      return true;
    case Qt::Key_Space:
      *key = Key::Space;
      return true;
    case Qt::Key_Tab:
      *key = e->modifiers().testFlag(Qt::ShiftModifier) ? Key::BackTab : Key::Tab;
      return true;
    case Qt::Key_Backtab:
      *key = Key::BackTab;
      return true;
    case Qt::Key_Up:
      *key = Key::Up;
      return true;
    case Qt::Key_Down:
      *key = Key::Down;
      return true;
    case Qt::Key_Left:
      *key = Key::Left;
      return true;
    case Qt::Key_Right:
      *key = Key::Right;
      return true;
    default:
      return false;
  }
}

// The pointer's place in twips of the window.
QPoint twipsOf(const QSinglePointEvent* e) {
  QPointF p = e->position();
  return {static_cast<int>(std::floor(p.x())) * kTwipsPerPixel,
          static_cast<int>(std::floor(p.y())) * kTwipsPerPixel};
}

// A drag's place in twips of the window.
QPoint twipsOf(QPointF p) {
  return {static_cast<int>(std::floor(p.x())) * kTwipsPerPixel,
          static_cast<int>(std::floor(p.y())) * kTwipsPerPixel};
}

QString qtString(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The link a drag carries, from no more than the first bytes of each format. Qt gathers the
// text formats of X11 under "text/plain"; the others are read as the source sends them, and
// only those the drag offers (Qt lists text/x-moz-url as a uri-list).
std::optional<DraggedLink> linkOf(const QMimeData* data) {
  if (!data) return std::nullopt;
  return readDraggedLink([data](std::string_view format) -> std::optional<std::string> {
    constexpr auto kMax = static_cast<qsizetype>(kMaxDragBytes);
    if (format == drag_format::kPlainText) {
      if (!data->hasText()) return std::nullopt;
      return data->text().left(kMax).toUtf8().left(kMax).toStdString();
    }
    if (!data->hasFormat(qtString(format == drag_format::kMozUrl ? drag_format::kUriList : format)))
      return std::nullopt;
    if (std::optional<std::string> bytes = dragData(format, kMaxDragBytes); bytes && !bytes->empty())
      return bytes;
    QByteArray bytes = data->data(qtString(format));
    if (bytes.isEmpty()) return std::nullopt;
    return bytes.left(kMax).toStdString();
  });
}

// A caption in another language may be wider than the English one the button was laid out for:
// its font shrinks until it fits, down to a floor, so that no letter is cut off.
constexpr int kCaptionPaddingPx = 6;
constexpr double kSmallestCaptionPoints = 6.0;
constexpr double kCaptionPointsStep = 0.25;

void fitCaption(QPushButton& button) {
  QFont f = button.font();
  const int room = button.width() - kCaptionPaddingPx;
  while (QFontMetrics(f).horizontalAdvance(button.text()) > room && f.pointSizeF() > kSmallestCaptionPoints)
    f.setPointSizeF(f.pointSizeF() - kCaptionPointsStep);
  if (f != button.font()) button.setFont(f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ShellWindow::ShellWindow(Shell& shell, Window& window, bool dock)
    : QWidget(nullptr), shell_(shell), window_(window), input_(window), dock_(dock) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // A dock is placed exactly where it asks to be: the strip must sit on its pixel.
  if (dock) setAttribute(Qt::WA_X11NetWmWindowTypeDock);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QString::fromStdString(window.caption()));
  setMouseTracking(true);
  for (const auto& c : window.controls()) addWidgetFor(*c);
  setAcceptDrops(window.dropSite() != nullptr);
  sync(Change::Geometry);
}

void ShellWindow::addWidgetFor(Control& c) {
  QWidget* w = nullptr;
  if (c.kind() == ControlKind::TextBox) {
    auto* edit = new QLineEdit(QString::fromStdString(c.caption()), this);
    edit->setFrame(false);
    connect(edit, &QLineEdit::textEdited, this,
            [&c](const QString& text) { c.textEntered(text.toStdString()); });
    edit->installEventFilter(this);
    w = edit;
  } else if (c.kind() == ControlKind::Button) {
    auto* button = new QPushButton(QString::fromStdString(c.caption()), this);
    // Enter works the focused button, as Space does; it reaches the window only from elsewhere.
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [&c] { c.deliver(MouseEvent::Click, {}); });
    w = button;
  } else {
    return;
  }
  w->setAccessibleName(QString::fromStdString(shell_.program().describe(c).name));
  if (!c.font().family.empty()) {
    QFont f(QString::fromStdString(c.font().family));
    f.setPointSizeF(c.font().points);
    f.setBold(c.font().bold);
    w->setFont(f);
  }
  w->setGeometry(rectOf(c));
  if (auto* button = qobject_cast<QPushButton*>(w)) fitCaption(*button);
  w->setEnabled(c.enabled());
  widgets_.insert(&c, w);
}

bool ShellWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyRelease) {
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it)
      if (it.value() == watched) it.key()->keyReleased();
  }
  return QWidget::eventFilter(watched, e);
}

void ShellWindow::keyPressEvent(QKeyEvent* e) {
  Key key = Key::Enter;
  if (keyOf(e, &key))
    window_.keyPressed(key);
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

QRect ShellWindow::rectOf(const Control& c) {
  return pxRect(c.windowLeft(), c.windowTop(), c.width(), c.height());
}

void ShellWindow::controlChanged(Control& control, Change what) {
  if (QWidget* w = widgets_.value(&control)) {
    switch (what) {
      case Change::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
          QString text = QString::fromStdString(control.caption());
          if (edit->text() != text) edit->setText(text);
        }
        break;
      case Change::Enabled:
        w->setEnabled(control.enabled());
        break;
      case Change::Visible:
        w->setVisible(control.visible());
        break;
      case Change::Focus:
        activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        break;
      case Change::Geometry:
        w->setGeometry(rectOf(control));
        break;
      default:
        break;
    }
    return;
  }
  tellAccessibility(control, what);
  if (what == Change::KeyFocus) {
    update(frameRect(rectOf(control)));
    return;
  }
  if (what == Change::Cursor || what == Change::Enabled || what == Change::Visible)
    updateCursor(mapFromGlobal(QCursor::pos()));
  if (what != Change::Cursor && what != Change::Enabled) update(rectOf(control));
  if (what == Change::Geometry) update();
}

void ShellWindow::tellAccessibility(Control& control, Change what) {
  if (what == Change::KeyFocus) {
    if (window_.keyFocus() != &control) return;
    if (QAccessibleInterface* iface = accessibleControl(this, control)) {
      QAccessibleEvent focus(iface, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
    return;
  }
  if (what == Change::Picture || what == Change::Text || what == Change::Enabled) tellChanges();
}

void ShellWindow::tellChanges() {
  if (!QAccessible::isActive()) return;
  auto* tab = dynamic_cast<TabAccessible*>(QAccessible::queryAccessibleInterface(this));
  if (!tab) return;
  // One change may say something new of other controls too: a new mode unpresses the old one.
  for (int i : tab->changedSinceTold()) {
    QAccessibleInterface* iface = tab->child(i);
    QAccessibleEvent name(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessible::State changed;
    changed.checked = true;
    changed.disabled = true;
    changed.invisible = true;
    changed.offscreen = true;
    QAccessibleStateChangeEvent state(iface, changed);
    QAccessible::updateAccessibility(&state);
  }
}

void ShellWindow::updateCursor(QPoint p) {
  if (!isVisible()) return;
  const Control* c = input_.hovered(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
  // A label shows its picture box's pointer.
  while (c && c->cursor() == CursorShape::Default && c->parent()) c = c->parent();
  CursorShape shape = c ? c->cursor() : CursorShape::Default;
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
      QRect r = pxRect(window_.left(), window_.top(), window_.width(), window_.height());
      bool resized = r.size() != size();
      bool movedDock = dock_ && r.topLeft() != pos();
      setGeometry(r);
      if (resized || movedDock) holdPlace();
      // The controls the slide brings on or takes off the screen.
      if (dock_) tellChanges();
      break;
    }
    case Change::Region: {
      QRegion region;
      for (const RectPx& r : window_.region())
        region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
      setMask(region);
      break;
    }
    case Change::Visible:
      setVisible(window_.visible());
      // The dialog comes up above everything and takes the keyboard.
      if (!dock_ && window_.visible()) {
        raise();
        activateWindow();
      }
      break;
    case Change::OnTop:
      applyOnTop();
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

void ShellWindow::holdPlace() {
  // A window manager keeps a window that grows or is moved past a screen's edge on screen (the
  // tab grows downwards from where it is; a screen may shrink under it); the tab and its bar
  // must stay exactly where they were put. It takes a plain move. The X server counts device
  // pixels: above a ratio of 1 the logical place is scaled.
  if (windowHandle() && isVisible()) moveExactly(winId(), geometry().topLeft() * devicePixelRatioF());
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
    if (dock_) makeDock(w);
    // The new flags select the window's events anew: the covering notices would stop.
    if (watched_) watchVisibility(winId());
  }
}

void ShellWindow::watchCovering() {
  watched_ = true;
  watchVisibility(winId());
}

void ShellWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setClipRegion(e->region());
  // Places and the mask stay in logical pixels; above a ratio of 1 the pictures drawn at 2x
  // fill the same places with their finer pixels.
  const qreal ratio = devicePixelRatioF();
  if (!window_.background().empty()) p.drawImage(0, 0, shell_.image(window_.background(), ratio));
  for (const auto& owned : window_.controls()) {
    const Control* c = owned.get();
    if (!c->shown()) continue;
    QRect r = rectOf(*c);
    if (!e->region().intersects(r)) continue;
    if (c->kind() == ControlKind::PictureBox && !c->picture().empty()) {
      // Drawn at the top-left corner, unscaled, clipped to the box.
      p.save();
      p.setClipRect(r, Qt::IntersectClip);
      p.drawImage(r.topLeft(), shell_.image(c->picture(), ratio));
      p.restore();
    } else if (c->kind() == ControlKind::Label && !c->caption().empty()) {
      p.setFont(labelFont(*c));
      p.setPen(qColorOf(c->textColor()));
      p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdString(c->caption()));
    }
  }
  if (&window_ == &shell_.program().tab()) benchMark("paint-tab");
  if (const Control* focused = window_.keyFocus(); focused && focused->shown())
    drawFocusFrame(p, rectOf(*focused));
  if (!painted_) {
    painted_ = true;
    shell_.firstPainted(this);
  }
}

void ShellWindow::mousePressEvent(QMouseEvent* e) {
  if (dock_) shell_.keyboardToTab();
  QPoint t = twipsOf(e);
  input_.press(t.x(), t.y(), buttonOf(e->button()), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::mouseMoveEvent(QMouseEvent* e) {
  updateCursor(e->position().toPoint());
  QPoint t = twipsOf(e);
  input_.move(t.x(), t.y(), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::mouseReleaseEvent(QMouseEvent* e) {
  QPoint t = twipsOf(e);
  input_.release(t.x(), t.y(), buttonOf(e->button()), buttonsOf(e->buttons()), modifiersOf(e->modifiers()));
}

void ShellWindow::enterEvent(QEnterEvent* e) {
  // A window may come to lie under a resting pointer: it is in the window before any move.
  QPoint t = twipsOf(e);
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

void ShellWindow::dragEnterEvent(QDragEnterEvent* e) {
  dragged_ = window_.dropSite() ? linkOf(e->mimeData()) : std::nullopt;
  // A drag without a link is refused for good; one with a link is answered at every move.
  if (dragged_)
    e->accept();
  else
    e->ignore();
}

void ShellWindow::dragMoveEvent(QDragMoveEvent* e) {
  DropSite* site = window_.dropSite();
  QPoint t = twipsOf(e->position());
  if (!dragged_ || !site || !site->takesDrop(t.x(), t.y())) {
    e->ignore();
  } else {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  }
  if (!dragged_ || !site) return;
  // What the drag means there may slide the tab: not inside the drag's event.
  QTimer::singleShot(0, this, [this, t] {
    if (DropSite* s = window_.dropSite()) s->dragOver(t.x(), t.y());
  });
}

void ShellWindow::dragLeaveEvent(QDragLeaveEvent* e) {
  dragged_.reset();
  e->accept();
}

void ShellWindow::dropEvent(QDropEvent* e) {
  DropSite* site = window_.dropSite();
  QPoint t = twipsOf(e->position());
  std::optional<DraggedLink> link = std::move(dragged_);
  dragged_.reset();
  if (!link || !site || !site->takesDrop(t.x(), t.y())) {
    e->ignore();
    return;
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
  QTimer::singleShot(0, this, [this, t, link = *link] {
    if (DropSite* s = window_.dropSite()) s->dropped(t.x(), t.y(), link);
  });
}

// ---------------------------------------------------------------------------------------------

Shell::Shell(Program& program) : program_(program) {
  qApp->installNativeEventFilter(this);
  installTabAccessibility();
  for (Window* w : {&program.tab(), &program.bar()}) {
    windows_.append(new ShellWindow(*this, *w, true));
    w->setSink(this);
  }
  // The dialog, with its text boxes and buttons, is made when it is first shown: the start
  // does not wait for it.
  program.dialog().setSink(this);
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
    map(sw);
    sw->sync(Change::Focus);
    return;
  }
  if (!sw) return;
  if (what == Change::Geometry && sw == windows_.front()) tabMoved();
  if (what == Change::FocusBack) {
    giveBackKeyboard();
    return;
  }
  if (what == Change::FocusReturn) {
    if (sw->dock()) keysToTab();
    return;
  }
  if (hold_ && (what == Change::Visible || what == Change::OnTop || what == Change::Focus)) return;
  // A window not yet mapped gets its visibility when it is.
  if (!sw->windowHandle() && (what == Change::Visible || what == Change::Focus)) return;
  sw->sync(what);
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
  keysToTab();
  // The slide waits while events go on: not from inside the filter of one.
  QTimer::singleShot(0, windows_.front(), [this] { program_.summonKeyboard(); });
}

bool Shell::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (isKeyboardChord(eventType, message)) {
    chordPressed();
    return true;
  }
  if (WId active = activatedWindow(eventType, message); active != 0 && !isOurs(active))
    lastForeignActive_ = active;
  WId covered = coveredWindow(eventType, message);
  if (covered == 0) return false;
  // Looked into once the events waiting now are handled: the tab's first paint does not wait
  // for the server's answers about every window on the screen, and a burst of notices costs one
  // look.
  if (!coveredPending_.contains(covered)) coveredPending_.append(covered);
  if (coveredPending_.size() == 1) QTimer::singleShot(0, windows_.front(), [this] { raiseCovered(); });
  return false;
}

void Shell::raiseCovered() {
  const QList<WId> covered = std::exchange(coveredPending_, {});
  // Our own windows overlap each other (the bar lies on the tab's foot, a question lies on the
  // dialog): only another program's window counts.
  QList<WId> ours;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle()) ours.append(w->winId());
  for (WId window : covered)
    for (ShellWindow* sw : windows_)
      if (sw->windowHandle() && sw->winId() == window && sw->isVisible() && sw->window().onTop() &&
          coveredByOthers(window, ours))
        sw->raise();
}

void Shell::controlChanged(Control& control, Change what) {
  if (ShellWindow* sw = windowOf(control.window())) sw->controlChanged(control, what);
}

void Shell::holdWindows(bool hold) {
  hold_ = hold;
  if (hold) return;
  // The tab first: its strip is what the user waits for. The others follow its first paint,
  // or half a second, whichever comes first.
  map(windows_.front());
  QTimer::singleShot(kRestWaitMs, windows_.front(), [this] {
    mapTheRest();
    showIcon();
  });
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
  sw->winId();
  if (sw->dock()) makeDock(sw->windowHandle());
  // The tab is watched from its first paint on (the watch asks the server first); the others
  // are mapped after it.
  if (sw != windows_.front() || tabPainted_) sw->watchCovering();
  sw->sync(Change::Visible);
}

void Shell::firstPainted(ShellWindow* sw) {
  if (&sw->window() == &program_.bar()) {
    // The bar is on screen: the start's last step need not wait longer.
    barPainted_ = true;
    if (startFinisher_ && startFinisher_->isActive()) startFinisher_->start(0);
    return;
  }
  if (sw != windows_.front()) return;
  if (&sw->window() == &program_.tab()) benchMark("first-paint");
  // What the tab's first showing need not wait for comes right after it.
  QTimer::singleShot(0, sw, [this] {
    windows_.front()->watchCovering();
    mapTheRest();
    watchActiveWindow();
    if (afterFirstPaint_) afterFirstPaint_();
    showIcon();
    // The first start's save (a locked, synced rewrite) waits until the bar and the icon are
    // shown too: nothing on screen waits for the disk.
    startFinisher_ = new QTimer(windows_.front());
    startFinisher_->setSingleShot(true);
    QObject::connect(startFinisher_, &QTimer::timeout, windows_.front(), [this] {
      program_.windowsShown();
      benchMark("start-done");
    });
    startFinisher_->start(barPainted_ ? 0 : kRestWaitMs);
  });
  tabPainted_ = true;
}

void Shell::tabMoved() {
  // The labels' fonts are warmed once the tab comes to rest after its first move: in the pause
  // between the first slide and the growth, before any label shows, and not at the start,
  // whose memory a tab never opened need not pay.
  if (!tabPainted_ || fontsWarm_ || coldLabelFonts()) return;
  if (!fontWarmer_) {
    fontWarmer_ = new QTimer(windows_.front());
    fontWarmer_->setSingleShot(true);
    fontWarmer_->setInterval(kTabAtRestMs);
    QObject::connect(fontWarmer_, &QTimer::timeout, windows_.front(), [this] {
      fontsWarm_ = true;
      warmLabelFonts(program_.tab());
      benchMark("fonts-warm");
    });
  }
  fontWarmer_->start();
}

void Shell::showIcon() {
  // Every window of the program shows its icon, in the sizes a window manager asks for, once
  // the windows are up: nobody waits for the icon.
  if (iconShown_) return;
  iconShown_ = true;
  QGuiApplication::setWindowIcon(windowIcon());
}

bool Shell::isOurs(WId window) const {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() && w->winId() == window) return true;
  return false;
}

void Shell::keyboardToTab() {
  ShellWindow* tab = windows_.front();
  if (!tab->windowHandle() || tab->isActiveWindow()) return;
  // Without a window manager that names its active window, the press is the last moment to ask.
  if (const WId before = inputFocus(); before != 0 && !isOurs(before)) lastForeignActive_ = before;
  tab->activateWindow();
}

void Shell::keysToTab() {
  keyboardToTab();
  // Asked straight: a window manager may refuse a request whose last user time it finds
  // older than the window it has just focused, and neither the chord nor a close is an event
  // Qt sees.
  if (windows_.front()->windowHandle()) giveInputFocus(windows_.front()->winId());
}

void Shell::dockActivated() {
  // The window manager may hand a dock the keyboard at the click, before the press arrives;
  // the window it named active before is the one to give the keyboard back to.
  keyboardBefore_ = lastForeignActive_;
}

void Shell::giveBackKeyboard() {
  const WId before = keyboardBefore_;
  keyboardBefore_ = 0;
  // Only while a dock still holds it: the user may have given it elsewhere since.
  auto* active = dynamic_cast<ShellWindow*>(QApplication::activeWindow());
  if (active && active->dock() && before != 0) giveInputFocus(before);
}

void Shell::raiseAll() {
  for (ShellWindow* sw : windows_) {
    if (!sw->isVisible()) continue;
    sw->raise();
    sw->activateWindow();
  }
}

const QImage& Shell::image(const Picture& picture, qreal devicePixelRatio) {
  return cachedImage(picture, pictureScale(picture, devicePixelRatio));
}

QCursor Shell::cursor(CursorShape shape) {
  // Made at their first showing: the start does not wait for them.
  if (!cursorsMade_) {
    cursorsMade_ = true;
    // The hand points with its fingertip, the cross of arrows is held at its centre. Above a
    // ratio of 1 the cursors drawn at 2x are shown; X takes the hot spot in the image's pixels.
    const qreal ratio = qApp->devicePixelRatio();
    auto cursorOf = [&](CursorPicture picture, QPoint hotSpot) {
      const QPixmap drawn = QPixmap::fromImage(image(picture, ratio));
      const QPoint spot = (QPointF(hotSpot) * drawn.devicePixelRatio()).toPoint();
      return QCursor(drawn, spot.x(), spot.y());
    };
    hand_ = cursorOf(CursorPicture::Hand, kHandHotSpot);
    move_ = cursorOf(CursorPicture::Move, kMoveHotSpot);
  }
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
