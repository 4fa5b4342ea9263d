// SPDX-License-Identifier: MIT
// The game's own messages: in Portuguese, once per cause, and silenced like any Qt category
// (QT_LOGGING_RULES="forca.*=false").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcBanner)
Q_DECLARE_LOGGING_CATEGORY(lcStart)
Q_DECLARE_LOGGING_CATEGORY(lcWatch)

namespace forca {

// Only the game's own lines reach a player's terminal: Qt's, its sound back-end's and the web
// engine's debug, info and warning lines are off, and plain qCritical() (other critical and fatal
// lines pass). Rules a user sets in QT_LOGGING_RULES are applied after these, so they still win.
void keepQtQuiet();

} // namespace forca
