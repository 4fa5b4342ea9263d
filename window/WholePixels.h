// SPDX-License-Identifier: MIT
// Qt 6.4 on Wayland draws a window whose scale is fractional (1.79 device pixels per pixel for a
// window fitted to a laptop output at 1.25) into a buffer of whole scale (2), and its backing
// store clears an update's rectangle rounded at the buffer's scale before the controls repaint
// it rounded at the window's own. Where an edge of the rectangle falls between pixels the two
// roundings can part by a pixel, and that cleared, unpainted line lets the desktop show through,
// around a blinking cursor or a new focus.
#pragma once

class QWidget;

namespace forca {

// There, every update of the window's controls is grown outward, by a few pixels, to edges that
// both roundings put on the same device pixel. The controls must exist already.
void alignUpdatesToWholePixels(QWidget& window);

// The nearest edge at or before `from` (step -1) or at or after it (+1), within 0 and `limit`
// (which are always kept), that lies on a whole pixel of a buffer `bufferScale` times finer than
// the compositor's pixels when each of the window's is `toCompositor` of those.
int wholePixelEdge(int from, int step, int limit, double toCompositor, int bufferScale);

} // namespace forca
