// SPDX-License-Identifier: MIT
// The window's own light look, whatever the desktop's theme: the game's colours were chosen for
// it, and a dark theme would leave them unreadable.
#pragma once

#include <QPalette>

namespace forca {

// Every role of every group is set, so nothing of the desktop's palette shows through. Disabled
// text is a grey that stays readable on the window and in the fields.
QPalette windowPalette();

} // namespace forca
