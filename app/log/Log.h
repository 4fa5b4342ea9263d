// SPDX-License-Identifier: MIT
// The game's own messages: in Portuguese, once per cause, and silenced like any Qt category
// (QT_LOGGING_RULES="forca.*=false").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSound)
Q_DECLARE_LOGGING_CATEGORY(lcBanner)
Q_DECLARE_LOGGING_CATEGORY(lcStart)
