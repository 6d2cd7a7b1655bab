// SPDX-License-Identifier: MIT
#pragma once
// The fonts the windows' labels are drawn in, and their warming: the first text a process
// draws starts fontconfig and loads the font, tens of milliseconds. The tab's labels show
// first on its first growth, whose steps come every 15 ms; warmed before it, no step waits.

#include <QFont>

#include "core/window.h"

namespace perchly {

// The font as Qt names it.
QFont qtFont(const Font& font);
QFont labelFont(const Control& label);
// Draws every label's text of the window off-screen, in its font.
void warmLabelFonts(const Window& window);

}  // namespace perchly
