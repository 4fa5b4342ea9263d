// SPDX-License-Identifier: MIT
// Qt 6.4's Wayland backing store clears a partial update's rectangle rounded at the output's
// scale and repaints it rounded at the window's own, finer, scale. With a fractional device pixel
// ratio (a window fitted to a scaled laptop output) the two differ by a pixel at the edges, which
// stay clear: thin lines of the desktop show through around a blinking cursor or a new focus.
#pragma once

class QWidget;

namespace forca {

// There, every update repaints the whole window, whose edges fall on whole pixels.
void repaintWholeOnFractionalScale(QWidget& window);

} // namespace forca
