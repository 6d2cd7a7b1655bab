// SPDX-License-Identifier: MIT
#pragma once
// The few X11 calls Qt has no word for, kept apart from Qt's headers (Xlib's macros clash).

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QWindow>

#include "app/key_chord.h"

namespace perchly {

// Marks a created top-level as _NET_WM_WINDOW_TYPE_DOCK, for good: Qt rewrites the type with
// every change of the window's flags (the stay-on-top flip), and a window manager that reads
// the type in between takes the window for a normal one and pulls it back on screen.
void makeDock(QWindow* window);
// Moves a top-level to a place without asking for a new size: window managers grant a plain
// move where they would keep a resized window on screen. The place is in the screen's device
// pixels.
void moveExactly(WId window, QPoint place);

// The window that has the keyboard now; 0 when none has (or it follows the pointer).
WId inputFocus();
// Hands the keyboard to a window, if it is still on screen.
void giveInputFocus(WId window);

// The chord (Ctrl+Alt+P unless the user chose another), whichever program has the keyboard: it
// brings the tab out for the keys. Another program holding it already keeps it; false then.
bool grabKeyboardChord(const KeyChord& chord);
// Whether a native event is a press of that chord.
bool isKeyboardChord(const QByteArray& eventType, void* message);

// Asks the X server to say when the window manager's active window changes.
void watchActiveWindow();
// The window a native event reports as the window manager's new active one, or 0 (always 0
// before the watch is asked for).
WId activatedWindow(const QByteArray& eventType, void* message);

// Asks the X server to say when the window becomes covered (VisibilityNotify).
void watchVisibility(WId window);
// The X window that a native event reports as (partly) covered, or 0.
WId coveredWindow(const QByteArray& eventType, void* message);
// Whether a window other than `ours` (and not a passing menu or tooltip) lies above it.
bool coveredByOthers(WId window, const QList<WId>& ours);

}  // namespace perchly
