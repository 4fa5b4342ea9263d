// SPDX-License-Identifier: MIT
// The screen's scale as the desktop asks for it through Qt's variables, kept within what the
// window can be shown at.
#pragma once

#include <QSize>

namespace forca {

// Drops QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS when a factor in it is not a number from
// kSmallestScale to kLargestScale: with zero, a negative or a huge factor Qt shows no window at
// all, or one of 65376 pixels. The game then starts at the screen's own scale and says why.
// Must run before the application object exists.
void keepScaleSane();

// The desktop's scale (device pixels per window pixel) cut down, where the window and a frame
// around it would not fit the screen's available area (both in device pixels), to the largest
// scale at which they do: never below 1, nor below the asked scale when that is below 1.
double fittingScale(double asked, QSize window, QSize frame, QSize available);

// Once the application exists: when the window would not fit the primary screen at the desktop's
// scale, sets QT_SCALE_FACTOR so that it does and returns true; the application must then be
// made anew, since Qt reads the factor only then.
bool scaleToFitScreen(QSize window);

inline constexpr double kSmallestScale = 0.25;
inline constexpr double kLargestScale = 8;

} // namespace forca
