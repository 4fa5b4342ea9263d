// SPDX-License-Identifier: MIT
// The screen's scale as the desktop asks for it through Qt's variables, kept within what the
// window can be shown at.
#pragma once

namespace forca {

// Drops QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS when a factor in it is not a number from
// kSmallestScale to kLargestScale: with zero, a negative or a huge factor Qt shows no window at
// all, or one of 65376 pixels. The game then starts at the screen's own scale and says why.
// Must run before the application object exists.
void keepScaleSane();

inline constexpr double kSmallestScale = 0.25;
inline constexpr double kLargestScale = 8;

} // namespace forca
