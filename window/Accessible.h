// SPDX-License-Identifier: MIT
// What assistive technology sees of the window beyond what Qt gives every widget: each label
// named by its caption and text, the letters as buttons and the site as a link, each with a
// press action that does what a click does, the window as a frame, and the announcer as a
// notification, which a screen reader speaks when it appears.
#pragma once

#include <QMetaObject>

namespace forca {

// Before the window's controls exist; mainWindow is the class that reads as the game's window.
void installAccessibility(const QMetaObject& mainWindow);

} // namespace forca
