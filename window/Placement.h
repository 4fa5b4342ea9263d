// SPDX-License-Identifier: MIT
// Where the window goes on the screen: its designed place when the whole window fits there,
// otherwise moved as little as needed to lie inside the screen's available area.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace forca {

// The top-left corner for a window of frame's size that wants to be at frame's top-left. Where it
// is wider or taller than the area, it starts at the area's left or top edge.
QPoint placeInside(const QRect& frame, const QRect& available);

// Moves a window that is not shown yet to its designed place on the screen that holds that place
// (the primary screen if none does), or as near to it as the screen allows.
void placeOnScreen(QWidget& window, const QPoint& designed);

} // namespace forca
