#pragma once
// The few X11 calls Qt has no word for, kept apart from Qt's headers (Xlib's macros clash).

#include <QWindow>

namespace perchly {

// Marks a top-level as _NET_WM_WINDOW_TYPE_DOCK.
void setDockType(WId window);

}  // namespace perchly
