// SPDX-License-Identifier: MIT
// The screen's scale as the desktop asks for it through Qt's variables, kept within what the
// window can be shown at.
#pragma once

#include <QPoint>
#include <QSize>

namespace forca {

// Drops QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS when a factor in it is not a number from
// kSmallestScale to kLargestScale: with zero, a negative or a huge factor Qt shows no window at
// all, or one of 65376 pixels. The game then starts at the screen's own scale and says why.
// Must run before the application object exists.
void keepScaleSane();

// The desktop's scale (device pixels per window pixel) cut down, where the window and a frame
// around it would not fit the screen's available area, to the largest scale at which they do.
// The window and the frame are in window pixels, the frame drawn at the asked scale; the area is
// in device pixels. Never below kSmallestFittedScale, nor below an asked scale smaller than that.
double fittingScale(double asked, QSize window, QSize frame, QSize available);

// Once the application exists: when the window would not fit a screen it may open on at the
// desktop's scale, sets QT_SCALE_FACTOR so that it does and returns true; the application must
// then be made anew, since Qt reads the factor only then. designed is the window's designed place.
bool scaleToFitScreen(QSize window, QPoint designed);

// Where the window and a frame around it do not fit the available area (all in window pixels)
// at one window pixel per designed pixel: the factor below 1, in hundredths, at which the window
// draws its own layout so that they do; 1 where they fit. Never below kSmallestShrink.
double shrinkingFactor(QSize window, QSize frame, QSize available);

// Once the application is made at its final scale: that factor for every screen the window may
// open on, with room for a frame that comes only once the window is shown.
double shrinkToFitScreen(QSize window, QPoint designed);

inline constexpr double kSmallestScale = 0.25;
inline constexpr double kLargestScale = 8;
// Never fitted below one device pixel per window pixel: Qt 6.4's widgets paint at 1:1 below it,
// so the window would come out cut inside and out rather than whole. On a screen too small for
// the window at 1 (1024x600, 800x600) the window shrinks by its own drawing instead.
inline constexpr double kSmallestFittedScale = 1;
// What an 800x600 screen needs beside a panel of 40 pixels: (600 - 40 - 60) / 618. The smallest
// text is then 9 pixels high. Smaller screens get the window at this factor, placed at the top.
inline constexpr double kSmallestShrink = 0.8;

} // namespace forca
