#pragma once
// The few X11 calls Qt has no word for, kept apart from Qt's headers (Xlib's macros clash).

#include <QPoint>
#include <QWindow>

namespace perchly {

// Marks a top-level as _NET_WM_WINDOW_TYPE_DOCK.
void setDockType(WId window);
// Moves a top-level to a place without asking for a new size: window managers grant a plain
// move where they would keep a resized window on screen.
void moveExactly(WId window, QPoint place);

}  // namespace perchly
